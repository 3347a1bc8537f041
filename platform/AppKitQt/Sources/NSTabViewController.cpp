/*
 * Runs child view controllers through a tab view, with an optional strip of Qt buttons to switch
 * between them. A click or a caller sets an index on the tab view, which calls back through the
 * forwarder around the swap: before it the outgoing child is remembered and appearance calls
 * begin, after it they are completed and title, window size and buttons follow. The tab view
 * exists from construction, the button row from loadView on, and work on the row is skipped until
 * then. The destructor cuts both loose, as they may live on in a view tree.
 */
#include "AppKitQt/NSTabViewController.h"

#include "AppKit/NSColor.h"
#include "AppKitQt/AppearancePalette.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSWindow.h"
#include "AppKitGui/QtConversions.h"

#include <QImage>
#include <QPixmap>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int iconSide = 32;
constexpr CGFloat rowPadding = 4;
constexpr CGFloat buttonSpacing = 2;

// Both sides must be missing: 300 by 0 is not empty, and its height is later filled in from the
// tab view.
bool isEmpty(const CGSize& size) { return size.width <= 0 && size.height <= 0; }

} // namespace

// The buttons of the toolbar style: exclusive, checkable, each an item's image over its label, centred in a
// strip with a separator below.
class NSTabViewController::ButtonRow : public NSView {
public:
    explicit ButtonRow(NSTabViewController& owner) : owner_(&owner) { setTranslatesAutoresizingMaskIntoConstraints(false); }

    // The row may outlive its controller in a window's view tree.
    void detach() { owner_ = nullptr; }

    const std::vector<QToolButton*>& buttons() const { return buttons_; }

    // A button per item in the toolbar style; none in the others, where the row is hidden.
    void reload()
    {
        if (!owner_) return;
        const auto& items = owner_->tabViewItems();
        const std::size_t count = owner_->tabStyle() == NSTabViewControllerTabStyle::toolbar ? items.size() : 0;
        // Buttons come and go at the end alone, so the index each one captures below keeps
        // matching its place; its face is rewritten from the item now at that place.
        while (buttons_.size() > count) {
            delete buttons_.back();
            buttons_.pop_back();
        }
        while (buttons_.size() < count) {
            auto* button = new QToolButton(this);
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setIconSize(QSize(iconSide, iconSide));
            button->setCheckable(true);
            button->setAutoRaise(true);
            std::size_t index = buttons_.size();
            QObject::connect(button, &QToolButton::clicked, this, [this, index] { clicked(index); });
            button->show();
            buttons_.push_back(button);
        }
        long selected = owner_->selectedTabViewItemIndex();
        for (std::size_t i = 0; i < count; ++i) {
            QToolButton& button = *buttons_[i];
            button.setText(toQString(items[i]->label()));
            QImage image = items[i]->image() ? toQImage(*items[i]->image(), devicePixelRatioF()) : QImage();
            button.setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
            // Without a selection the index is -1 and no button is checked. setChecked does not
            // emit clicked, so this starts no new switch.
            button.setChecked(long(i) == selected);
        }
        takeAppearance();
        invalidateIntrinsicContentSize();
        placeButtons();
    }

    CGSize intrinsicContentSize() const override
    {
        // A bare button gives the row a height even without items. A tallest hint of 50 makes the
        // row 58 high.
        int height = QToolButton().sizeHint().height();
        for (QToolButton* button : buttons_) height = std::max(height, button->sizeHint().height());
        return {noIntrinsicMetric, CGFloat(height) + 2 * rowPadding};
    }

    void setFrameSize(const CGSize& size) override
    {
        NSView::setFrameSize(size);
        placeButtons();
    }

    // The row stands on the window's background, as a toolbar does, in the row's appearance.
    void drawRect(const CGRect&) override
    {
        auto* context = NSGraphicsContext::currentContext();
        if (!context) return;
        NSColor::windowBackgroundColor()->setFill();
        context->cgContext().fillRect(bounds());
        NSColor::gridColor()->setFill();
        context->cgContext().fillRect(CGRect(0, 0, bounds().size.width, 1));
    }

    void viewDidChangeEffectiveAppearance() override { takeAppearance(); }

private:
    // The buttons' labels and checked faces in the row's appearance.
    void takeAppearance()
    {
        for (QToolButton* button : buttons_) button->setPalette(paletteForAppearance(effectiveAppearance(), button));
        update();
    }

    // Qt has already toggled the button when this runs. Clicking the selected one unchecks it,
    // while the tab view sees no change and reports none, so the reload is what checks it again.
    void clicked(std::size_t index)
    {
        if (!owner_) return;
        owner_->setSelectedTabViewItemIndex(long(index));
        // A refused selection leaves the checks where they were.
        reload();
    }

    void placeButtons()
    {
        int total = 0;
        for (QToolButton* button : buttons_) total += button->sizeHint().width();
        total += int(buttonSpacing) * std::max(0, int(buttons_.size()) - 1);
        // Three buttons 60 wide in a row of 300 take 184 with their gaps and start at 58, 120 and
        // 182. In a row too narrow for them they start at 0 and run over on the right.
        int x = std::max(0, (width() - total) / 2);
        for (QToolButton* button : buttons_) {
            QSize hint = button->sizeHint();
            button->setGeometry(x, int(rowPadding), hint.width(), hint.height());
            x += hint.width() + int(buttonSpacing);
        }
    }

    NSTabViewController* owner_;
    std::vector<QToolButton*> buttons_;
};

class NSTabViewController::Forwarder : public NSTabViewDelegate {
public:
    explicit Forwarder(NSTabViewController& owner) : owner_(owner) {}

    // A refusal ends the switch before willSelect, so no appearance call is made for it.
    bool tabViewShouldSelectTabViewItem(NSTabView& tabView, NSTabViewItem* item) override
    {
        return owner_.tabViewShouldSelectTabViewItem(tabView, item);
    }
    void tabViewWillSelectTabViewItem(NSTabView& tabView, NSTabViewItem* item) override
    {
        owner_.willSelect(item);
        owner_.tabViewWillSelectTabViewItem(tabView, item);
    }
    void tabViewDidSelectTabViewItem(NSTabView& tabView, NSTabViewItem* item) override
    {
        owner_.didSelect(item);
        owner_.tabViewDidSelectTabViewItem(tabView, item);
    }
    void tabViewDidChangeNumberOfTabViewItems(NSTabView&) override { owner_.refreshButtons(); }
    void tabViewItemDidChange(NSTabView&, NSTabViewItem&) override
    {
        owner_.refreshButtons();
        owner_.propagateTitle();
    }

private:
    NSTabViewController& owner_;
};

// tabView_ is set from heldTabView_, so the order of their declarations matters. The plain pointer
// stays in use after loadView releases the owner.
NSTabViewController::NSTabViewController()
    : forwarder_(std::make_unique<Forwarder>(*this)), heldTabView_(std::make_unique<NSTabView>()),
      tabView_(heldTabView_.get()), watchedTabView_(tabView_)
{
    tabView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    tabView_->setDelegate(forwarder_.get());
}

NSTabViewController::~NSTabViewController()
{
    // The tab view may be gone already or live on in a view tree; if it lives on, it must not call
    // a forwarder that is destroyed with the controller.
    if (NSTabView* tabView = watchedTabView_.get()) tabView->setDelegate(nullptr);
    if (ButtonRow* row = watchedRow_.get()) row->detach();
}

void NSTabViewController::setTabStyle(NSTabViewControllerTabStyle style)
{
    tabStyle_ = style;
    // The buttons come first, as arrange fixes the row's height from their size hints.
    refreshButtons();
    arrange();
}

void NSTabViewController::setCanPropagateSelectedChildViewControllerTitle(bool propagates)
{
    propagatesTitle_ = propagates;
    propagateTitle();
}

void NSTabViewController::setTabViewItems(const std::vector<Item>& items)
{
    while (!tabViewItems().empty()) removeTabViewItem(tabViewItems().back().get());
    for (const Item& item : items) addTabViewItem(item);
}

void NSTabViewController::addTabViewItem(Item item) { insertTabViewItem(std::move(item), long(tabViewItems().size())); }

void NSTabViewController::insertTabViewItem(Item item, long index)
{
    if (!item) return;
    // The child gets its parent before the insertion, which may select the item at once and send
    // the child appearance calls.
    if (const auto& child = item->viewController()) addChildViewController(child);
    tabView_->insertTabViewItem(std::move(item), index);
}

void NSTabViewController::removeTabViewItem(const NSTabViewItem* item)
{
    long index = tabView_->indexOfTabViewItem(item);
    if (index < 0) return;
    // The list may hold the last reference to the item, and its child is still called after the
    // item has gone.
    Item kept = tabViewItems()[std::size_t(index)];
    std::shared_ptr<NSViewController> child = kept->viewController();
    // The neighbour takes over first, as in any switch.
    long count = long(tabViewItems().size());
    // Switching while the item is still here lets the outgoing child hear the usual calls. The tab
    // view's own removal clears its selection before it picks a neighbour, so willSelect would
    // find no child to tell. Of A, B, C, removing B selects C and removing C selects B.
    if (tabView_->selectedTabViewItem() == item && count > 1)
        tabView_->selectTabViewItemAtIndex(index + 1 < count ? index + 1 : index - 1);
    // Still selected means it was the only item or the switch was refused, so its child is told
    // here directly.
    bool leaving = child && tabView_->selectedTabViewItem() == item && isShownInWindow();
    if (leaving) child->notifyAppearance(Badge<NSTabViewController>{}, &NSViewController::viewWillDisappear);
    tabView_->removeTabViewItem(item);
    if (leaving) child->notifyAppearance(Badge<NSTabViewController>{}, &NSViewController::viewDidDisappear);
    if (child && child->parentViewController() == this) child->removeFromParentViewController();
}

NSTabViewItem* NSTabViewController::tabViewItemForViewController(const NSViewController* controller) const
{
    // The null test keeps a null controller from matching an item that has none.
    for (const Item& item : tabViewItems())
        if (controller && item->viewController().get() == controller) return item.get();
    return nullptr;
}

long NSTabViewController::selectedTabViewItemIndex() const
{
    return tabView_->indexOfTabViewItem(tabView_->selectedTabViewItem());
}

// Button clicks come through here too, so an override also sees them.
void NSTabViewController::setSelectedTabViewItemIndex(long index) { tabView_->selectTabViewItemAtIndex(index); }

bool NSTabViewController::isShownInWindow() const
{
    // Asked first, because view() would load the view just to answer.
    if (!isViewLoaded()) return false;
    NSWindow* window = const_cast<NSTabViewController*>(this)->view()->window();
    return window && window->isVisible();
}

void NSTabViewController::willSelect(NSTabViewItem* item)
{
    // The tab view has not changed its selection yet, so this is the outgoing item; its child is
    // held until didSelect.
    NSTabViewItem* current = tabView_->selectedTabViewItem();
    leaving_ = current ? current->viewController() : nullptr;
    if (!isShownInWindow()) return;
    if (leaving_) leaving_->notifyAppearance(Badge<NSTabViewController>{}, &NSViewController::viewWillDisappear);
    if (item && item->viewController()) {
        item->view();
        item->viewController()->notifyAppearance(Badge<NSTabViewController>{}, &NSViewController::viewWillAppear);
    }
}

void NSTabViewController::didSelect(NSTabViewItem* item)
{
    // Taken out of the member first, so a switch started from one of the calls below can store its
    // own outgoing child.
    std::shared_ptr<NSViewController> left = std::move(leaving_);
    if (isShownInWindow()) {
        if (left) left->notifyAppearance(Badge<NSTabViewController>{}, &NSViewController::viewDidDisappear);
        // The child's own children hear it through its view, now in the window.
        if (item && item->viewController()) item->viewController()->notifyAppearance(Badge<NSTabViewController>{}, &NSViewController::viewDidAppear);
    }
    propagateTitle();
    applyPreferredContentSize();
    refreshButtons();
}

void NSTabViewController::propagateTitle()
{
    NSTabViewItem* item = tabView_->selectedTabViewItem();
    if (!propagatesTitle_ || !item) return;
    const auto& child = item->viewController();
    setTitle(child && child->title() ? *child->title() : item->label());
}

void NSTabViewController::applyPreferredContentSize()
{
    NSTabViewItem* item = tabView_->selectedTabViewItem();
    if (!item || !item->viewController() || !isViewLoaded()) return;
    CGSize preferred = item->viewController()->preferredContentSize();
    NSWindow* window = view()->window();
    if (isEmpty(preferred) || !window || window->contentViewController().get() != this) return;
    CGSize now = tabView_->frame().size;
    CGFloat extra = tabStyle_ == NSTabViewControllerTabStyle::toolbar && row_ ? row_->intrinsicContentSize().height : 0;
    // The preferred size is meant for the tab view, so the row's height is added. A preferred 400
    // by 0, with the tab view at 480 by 270 and a row of 58, gives 400 by 328.
    window->setContentSize(CGSize(preferred.width > 0 ? preferred.width : now.width,
                                  (preferred.height > 0 ? preferred.height : now.height) + extra));
    window->layoutIfNeeded();
}

void NSTabViewController::preferredContentSizeDidChangeForViewController(NSViewController& child)
{
    NSTabViewItem* item = tabView_->selectedTabViewItem();
    if (item && item->viewController().get() == &child) applyPreferredContentSize();
}

void NSTabViewController::loadView()
{
    auto* root = new NSView(CGRect(0, 0, 480, 270));
    row_ = new ButtonRow(*this);
    watchedRow_ = row_;
    root->addSubview(row_);
    // The root view takes over ownership; tabView_ still points to the same object.
    root->addSubview(heldTabView_.release());
    // The view is set before arrange, which asks for view().
    setView(root);
    arrange();
    // Items added before the view was loaded get their buttons here.
    refreshButtons();
}

void NSTabViewController::viewWillAppear()
{
    NSViewController::viewWillAppear();
    // A child selected before the view was in its window has not set the window's size yet.
    applyPreferredContentSize();
}

// Builds the whole set of constraints anew for the current style, dropping the old set first so
// that the two do not conflict.
void NSTabViewController::arrange()
{
    if (!row_) return;
    NSView& root = *view();
    NSLayoutConstraint::deactivateConstraints(arrangement_);
    bool toolbar = tabStyle_ == NSTabViewControllerTabStyle::toolbar;
    row_->setHidden(!toolbar);
    arrangement_ = {tabView_->leadingAnchor().constraintEqualToAnchor(root.leadingAnchor()),
                    tabView_->trailingAnchor().constraintEqualToAnchor(root.trailingAnchor()),
                    tabView_->bottomAnchor().constraintEqualToAnchor(root.bottomAnchor())};
    if (toolbar) {
        arrangement_.push_back(row_->leadingAnchor().constraintEqualToAnchor(root.leadingAnchor()));
        arrangement_.push_back(row_->trailingAnchor().constraintEqualToAnchor(root.trailingAnchor()));
        arrangement_.push_back(row_->topAnchor().constraintEqualToAnchor(root.topAnchor()));
        // The height is a constant, so refreshButtons arranges again when the buttons' height
        // changes.
        arrangement_.push_back(row_->heightAnchor().constraintEqualToConstant(row_->intrinsicContentSize().height));
        arrangement_.push_back(tabView_->topAnchor().constraintEqualToAnchor(row_->bottomAnchor()));
    } else {
        // The hidden row is held at zero size, and the tab view reaches up to the root's top.
        arrangement_.push_back(row_->leadingAnchor().constraintEqualToAnchor(root.leadingAnchor()));
        arrangement_.push_back(row_->topAnchor().constraintEqualToAnchor(root.topAnchor()));
        arrangement_.push_back(row_->widthAnchor().constraintEqualToConstant(0));
        arrangement_.push_back(row_->heightAnchor().constraintEqualToConstant(0));
        arrangement_.push_back(tabView_->topAnchor().constraintEqualToAnchor(root.topAnchor()));
    }
    NSLayoutConstraint::activateConstraints(arrangement_);
    root.setNeedsLayout(true);
}

void NSTabViewController::refreshButtons()
{
    if (!row_) return;
    const bool toolbar = tabStyle_ == NSTabViewControllerTabStyle::toolbar;
    // Measured before the reload, to tell whether new labels or images changed the height that
    // arrange fixed; with equal heights the constraints stay.
    CGFloat height = toolbar ? row_->intrinsicContentSize().height : 0;
    row_->reload();
    if (toolbar && row_->intrinsicContentSize().height != height) arrange();
}
