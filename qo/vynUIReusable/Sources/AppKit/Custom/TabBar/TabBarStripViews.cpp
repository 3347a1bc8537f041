/*
 * Sets up the scrolling strip that holds the tabs: the collection view, the container that sizes
 * itself to the row, and the scroll view with its own scrollers. The container takes its size from
 * the clip view and the layout together, so the strip fills the visible area and grows past it
 * when the tabs need more room.
 */
#include "vynUIReusable/AppKit/Custom/TabBar/TabBarStripViews.h"

#include "vynUIReusable/AppKit/Custom/TabBar/TabBarLog.h"

#include <algorithm>

namespace qo {

using tab_bar_detail::log;

C3View& CTabBarCollectionView::customBackgroundView()
{
    return customBackgroundView_.get([] { return make<C3View>(NSColor::magentaColor()); });
}

void CTabBarCollectionView::setupUI()
{
    setSelectable(true);
    setAllowsMultipleSelection(false);
    setAllowsEmptySelection(false);
    customBackgroundView();
    setBackgroundView(customBackgroundView_.release());
    setBackgroundColors({NSColor::clearColor()});
}

void CTabBarCollectionContainerView::setFrameSize(const CGSize& size)
{
    auto layout = layout_.lock();
    NSView* clip = clipView_.get();
    if (!layout || !clip) {
        NSView::setFrameSize(size);
        return;
    }
    // From here the requested size is ignored; the clip view's size decides instead.
    CGSize visible = clip->frame().size;
    // When the visible height differs from the prepared one, the stored size is out of date and is
    // calculated anew.
    CGSize content = layout->shouldInvalidateLayoutForBoundsChange(CGRect(CGPoint(), visible))
                         ? layout->calculateContentSize(visible)
                         : layout->collectionViewContentSize();
    // In a clip 500 wide, a row of 163 gives a width of 500 and a row of 800 gives 800.
    CGSize used{std::max(visible.width, content.width), content.height};
    if (!(used == visible))
        log().verboseValues("setFrameSize",
                            {{"newSize", tab_bar_detail::text(visible)}, {"contentSize", tab_bar_detail::text(used)}});
    NSView::setFrameSize(used);
}

void TabBarScrollView::setupUI()
{
    setBorderType(NSBorderType::noBorder);
    setBackgroundColor(NSColor::clearColor());
    setDrawsBackground(false);
    setHorizontalScrollElasticity(NSScrollElasticity::none);
    setVerticalScrollElasticity(NSScrollElasticity::none);
    setAutomaticallyAdjustsContentInsets(false);
    setHorizontalScroller(make<CTabBarScroller>().release());
    setVerticalScroller(make<CTabBarScroller>().release());
    setHasVerticalScroller(true);
    setHasHorizontalScroller(true);
}

}  // namespace qo
