/*
 * Builds the view of one bar entry and keeps its three rows in step with the item's data. The
 * setters store the new value and then rebuild only the row it affects; if the view has been
 * destroyed, the value is still kept. Bar button views are lent to the left and right rows and go
 * back to their items when a row is refilled or destroyed, while the title label belongs to the
 * middle row alone. `navigationItem` ties one item to each view controller and routes clicks on
 * its back button to `onBack`.
 */
#include "vynUIReusable/AppKit/Custom/NavigationController/NavigationItem.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"

#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include <any>

namespace qo {

namespace {

// U+FE0E asks for the text form of the triangle rather than an emoji.
const std::string backButtonPrefix = "\u25C0\uFE0E ";

// Null items and items whose view was destroyed are skipped, so the result holds no null; no list
// and an empty list give the same.
std::vector<NSView*> views(const std::optional<NavigationItem::Items>& items)
{
    std::vector<NSView*> result;
    if (!items) return result;
    for (const auto& item : *items)
        if (item && item->view()) result.push_back(item->view());
    return result;
}

}  // namespace

// `existing` does not make a row just to empty it. The middle row is left out because its label
// has no other owner and goes with it.
NavigationItemView::~NavigationItemView()
{
    // Bar button items keep their views.
    for (HeldView<StackView>* stack : {&stackViewLeft_, &stackViewRight_})
        if (StackView* existing = stack->existing()) giveBackArrangedSubviews(*existing);
}

StackView& NavigationItemView::stackViewLeft()
{
    return stackViewLeft_.get([] { return make<StackView>(); });
}

StackView& NavigationItemView::stackViewMiddle()
{
    return stackViewMiddle_.get([] { return make<StackView>(); });
}

StackView& NavigationItemView::stackViewRight()
{
    return stackViewRight_.get([] { return make<StackView>(); });
}

void NavigationItemView::setupUI()
{
    OwnedView::setupUI();
    // The rows must be subviews before `setupLayout` ties them to this view by constraints.
    for (HeldView<StackView>* held : {&stackViewLeft_, &stackViewMiddle_, &stackViewRight_}) {
        StackView& stack = held->get([] { return make<StackView>(); });
        held->addTo(*this);
        stack.setAlignment(NSStackView::Attribute::centerY);
        stack.setSpacing(8);
    }
    setWantsLayer(true);
}

void NavigationItemView::setupLayout()
{
    OwnedView::setupLayout();
    Views stacks{&stackViewLeft(), &stackViewMiddle(), &stackViewRight()};
    for (LayoutView* stack : stacks) {
        activate(LayoutConstraint::top(*stack, *this));
        activate(LayoutConstraint::bottom(*stack, *this));
    }
    // The views fill the `[*]` places in order, so `stacks` must run left, middle, right. The gaps
    // between them are minimums, which leaves room to centre the middle: in a width of 400, a left
    // row 60 wide ends at 68 and a middle row 200 wide spans 100 to 300.
    activate(LayoutConstraint::constraintsWithVisualFormat("|-8-[*]-(>=8)-[*]-(>=8)-[*]-8-|", 0, {}, stacks));
    activate(LayoutConstraintCenter().horizontallyTo(stackViewMiddle(), *this));
}

NavigationItem::NavigationItem(std::optional<std::string> title) : view_(make<NavigationItemView>())
{
    NavigationItemView& itemView = *view();
    // The bar places this view by frame, not by constraints.
    resizingWithSuperview(usingAutoresizingMask(itemView));
    updateBackButton();
    // Added directly, because `updateLeftItems` would leave the back button out while
    // `leftItemsSupplementBackButton_` is still false.
    itemView.stackViewLeft().addArrangedSubview(OwnedView::handOver(backBarButtonItem_->view()));
    title_ = std::move(title);
    updateTitleView();
}

void NavigationItem::setTitle(std::optional<std::string> title)
{
    title_ = std::move(title);
    updateTitleView();
}

void NavigationItem::setLeftBarButtonItems(std::optional<Items> items)
{
    leftBarButtonItems_ = std::move(items);
    updateLeftItems();
}

void NavigationItem::setRightBarButtonItems(std::optional<Items> items)
{
    rightBarButtonItems_ = std::move(items);
    updateRightItems();
}

void NavigationItem::setLeftItemsSupplementBackButton(bool supplements)
{
    leftItemsSupplementBackButton_ = supplements;
    updateLeftItems();
}

// `internalBackButtonTitle` is a plain field, so whoever changes it must call this for the button
// to follow.
void NavigationItem::updateBackButton()
{
    backBarButtonItem_->setTitle(backButtonPrefix + internalBackButtonTitle.value_or("Back"));
}

void NavigationItem::updateLeftItems()
{
    NavigationItemView* itemView = view();
    if (!itemView) return;
    std::vector<NSView*> left = views(leftBarButtonItems_);
    // With buttons X and Y the row becomes back, X, Y when the flag is set, otherwise X, Y, and
    // the back button's view returns to its item.
    if (leftItemsSupplementBackButton_ && backBarButtonItem_->view())
        left.insert(left.begin(), backBarButtonItem_->view());
    replaceArrangedSubviews(itemView->stackViewLeft(), left);
}

void NavigationItem::updateTitleView()
{
    NavigationItemView* itemView = view();
    if (!itemView) return;
    StackView& middle = itemView->stackViewMiddle();
    // The views taken out are not kept, so the old label is destroyed here.
    removeAllArrangedSubviews(middle);
    if (!title_) {
        itemView->setTitleView(nullptr);
        return;
    }
    auto label = std::make_unique<Label>(*title_);
    // The item's view refers to the label only weakly; the middle row becomes its owner on the
    // next line.
    itemView->setTitleView(label.get());
    middle.addArrangedSubview(label.release());
}

void NavigationItem::updateRightItems()
{
    if (NavigationItemView* itemView = view()) replaceArrangedSubviews(itemView->stackViewRight(), views(rightBarButtonItems_));
}

// The address of the static key marks the entry, and the attached shared pointer keeps the item
// alive with its controller.
std::shared_ptr<NavigationItem> navigationItem(NSViewController& controller)
{
    static const char key = 0;
    std::any attached = controller.associatedObject(&key);
    if (auto* item = std::any_cast<std::shared_ptr<NavigationItem>>(&attached); item && *item) return *item;
    auto item = std::make_shared<NavigationItem>(controller.title());
    // The item is a weak target, so its own button does not keep it alive. `onBack` is looked up
    // at the click, so it can be set later, as a push does.
    item->backBarButtonItem()->setHandler(item, [](NavigationItem& owner) { owner.onBack.fire(); });
    controller.setAssociatedObject(&key, item);
    return item;
}

}  // namespace qo
