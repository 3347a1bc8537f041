#pragma once
// The layout of a row of tabs: every item in one row, left to right and as high as the collection view,
// with a separator before the first item of each section, between items and after the last one. Item widths
// come from the delegate, then go through the optional minimum and maximum (the maximum wins when they
// cross). A change of width alone never invalidates the layout.

#include "vynUIReusable/AppKit/Custom/TabBar/CTabBarSeparatorView.h"

#include "AppKitQt/NSCollectionViewLayout.h"

#include <optional>

namespace qo {

class CTabBarViewCollectionViewLayoutDelegate {
public:
    virtual ~CTabBarViewCollectionViewLayoutDelegate() = default;
    // None gives the layout's default width.
    virtual std::optional<CGFloat> itemWidth(const NSIndexPath& indexPath, CGFloat height) = 0;
    // At the end of every preparation that had a collection view.
    virtual void contentSizeDidChange(const CGSize& size) = 0;
};

class CTabBarViewCollectionViewLayout : public NSCollectionViewLayout {
public:
    // The separators before the first and after the last item of a section, and those between items.
    static inline const NSCollectionViewDecorationElementKind firstLastSeparatorID = "com.qo.tabBar.firstLastSeparator";
    static inline const NSCollectionViewDecorationElementKind separatorID = "com.qo.tabBar.separator";

    CTabBarViewCollectionViewLayout();

    // Setting any of these invalidates nothing; the next preparation uses them.
    CGFloat separatorWidth() const { return separatorWidth_; }
    void setSeparatorWidth(CGFloat width) { separatorWidth_ = width; }
    const std::shared_ptr<NSColor>& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(std::shared_ptr<NSColor> color) { separatorColor_ = std::move(color); }
    std::optional<CGFloat> minimumItemWidth() const { return minimumItemWidth_; }
    void setMinimumItemWidth(std::optional<CGFloat> width) { minimumItemWidth_ = width; }
    std::optional<CGFloat> maximumItemWidth() const { return maximumItemWidth_; }
    void setMaximumItemWidth(std::optional<CGFloat> width) { maximumItemWidth_ = width; }
    CGFloat defaultItemWidth() const { return defaultItemWidth_; }
    void setDefaultItemWidth(CGFloat width) { defaultItemWidth_ = width; }
    // Held weakly: a delegate clears itself before it goes.
    CTabBarViewCollectionViewLayoutDelegate* delegate() const { return delegate_; }
    void setDelegate(CTabBarViewCollectionViewLayoutDelegate* delegate) { delegate_ = delegate; }

    // What the last preparation computed.
    CGSize contentSize() const { return contentSize_; }
    CGSize lastKnownBoundsSize() const { return lastKnownBoundsSize_; }
    const NSCollectionViewLayoutAttributesList& cachedAttributes() const { return cachedAttributes_; }
    const NSCollectionViewLayoutAttributesList& decorationAttributes() const { return decorationAttributes_; }

    // The size the row would have in a collection view of this bounds size; the caches stay as they are.
    virtual CGSize calculateContentSize(const CGSize& boundsSize);
    // The row's size for the bounds size; unless only calculating, it rebuilds the caches too.
    virtual CGSize calculateAttributes(const CGSize& boundsSize, NSCollectionView& collectionView, bool isCalculationOnly);

    void prepareLayout() override;
    CGSize collectionViewContentSize() const override { return contentSize_; }
    bool shouldInvalidateLayoutForBoundsChange(const CGRect& newBounds) override;
    NSCollectionViewLayoutAttributesList layoutAttributesForElementsInRect(const CGRect& rect) override;
    std::shared_ptr<NSCollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath) override;
    // The first separator at the index path, whatever its kind.
    std::shared_ptr<NSCollectionViewLayoutAttributes> layoutAttributesForDecorationViewOfKind(
        const NSCollectionViewDecorationElementKind& kind, const NSIndexPath& indexPath) override;

private:
    CGFloat itemWidth(const NSIndexPath& indexPath, CGFloat height) const;
    void addSeparator(const NSCollectionViewDecorationElementKind& kind, const NSIndexPath& indexPath, const CGRect& frame);

    CGFloat separatorWidth_ = 1;
    std::shared_ptr<NSColor> separatorColor_;
    std::optional<CGFloat> minimumItemWidth_;
    std::optional<CGFloat> maximumItemWidth_;
    CGFloat defaultItemWidth_ = 80;
    CTabBarViewCollectionViewLayoutDelegate* delegate_ = nullptr;
    CGSize contentSize_;
    CGSize lastKnownBoundsSize_;
    NSCollectionViewLayoutAttributesList cachedAttributes_;
    NSCollectionViewLayoutAttributesList decorationAttributes_;
};

}  // namespace qo
