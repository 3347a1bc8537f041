/*
 * Lists a collection view's items and index paths in a stable order. The view is asked afresh on
 * each call and nothing is cached, so results describe the view at that moment.
 */
#include "vynUIExtensions/AppKit/Collections/NSCollectionView+Items.h"

#include <algorithm>
#include <utility>

namespace qo {

// The view's own list is narrowed twice, by paths that have no item and by frames outside the
// visible rectangle. Paths are kept beside the items only for sorting.
std::vector<NSCollectionViewItem*> NSCollectionViewItems::visible() const
{
    NSCollectionView& view = *instance();
    CGRect visibleRect = view.visibleRect();
    std::vector<std::pair<NSIndexPath, NSCollectionViewItem*>> kept;
    for (const NSIndexPath& path : view.indexPathsForVisibleItems()) {
        NSCollectionViewItem* item = view.itemAtIndexPath(path);
        if (!item) continue;
        if (item->view()->frame().intersects(visibleRect)) kept.emplace_back(path, item);
    }
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<NSCollectionViewItem*> result;
    for (const auto& [path, item] : kept) result.push_back(item);
    return result;
}

// A section with 3 items gives items 0, 1 and 2; an empty one gives an empty list.
std::vector<NSIndexPath> NSCollectionViewItems::indexPaths(long section) const
{
    std::vector<NSIndexPath> paths;
    long count = instance()->numberOfItemsInSection(section);
    for (long item = 0; item < count; ++item) paths.push_back(NSIndexPath::indexPathForItem(item, section));
    return paths;
}

std::vector<NSIndexPath> NSCollectionViewItems::allIndexPaths() const
{
    std::vector<NSIndexPath> paths;
    long sections = instance()->numberOfSections();
    for (long section = 0; section < sections; ++section) {
        // Goes through the virtual `indexPaths`, so an override of it also shapes this list.
        std::vector<NSIndexPath> inSection = indexPaths(section);
        paths.insert(paths.end(), inSection.begin(), inSection.end());
    }
    return paths;
}

}  // namespace qo
