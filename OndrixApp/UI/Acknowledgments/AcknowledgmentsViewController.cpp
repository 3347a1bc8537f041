/*
 * Builds the two-pane acknowledgments screen, fills it from the bundled JSON and tracks which item
 * is shown. setupUI makes the views and hands them to their parents, setupLayout ties them
 * together with constraints, and setupDefaults reads the items, adds a clickable row for each and
 * selects the first. Clicks and the list's arrow keys both end in select, which records the item,
 * replaces the text and fires onSelected. The code goes on using the views through their holders
 * after their ownership has passed into the view tree.
 */
#include "OndrixAppUI/Acknowledgments/AcknowledgmentsViewController.h"

#include "OndrixAppUI/Acknowledgments/AcknowledgmentsListItemView.h"

#include "OndrixApp/App.h"
#include "OndrixApp/AppLog.h"
#include "OndrixApp/Services/Analytics/AnalyticsModel.h"
#include "OndrixApp/Services/ServiceFactory.h"
#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynFoundationExtensions/BundleExtensions.h"
#include "vynFoundationExtensions/JSONExtensions.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"
#include "vynUIReusable/AppKit/Composites/Views/ViewsFactory.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/NSScrollView+Embedding.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSTextStorage.h"
#include "AppKitQt/NSGestureRecognizer.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/Bundle.h"
#include "Foundation/NSString.h"

#include <algorithm>

namespace ondrix {

namespace {

std::optional<std::string> stringMember(const AnyDictionary& object, const char* key)
{
    const Any* value = object.find(Any(std::string(key)));
    if (!value) return std::nullopt;
    return value->as<std::string>();
}

// Swift orders strings by their canonical composition, scalar by scalar; UTF-8 bytes keep that order.
std::string canonicalOrderKey(const std::string& text)
{
    // An e followed by U+0301 composes to U+00E9, bytes C3 A9, so both spellings of the accented
    // letter give one key; it sorts after z, byte 7A.
    return NSString(text).precomposedStringWithCanonicalMapping().utf8();
}

}  // namespace

AcknowledgmentsViewController::AcknowledgmentsViewController() = default;

AcknowledgmentsViewController::~AcknowledgmentsViewController() = default;

std::vector<AcknowledgmentItem> AcknowledgmentsViewController::readAcknowledgmentsFile()
{
    std::vector<AcknowledgmentItem> items;
    try {
        const URL url = qo::urlForFile(*Bundle::mainBundle(), "Acknowledgments.json");
        for (const AnyDictionary& object : qo::arrayOfDictionaries(Data::contentsOfURL(url))) {
            auto id = stringMember(object, "id");
            auto license = stringMember(object, "license");
            if (id && license) items.push_back({std::move(*id), std::move(*license)});
        }
    } catch (const std::exception& error) {
        appLog()->error(std::string("readAcknowledgmentsFile(): ") + error.what());
        // Items gathered before the failure are dropped too, so a failed read never shows up as a
        // shortened list.
        return {};
    }
    std::vector<std::pair<std::string, AcknowledgmentItem>> keyed;
    keyed.reserve(items.size());
    // std::move is a mere cast here: the key is computed from item.id before emplace_back moves
    // the item into the pair. Making the keys once up front also spares the sort a normalisation
    // per comparison.
    for (AcknowledgmentItem& item : items) keyed.emplace_back(canonicalOrderKey(item.id), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    items.clear();
    for (auto& [key, item] : keyed) items.push_back(std::move(item));
    return items;
}

AnalyticsModel& AcknowledgmentsViewController::analytics()
{
    if (!analytics_) analytics_ = App::shared().serviceFactory()->makeAnalyticsModel();
    return *analytics_;
}

qo::StackView& AcknowledgmentsViewController::stackView()
{
    return stackView_.get([] { return qo::make<qo::StackView>(NSUserInterfaceLayoutOrientation::horizontal); });
}

AcknowledgmentsListView& AcknowledgmentsViewController::listView()
{
    return listView_.get([] { return qo::make<AcknowledgmentsListView>(); });
}

qo::View& AcknowledgmentsViewController::spacerView()
{
    return spacerView_.get([] { return qo::ViewsFactory::verticalLine(1, true, AppColor::separator()); });
}

qo::TextView& AcknowledgmentsViewController::textView()
{
    return textView_.get([] { return qo::make<qo::TextView>(); });
}

qo::ScrollView& AcknowledgmentsViewController::scrollView()
{
    return scrollView_.get([this] {
        // Makes sure the text view exists before release gives its ownership to the scroll view.
        // setupUI and select still reach it through textView() afterwards.
        textView();
        auto scroll = qo::makeScrollView<qo::ScrollView>(std::unique_ptr<NSTextView>(textView_.release()),
                                                         qo::QORTextViewConfiguration::wrapping);
        // Scrollers only while the text is larger than the view.
        scroll->setAutohidesScrollers(true);
        return scroll;
    });
}

std::vector<AcknowledgmentsListItemView*> AcknowledgmentsViewController::rows()
{
    std::vector<AcknowledgmentsListItemView*> rows;
    for (NSView* view : listView().stackView().arrangedSubviews())
        if (auto* row = dynamic_cast<AcknowledgmentsListItemView*>(view)) rows.push_back(row);
    return rows;
}

void AcknowledgmentsViewController::setupUI()
{
    qo::View& root = rootView();
    root.setBackgroundColor(NSColor::windowBackgroundColor());
    stackView();
    stackView_.addTo(root);
    listView();
    spacerView();
    scrollView();
    // Added in this order, the panes run from left to right: list, separator, text. The bare calls
    // above make the views first, so that release has something to hand over.
    qo::add(stackView(), listView_.release(), spacerView_.release(), scrollView_.release());
    // The panes take the whole height.
    stackView().setAlignment(NSStackView::Attribute::height);
    qo::StackView& list = listView().stackView();
    list.setAlignment(NSStackView::Attribute::leading);
    list.setDistribution(NSStackViewDistribution::fill);

    qo::TextView& text = textView();
    text.setEditable(false);
    text.setRichText(false);
    text.setTextContainerInset(CGSize(0, 4));
}

void AcknowledgmentsViewController::setupLayout()
{
    qo::View& root = rootView();
    qo::activate(qo::LayoutConstraintPin().edges({&stackView()}));
    // At the minimum width of 500 the list keeps its 180, which leaves at most 320 for the
    // separator and the text.
    qo::activate({
        listView().widthAnchor().constraintEqualToConstant(180),
        root.widthAnchor().constraintGreaterThanOrEqualToConstant(500),
        root.heightAnchor().constraintGreaterThanOrEqualToConstant(240),
    });
}

void AcknowledgmentsViewController::setupDefaults()
{
    items_ = readAcknowledgmentsFile();
    qo::StackView& list = listView().stackView();
    for (const AcknowledgmentItem& item : items_) {
        auto row = qo::make<AcknowledgmentsListItemView>(item.id);
        row->addGestureRecognizer(qo::makeGestureRecognizer<NSClickGestureRecognizer>(
            this, [item](AcknowledgmentsViewController& controller) {
                // The list takes the keyboard, so that Up and Down go on from the row clicked.
                if (NSWindow* window = controller.listView().window()) window->makeFirstResponder(&controller.listView());
                controller.select(item);
            }));
        // Kept as a reference because release empties the unique_ptr. The row joins the list
        // before the constraint is activated, as a constraint needs both views in one tree.
        AcknowledgmentsListItemView& added = *row;
        qo::add(list, row.release());
        // The pull of a platform stack on a leading-aligned view, which makes a row as wide as the list.
        qo::activateWithPriority(list.trailingAnchor().constraintEqualToAnchor(added.trailingAnchor()),
                                 NSLayoutConstraint::Priority::defaultLow);
    }
    if (!items_.empty()) select(items_.front());
    // Held weakly, since the list could otherwise call into a controller that is already gone.
    listView().onMove = [weak = NSWeakReference<AcknowledgmentsViewController>(this)](long step) {
        if (AcknowledgmentsViewController* controller = weak.get()) controller->selectAdjacent(step);
    };
}

void AcknowledgmentsViewController::onViewDidAppear(bool)
{
    analytics().track(ScreenAnalyticsEvent("acknowledgments"));
}

void AcknowledgmentsViewController::selectAdjacent(long step)
{
    if (items_.empty()) return;
    long at = -1;
    if (selectedItem_)
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == *selectedItem_) at = long(i);
    // With three items and the second selected, at is 1: Down gives 2 and Up gives 0, while Down
    // from 2 gives 3 and is refused, so the selection does not wrap. With nothing selected, Down
    // starts at 0 and Up at 2.
    const long next = at < 0 ? (step > 0 ? 0 : long(items_.size()) - 1) : at + step;
    if (next < 0 || next >= long(items_.size()) || next == at) return;
    select(items_[std::size_t(next)]);
}

void AcknowledgmentsViewController::select(const AcknowledgmentItem& item)
{
    // Recorded before onSelected fires, so a handler that asks for selectedItem() sees the new
    // one.
    selectedItem_ = item;
    NSTextStorage& storage = *textView().textStorage();
    // The range spans the old text, however long, even when it is empty. The colour is set
    // explicitly because an attributed string without one draws black, which would be hard to read
    // on a dark background.
    storage.replaceCharactersInRange(
        NSRange(0, storage.length()),
        NSAttributedString(NSString(item.license), {{NSForegroundColorAttributeName, Any(NSColor::textColor())}}));
    onSelected.fire(item);
}

}  // namespace ondrix
