#pragma once
// The items and index paths of a collection view. `items(view)` makes a holder for one call.

#include "AppKitQt/NSCollectionView.h"
#include "vynTypes/InstanceHolder.h"

#include <vector>

namespace qo {

class NSCollectionViewItems : public InstanceHolder<NSCollectionView*> {
public:
    explicit NSCollectionViewItems(NSCollectionView* view) : InstanceHolder(view) {}

    // The items reported visible whose views meet the visible rectangle, in index path order.
    virtual std::vector<NSCollectionViewItem*> visible() const;
    // Items 0 up to the section's count.
    virtual std::vector<NSIndexPath> indexPaths(long section) const;
    // Section by section, items in order.
    virtual std::vector<NSIndexPath> allIndexPaths() const;
};

inline NSCollectionViewItems items(NSCollectionView& view) { return NSCollectionViewItems(&view); }

}  // namespace qo
