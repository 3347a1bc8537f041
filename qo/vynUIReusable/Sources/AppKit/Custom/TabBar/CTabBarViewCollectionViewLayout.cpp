/*
 * Places tabs and separators in one row by advancing a single x, then answers the collection
 * view's queries from the result. prepareLayout has calculateAttributes fill the two caches and
 * records the content size with the bounds size it belongs to; queries by rectangle or index path
 * only search those caches. calculateContentSize makes the same walk without writing to them, so a
 * size can be asked for ahead of a resize. The delegate supplies widths during the walk and hears
 * of the size after a preparation.
 */
#include "vynUIReusable/AppKit/Custom/TabBar/CTabBarViewCollectionViewLayout.h"

#include "vynUIReusable/AppKit/Custom/TabBar/TabBarLog.h"

#include "AppKitQt/NSCollectionView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qo {

using tab_bar_detail::log;
using tab_bar_detail::text;

CTabBarViewCollectionViewLayout::CTabBarViewCollectionViewLayout()
{
    registerClassForDecorationViewOfKind<CTabBarSeparatorView>(firstLastSeparatorID);
    registerClassForDecorationViewOfKind<CTabBarSeparatorView>(separatorID);
}

CGFloat CTabBarViewCollectionViewLayout::itemWidth(const NSIndexPath& indexPath, CGFloat height) const
{
    // The default stands in when there is no delegate or it answers none, and the limits apply to
    // it as well. A width of 60 with a minimum of 100 and a maximum of 80 becomes 100, then 80.
    std::optional<CGFloat> given = delegate_ ? delegate_->itemWidth(indexPath, height) : std::nullopt;
    CGFloat width = given.value_or(defaultItemWidth_);
    if (minimumItemWidth_) width = std::max(width, *minimumItemWidth_);
    if (maximumItemWidth_) width = std::min(width, *maximumItemWidth_);
    return width;
}

void CTabBarViewCollectionViewLayout::addSeparator(const NSCollectionViewDecorationElementKind& kind,
                                                   const NSIndexPath& indexPath, const CGRect& frame)
{
    auto separator =
        NSCollectionViewLayoutAttributes::layoutAttributesForDecorationViewOfKind<ColoredCollectionViewLayoutAttributes>(
            kind, indexPath);
    separator->setFrame(frame);
    separator->color = separatorColor_;
    decorationAttributes_.push_back(std::move(separator));
}

CGSize CTabBarViewCollectionViewLayout::calculateAttributes(const CGSize& boundsSize, NSCollectionView& collectionView,
                                                            bool isCalculationOnly)
{
    const CGFloat height = boundsSize.height;
    // A calculation-only pass leaves the caches alone, because queries still answer from them for
    // the layout last prepared.
    if (!isCalculationOnly) {
        log().info("Will recalculate attributes.");
        cachedAttributes_.clear();
        decorationAttributes_.clear();
    }
    const long sections = collectionView.numberOfSections();
    if (sections == 0) return {0, height};

    // With separators 1 wide and one section of two tabs 80 wide, the separators land at 0, 81 and
    // 162, the tabs at 1 and 82, and the row is 163 wide. An empty section adds nothing, while two
    // filled sections in a row put two separators side by side.
    CGFloat x = 0;
    for (long section = 0; section < sections; ++section) {
        const long count = collectionView.numberOfItemsInSection(section);
        for (long item = 0; item < count; ++item) {
            NSIndexPath path = NSIndexPath::indexPathForItem(item, section);
            const CGFloat width = itemWidth(path, height);
            if (item == 0) {
                if (!isCalculationOnly) addSeparator(firstLastSeparatorID, path, CGRect(x, 0, separatorWidth_, height));
                x += separatorWidth_;
            }
            if (!isCalculationOnly) {
                auto attributes = NSCollectionViewLayoutAttributes::layoutAttributesForItemWithIndexPath(path);
                attributes->setFrame(CGRect(x, 0, width, height));
                cachedAttributes_.push_back(std::move(attributes));
            }
            x += width;
            if (!isCalculationOnly)
                addSeparator(item < count - 1 ? separatorID : firstLastSeparatorID, path,
                             CGRect(x, 0, separatorWidth_, height));
            // x advances in both modes, so a calculated size matches the one a real preparation
            // would give.
            x += separatorWidth_;
        }
    }
    return {x, height};
}

CGSize CTabBarViewCollectionViewLayout::calculateContentSize(const CGSize& boundsSize)
{
    // The last preparation already measured this bounds size, so its result is reused without a
    // second walk.
    if (boundsSize == lastKnownBoundsSize_) return contentSize_;
    NSCollectionView* view = collectionView();
    if (!view) return {};
    return calculateAttributes(boundsSize, *view, true);
}

void CTabBarViewCollectionViewLayout::prepareLayout()
{
    NSCollectionViewLayout::prepareLayout();
    // Reset first, so that without a collection view the layout reports an empty size.
    contentSize_ = CGSize();
    NSCollectionView* view = collectionView();
    if (!view) return;
    CGRect bounds = view->bounds();
    contentSize_ = calculateAttributes(bounds.size, *view, false);
    lastKnownBoundsSize_ = bounds.size;
    log().verboseValues("Prepare", {{"contentSize", text(contentSize_)}, {"bounds", text(bounds)}});
    // The delegate is told last, so if it reads the layout back it finds the new size, bounds and
    // caches.
    if (delegate_) delegate_->contentSizeDidChange(contentSize_);
}

bool CTabBarViewCollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const CGRect& newBounds)
{
    // The prepared content is as high as the bounds were, so this compares the old height with the
    // new one. The threshold is the smallest positive normal double, which makes practically any
    // difference count.
    bool result = std::abs(newBounds.size.height - contentSize_.height) > std::numeric_limits<double>::min();
    if (result)
        log().verboseValues("shouldInvalidateLayout",
                            {{"contentSize", text(contentSize_)}, {"newBounds", text(newBounds)}, {"result", result}});
    return result;
}

NSCollectionViewLayoutAttributesList CTabBarViewCollectionViewLayout::layoutAttributesForElementsInRect(const CGRect& rect)
{
    NSCollectionViewLayoutAttributesList elements;
    for (const auto* list : {&cachedAttributes_, &decorationAttributes_})
        for (const auto& attributes : *list)
            if (attributes->frame().intersects(rect)) elements.push_back(attributes);
    return elements;
}

std::shared_ptr<NSCollectionViewLayoutAttributes> CTabBarViewCollectionViewLayout::layoutAttributesForItemAtIndexPath(
    const NSIndexPath& indexPath)
{
    log().verbose("layoutAttributesForItem: indexPath -> " + text(indexPath));
    for (const auto& attributes : cachedAttributes_)
        if (attributes->indexPath() == indexPath) return attributes;
    return nullptr;
}

std::shared_ptr<NSCollectionViewLayoutAttributes> CTabBarViewCollectionViewLayout::layoutAttributesForDecorationViewOfKind(
    const NSCollectionViewDecorationElementKind& kind, const NSIndexPath& indexPath)
{
    log().verbose("layoutAttributesForDecorationView: elementKind -> " + kind + ", indexPath -> " + text(indexPath));
    for (const auto& attributes : decorationAttributes_)
        if (attributes->indexPath() == indexPath) return attributes;
    return nullptr;
}

}  // namespace qo
