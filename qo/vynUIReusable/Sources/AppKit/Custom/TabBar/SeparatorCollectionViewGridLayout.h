#pragma once
// A grid layout used as a single row, with a separator between neighbouring items: every item after the
// first moves right by one separator width per item before it in the answer, and each gap gets a separator
// decoration in the layout's colour.

#include "vynUIReusable/AppKit/Custom/TabBar/CTabBarSeparatorView.h"

#include "AppKitQt/NSCollectionViewLayout.h"

#include <memory>
#include <vector>

namespace qo {

class SeparatorCollectionViewGridLayout : public NSCollectionViewGridLayout {
public:
    static inline const NSCollectionViewDecorationElementKind separatorID = "com.qo.tabBar.separator";

    SeparatorCollectionViewGridLayout();

    // One less than the items of the first section, never below 0.
    long numberOfSeparators() const { return numberOfSeparators_; }
    // The separators of the last rectangle query.
    const std::vector<std::shared_ptr<ColoredCollectionViewLayoutAttributes>>& separatorAttributes() const
    {
        return separatorAttributes_;
    }
    CGFloat separatorWidth() const { return separatorWidth_; }
    void setSeparatorWidth(CGFloat width) { separatorWidth_ = width; }
    const std::shared_ptr<NSColor>& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(std::shared_ptr<NSColor> color) { separatorColor_ = std::move(color); }

    void prepareLayout() override;
    // The grid's size, wider by the separators.
    CGSize collectionViewContentSize() const override;
    // The grid's items, moved by their place in the answer, then the separators of the gaps.
    NSCollectionViewLayoutAttributesList layoutAttributesForElementsInRect(const CGRect& rect) override;
    // Among the separators of the last rectangle query, whatever the kind.
    std::shared_ptr<NSCollectionViewLayoutAttributes> layoutAttributesForDecorationViewOfKind(
        const NSCollectionViewDecorationElementKind& kind, const NSIndexPath& indexPath) override;

private:
    long numberOfSeparators_ = 0;
    std::vector<std::shared_ptr<ColoredCollectionViewLayoutAttributes>> separatorAttributes_;
    CGFloat separatorWidth_ = 1;
    std::shared_ptr<NSColor> separatorColor_ = NSColor::blackColor();
};

}  // namespace qo
