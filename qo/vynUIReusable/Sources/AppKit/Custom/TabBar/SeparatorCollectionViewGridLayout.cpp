/*
 * Takes the rows of items a grid layout produces and opens gaps between them for separators.
 * prepareLayout counts the separators, which collectionViewContentSize turns into extra width.
 * Each rectangle query shifts the items and rebuilds the separator list, and the decoration lookup
 * by index path then searches that list, so its answers depend on the latest query.
 */
#include "vynUIReusable/AppKit/Custom/TabBar/SeparatorCollectionViewGridLayout.h"

#include "AppKitQt/NSCollectionView.h"

#include <algorithm>

namespace qo {

SeparatorCollectionViewGridLayout::SeparatorCollectionViewGridLayout()
{
    registerClassForDecorationViewOfKind<CTabBarSeparatorView>(separatorID);
}

void SeparatorCollectionViewGridLayout::prepareLayout()
{
    NSCollectionViewGridLayout::prepareLayout();
    NSCollectionView* view = collectionView();
    // An empty first section has no separator, not minus one.
    numberOfSeparators_ = view && view->numberOfSections() > 0 ? std::max(0L, view->numberOfItemsInSection(0) - 1) : 0;
}

CGSize SeparatorCollectionViewGridLayout::collectionViewContentSize() const
{
    CGSize size = NSCollectionViewGridLayout::collectionViewContentSize();
    size.width += CGFloat(numberOfSeparators_) * separatorWidth_;
    return size;
}

NSCollectionViewLayoutAttributesList SeparatorCollectionViewGridLayout::layoutAttributesForElementsInRect(const CGRect& rect)
{
    separatorAttributes_.clear();
    NSCollectionViewLayoutAttributesList elements = NSCollectionViewGridLayout::layoutAttributesForElementsInRect(rect);
    // Starts at 1 because the first element stays where the grid put it and has no separator
    // before it.
    for (std::size_t i = 1; i < elements.size(); ++i) {
        if (!elements[i]) continue;
        // A copy: the grid keeps its own attributes, which the next query moves again.
        auto moved = std::make_shared<NSCollectionViewLayoutAttributes>(*elements[i]);
        CGRect frame = moved->frame();
        // With items 100 wide at 0, 100 and 200 and separators 1 wide, the second moves to 101 and
        // the third to 202. Their separators fill the gaps at 100 and 201.
        frame.origin.x += CGFloat(i) * separatorWidth_;
        moved->setFrame(frame);
        elements[i] = moved;
        // A separator is identified by the index path of the item to its right, so an element
        // without one is moved but gets no separator.
        if (!moved->indexPath()) continue;
        auto separator = NSCollectionViewLayoutAttributes::layoutAttributesForDecorationViewOfKind<
            ColoredCollectionViewLayoutAttributes>(separatorID, *moved->indexPath());
        separator->color = separatorColor_;
        separator->setFrame(CGRect(frame.minX() - separatorWidth_, frame.minY(), separatorWidth_, frame.size.height));
        separatorAttributes_.push_back(std::move(separator));
    }
    elements.insert(elements.end(), separatorAttributes_.begin(), separatorAttributes_.end());
    return elements;
}

std::shared_ptr<NSCollectionViewLayoutAttributes> SeparatorCollectionViewGridLayout::layoutAttributesForDecorationViewOfKind(
    const NSCollectionViewDecorationElementKind&, const NSIndexPath& indexPath)
{
    for (const auto& separator : separatorAttributes_)
        if (separator->indexPath() == indexPath) return separator;
    return nullptr;
}

}  // namespace qo
