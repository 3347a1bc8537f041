/*
 * Builds a tab strip's view tree on demand, keeps its end views in step with overflow, and turns
 * clicks and selections into scrolling. Setup nests the collection view in a container, the
 * container in a clip view, and that in a scroll view held by a stack. Changes of the row's
 * content size, the clip view's frame or an end view all lead to the same overflow check, which
 * shows or hides both end views. Scroll commands work out a new clip origin from tab frames and
 * hand it to an animation, while user selections and end-view clicks also reach the subclass
 * through its hooks.
 */
#include "vynUIReusable/AppKit/Custom/TabBar/TabBarViewBase.h"

#include "vynUIExtensions/AppKit/Collections/NSCollectionView+Items.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/AppKit/Views/NSAnimationContext+Implicit.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"

#include "QuartzCore/CAMediaTimingFunction.h"

#include <cmath>
#include <limits>

namespace qo {

namespace {

constexpr unsigned sizable = LayoutView::AutoresizingMask::width | LayoutView::AutoresizingMask::height;

void place(NSView& view, const CGSize& size)
{
    view.setFrame(CGRect(CGPoint(), size));
    view.setAutoresizingMask(sizable);
}

}  // namespace

// The layout exists from construction on, so the width and separator setters can use it before any
// view has been made.
TabBarViewBase::TabBarViewBase() : gridLayout_(std::make_shared<CTabBarViewCollectionViewLayout>()) {}

TabBarViewBase::~TabBarViewBase()
{
    // The subviews outlive this object's own part: nothing may call back into it.
    gridLayout_->setDelegate(nullptr);
    // Asks for an existing view because `collectionView()` would make one just to tear it down.
    if (CTabBarCollectionView* view = collectionView_.existing()) {
        view->setDelegate(nullptr);
        view->setDataSource(nullptr);
    }
}

void TabBarViewBase::setTabBarHeight(CGFloat height)
{
    // `defaultFrameSize()` keeps its first result. A height of 30 set before its first use gives
    // 320 by 30; set afterwards, the intrinsic height becomes 30 but the cached size stays as it
    // was.
    tabBarHeight_ = height;
    invalidateIntrinsicContentSize();
}

void TabBarViewBase::setMinimumItemWidth(CGFloat width)
{
    minimumItemWidth_ = width;
    // The layout learns the limit only through this call, and the invalidation makes it measure
    // the tabs again.
    gridLayout_->setMinimumItemWidth(width);
    gridLayout_->invalidateLayout();
}

void TabBarViewBase::setMaximumItemWidth(CGFloat width)
{
    maximumItemWidth_ = width;
    gridLayout_->setMaximumItemWidth(width);
    gridLayout_->invalidateLayout();
}

void TabBarViewBase::setBackgroundColor(std::shared_ptr<NSColor> color)
{
    // The base gets a copy first, since the pointer is moved away on the next line.
    View::setBackgroundColor(color);
    collectionView().customBackgroundView().setBackgroundColor(std::move(color));
}

CTabBarCollectionContainerView& TabBarViewBase::collectionContainerView()
{
    // The factory runs only when no view is held yet, so the getters work before setup too. After
    // `setupUI` has released a view to its new parent, the same getter still reaches it, which the
    // scrolling code relies on.
    return collectionContainerView_.get([] { return std::make_unique<CTabBarCollectionContainerView>(); });
}

CTabBarCollectionView& TabBarViewBase::collectionView()
{
    return collectionView_.get([] { return make<CTabBarCollectionView>(); });
}

C2ScrollView& TabBarViewBase::scrollView()
{
    return scrollView_.get([] { return make<TabBarScrollView>(); });
}

CTabBarClipView& TabBarViewBase::clipView()
{
    return clipView_.get([] { return std::make_unique<CTabBarClipView>(); });
}

const std::shared_ptr<CClickGestureRecognizer>& TabBarViewBase::leadingClickRecognizer()
{
    if (!leadingClickRecognizer_) leadingClickRecognizer_ = std::make_shared<CClickGestureRecognizer>();
    return leadingClickRecognizer_;
}

const std::shared_ptr<CClickGestureRecognizer>& TabBarViewBase::trailingClickRecognizer()
{
    if (!trailingClickRecognizer_) trailingClickRecognizer_ = std::make_shared<CClickGestureRecognizer>();
    return trailingClickRecognizer_;
}

NSStackView& TabBarViewBase::stackView()
{
    return stackView_.get([] { return std::make_unique<NSStackView>(); });
}

CGSize TabBarViewBase::defaultFrameSize()
{
    if (!defaultFrameSize_) defaultFrameSize_ = CGSize{320, tabBarHeight_};
    return *defaultFrameSize_;
}

CGSize TabBarViewBase::intrinsicContentSize() const { return {LayoutView::noIntrinsicMetric, tabBarHeight_}; }

void TabBarViewBase::setupUI()
{
    const CGSize size = defaultFrameSize();
    stackView();
    // `addTo` acts on a held view, so the call above makes the stack first.
    NSStackView& stack = stackView_.addTo(*this);
    setWantsLayer(true);
    setFrame(CGRect(CGPoint(), size));
    setContentHuggingPriority(NSLayoutConstraint::Priority::required, LayoutView::Orientation::vertical);
    C2ScrollView& scroll = scrollView();
    // Ownership passes to the stack here; the reference taken before stays usable for the spacing
    // and the content set further down.
    stack.addArrangedSubview(scrollView_.release());
    stack.setSpacing(0);
    stack.setDistribution(NSStackViewDistribution::fill);
    place(stack, size);
    // Not 0, which would be the stack's own spacing.
    stack.setCustomSpacing(-std::numeric_limits<double>::min(), &scroll);

    CTabBarCollectionView& collection = collectionView();
    place(collection, size);
    collection.setCollectionViewLayout(gridLayout_);

    CTabBarCollectionContainerView& container = collectionContainerView();
    place(container, size);
    container.addSubview(collectionView_.release());
    container.setLayout(gridLayout_);
    // The container needs both the layout and the clip view before it sizes itself from the row.
    container.setClipView(&clipView());

    CTabBarClipView& clip = clipView();
    clip.setFlipped(true);
    place(clip, size);

    place(scroll, size);
    // The clip view goes in before the document view, because a scroll view places its document
    // view inside its current content view.
    scroll.setContentView(clipView_.release());
    scroll.setDocumentView(collectionContainerView_.release());
}

void TabBarViewBase::setupHandlers()
{
    CTabBarCollectionView& collection = collectionView();
    collection.setDelegate(this);
    collection.setDataSource(this);
    // Cells are made by `cellID()`, so the class must be registered before the collection view
    // first asks for one.
    registerCellClass();
    gridLayout_->setDelegate(this);
    setHandler(*leadingClickRecognizer(), this, [](TabBarViewBase& bar) { bar.supplementaryViewClicked(true); });
    setHandler(*trailingClickRecognizer(), this, [](TabBarViewBase& bar) { bar.supplementaryViewClicked(false); });
    // Resizing the bar can change whether the row fits even though the tabs stay the same. The
    // weak reference turns a late notification into a no-op.
    clipView().onFrameDidChange.set(std::nullopt, [bar = NSWeakReference<TabBarViewBase>(this)](C1ClipView* const&) {
        if (TabBarViewBase* view = bar.get()) view->updateArrowsVisibility();
    });
}

void TabBarViewBase::setupDefaults() { updateArrowsVisibility(); }

std::unique_ptr<NSView> TabBarViewBase::replaceSupplementaryView(
    NSWeakReference<NSView>& current, std::unique_ptr<NSView> view,
    const std::shared_ptr<CClickGestureRecognizer>& recognizer, const std::string& toolTip, bool leading)
{
    std::unique_ptr<NSView> previous;
    if (NSView* old = current.get()) {
        // Each end has one recognizer for its whole life; it leaves the old view here so that it
        // can be attached to the new one.
        old->removeGestureRecognizer(recognizer);
        previous = removeArrangedSubviewCompletely(stackView(), old);
    }
    // Stored before the release, which empties `view`. A null view simply clears the end, and the
    // old view is still handed back.
    current = view.get();
    if (NSView* added = view.release()) {
        added->addGestureRecognizer(recognizer);
        added->setTranslatesAutoresizingMaskIntoConstraints(false);
        added->setToolTip(toolTip);
        NSStackView& stack = stackView();
        if (leading) stack.insertArrangedSubview(added, 0);
        else stack.addArrangedSubview(added);
    }
    updateArrowsVisibility();
    return previous;
}

std::unique_ptr<NSView> TabBarViewBase::setLeadingSupplementaryView(std::unique_ptr<NSView> view)
{
    return replaceSupplementaryView(leadingSupplementaryView_, std::move(view), leadingClickRecognizer(), leadingToolTip,
                                    true);
}

std::unique_ptr<NSView> TabBarViewBase::setTrailingSupplementaryView(std::unique_ptr<NSView> view)
{
    return replaceSupplementaryView(trailingSupplementaryView_, std::move(view), trailingClickRecognizer(),
                                    trailingToolTip, false);
}

void TabBarViewBase::supplementaryViewClicked(bool leading)
{
    const auto& event = (leading ? leadingClickRecognizer() : trailingClickRecognizer())->x_mouseDownEvent;
    // Without a recorded mouse-down event the click counts as a plain one and scrolls by a single
    // tab.
    bool toTheEnd = event && (event->modifierFlags() & NSEvent::ModifierFlags::command);
    if (leading) toTheEnd ? scrollToStart() : scrollToPreviousTab();
    else toTheEnd ? scrollToEnd() : scrollToNextTab();
    supplementaryViewDidClick(leading);
}

void TabBarViewBase::updateArrowsVisibility()
{
    bool overflowing = isContentOverflowing();
    for (NSView* view : {leadingSupplementaryView(), trailingSupplementaryView()})
        if (view) view->setHidden(!overflowing);
}

bool TabBarViewBase::isContentOverflowing()
{
    if (tabCount() == 0) return false;
    // Compares with the whole stack, not the scroll view, whose width depends on whether the end
    // views are shown. With a 470 wide row, a 480 wide stack and two 20 wide end views, the scroll
    // view is 440 or 480 wide, so testing against it would flip the answer each time they were
    // shown or hidden. An equal width does not overflow.
    return gridLayout_->collectionViewContentSize().width > stackView().bounds().size.width;
}

void TabBarViewBase::selectTab(long index)
{
    if (index < 0 || index >= tabCount()) return;
    NSIndexPath path = NSIndexPath::indexPathForItem(index, 0);
    // `scrollTabToVisible` animates in whatever context is current, so it has to run inside this
    // block.
    AnimationContext::implicitAnimations().run([&] {
        collectionView().setSelectionIndexPaths({path});
        scrollTabToVisible(path);
    });
}

void TabBarViewBase::collectionViewDidSelectItemsAtIndexPaths(NSCollectionView& view, const std::set<NSIndexPath>& paths)
{
    if (paths.empty()) return;
    const NSIndexPath path = *paths.begin();
    // Without a cell for the path the scrolling is skipped, but the selection is still reported
    // below.
    if (NSCollectionViewItem* cell = view.itemAtIndexPath(path)) {
        CGRect visible = view.visibleRect();
        CGRect frame = cell->view()->frame();
        CGPoint origin = clipBounds().origin;
        // Negative distances mean a hidden edge. With 100 to 400 visible and a tab from 350 to
        // 490, `right` is -90 and the origin moves from 100 to 190. When both edges are hidden,
        // the left one wins.
        CGFloat left = frame.minX() - visible.minX();
        CGFloat right = visible.maxX() - frame.maxX();
        if (left < 0) animateScroll({origin.x + left, origin.y});
        else if (right < 0) animateScroll({origin.x - right, origin.y});
    }
    userDidSelectTab(long(path.item()));
}

void TabBarViewBase::contentSizeDidChange(const CGSize&)
{
    updateArrowsVisibility();
    // The document view takes the row's new width; it ignores the size asked for.
    CTabBarCollectionContainerView& container = collectionContainerView();
    container.setFrameSize(container.frame().size);
}

void TabBarViewBase::scrollTabToVisible(const NSIndexPath& indexPath)
{
    // Layout attributes are used instead of the cell, since a tab far outside the visible part may
    // have no cell.
    auto attributes = collectionView().layoutAttributesForItemAtIndexPath(indexPath);
    if (!attributes) return;
    CGRect clip = clipBounds();
    CGRect frame = attributes->frame();
    // With the clip at 100 to 400 and a tab at 420 to 560, the overflow is 160 and x becomes 260,
    // so the right edges meet. A tab already fully visible leaves the origin alone.
    CGFloat x;
    if (CGFloat overflow = frame.maxX() - clip.maxX(); overflow > 0) x = clip.origin.x + overflow;
    else if (CGFloat hidden = clip.minX() - frame.minX(); hidden > 0) x = clip.origin.x - hidden;
    else return;
    // In the current animation context.
    clipView().animator().setBoundsOrigin({x, clip.origin.y});
}

void TabBarViewBase::scrollToPreviousTab()
{
    CTabBarCollectionView& collection = collectionView();
    auto visible = items(collection).visible();
    if (visible.empty()) return;
    NSCollectionViewItem* first = visible.front();
    auto path = collection.indexPathForItem(first);
    if (!path) return;
    CGRect clip = clipBounds();
    // With the clip at 100 and the first visible tab starting at 0, this is -100 and the row
    // scrolls to 0. If that tab starts exactly at the clip's edge, the tab before it is aligned
    // instead.
    CGFloat hidden = first->view()->frame().minX() - clip.minX();
    if (hidden < 0) {
        animateScroll({clip.origin.x + hidden, clip.origin.y});
        return;
    }
    long previous = long(path->item()) - 1;
    if (previous < 0) return;
    auto attributes = collection.layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(previous, path->section()));
    if (attributes) animateScroll({clip.origin.x + (attributes->frame().minX() - clip.minX()), clip.origin.y});
}

void TabBarViewBase::scrollToNextTab()
{
    CTabBarCollectionView& collection = collectionView();
    auto visible = items(collection).visible();
    if (visible.empty()) return;
    NSCollectionViewItem* last = visible.back();
    auto path = collection.indexPathForItem(last);
    if (!path) return;
    CGRect clip = clipBounds();
    // Mirrors the previous-tab case on right edges: a clip of 0 to 300 and a last tab ending at
    // 420 give -120, so x becomes 120. At the last tab with nothing hidden, no scroll happens.
    CGFloat hidden = clip.maxX() - last->view()->frame().maxX();
    if (hidden < 0) {
        animateScroll({clip.origin.x - hidden, clip.origin.y});
        return;
    }
    long next = long(path->item()) + 1;
    if (next >= tabCount()) return;
    auto attributes = collection.layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(next, path->section()));
    if (attributes) animateScroll({clip.origin.x - (clip.maxX() - attributes->frame().maxX()), clip.origin.y});
}

void TabBarViewBase::scrollToStart()
{
    if (clipBounds().origin.x > 0) animateScroll({0, 0});
}

void TabBarViewBase::scrollToEnd()
{
    CGRect clip = clipBounds();
    // The origin that puts the row's right edge at the clip's right edge: a 900 wide row in a 300
    // wide clip gives 600.
    CGFloat x = collectionView().bounds().size.width - clip.size.width;
    // NaN differs from everything.
    if (!(x == clip.origin.x)) animateScroll({x, 0});
}

void TabBarViewBase::animateScroll(const CGPoint& point)
{
    // The duration and timing are set before the animator is used, because it takes them from the
    // current context. The point is passed on unclamped, so callers must supply an origin within
    // the row.
    NSAnimationContext::runAnimationGroup([&](NSAnimationContext& context) {
        context.setDuration(0.25);
        context.setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseOut));
        clipView().animator().setBoundsOrigin(point);
    });
}

}  // namespace qo
