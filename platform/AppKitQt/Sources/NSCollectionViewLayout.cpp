/*
 * Works out where the elements of a collection view go and tells the view when that has to be
 * worked out again. The base class keeps decoration factories by kind and passes invalidations to
 * its collection view. Each grid setter stores its value and invalidates; `prepareLayout` then
 * rebuilds the item attributes and content size in one pass from the view's width and item counts.
 * The queries only read that result, so they are current only after a prepare.
 */
#include "AppKitQt/NSCollectionViewLayout.h"

#include "AppKitQt/NSCollectionView.h"

#include <algorithm>
#include <cmath>

namespace {

// Overlap with some area: frames that only touch the rectangle are outside it.
bool overlaps(const CGRect& a, const CGRect& b)
{
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

} // namespace

NSCollectionViewLayout::~NSCollectionViewLayout() = default;

// Without a collection view there is nothing to notify, so a layout can be configured before it is
// attached.
void NSCollectionViewLayout::invalidateLayout()
{
    if (collectionView_) collectionView_->layoutInvalidated({});
}

// An empty factory removes the kind's registration; another one replaces it.
void NSCollectionViewLayout::registerClassForDecorationViewOfKind(DecorationViewFactory factory,
                                                                  const NSCollectionViewDecorationElementKind& kind)
{
    if (factory) decorations_[kind] = std::move(factory);
    else decorations_.erase(kind);
}

// The pointer leads into the map: it stays valid while other kinds are added, but not once this
// kind is erased.
const NSCollectionViewLayout::DecorationViewFactory* NSCollectionViewLayout::decorationViewFactory(
    const NSCollectionViewDecorationElementKind& kind) const
{
    auto found = decorations_.find(kind);
    return found == decorations_.end() ? nullptr : &found->second;
}

void NSCollectionViewGridLayout::setMaximumNumberOfRows(long rows) { change(maximumRows_, std::max(0L, rows)); }

void NSCollectionViewGridLayout::setMaximumNumberOfColumns(long columns) { change(maximumColumns_, std::max(0L, columns)); }

void NSCollectionViewGridLayout::setMinimumItemSize(CGSize size) { change(minimumItemSize_, size); }

void NSCollectionViewGridLayout::setMaximumItemSize(CGSize size) { change(maximumItemSize_, size); }

void NSCollectionViewGridLayout::setMinimumInteritemSpacing(CGFloat spacing) { change(interitemSpacing_, spacing); }

void NSCollectionViewGridLayout::setMinimumLineSpacing(CGFloat spacing) { change(lineSpacing_, spacing); }

void NSCollectionViewGridLayout::setMargins(NSEdgeInsets margins) { change(margins_, margins); }

void NSCollectionViewGridLayout::prepareLayout()
{
    items_.clear();
    contentSize_ = {};
    NSCollectionView* view = collectionView();
    if (!view) return;
    CGFloat width = view->bounds().size.width;
    // Remembered so that `shouldInvalidateLayoutForBoundsChange` can tell a new width from mere
    // scrolling or a new height.
    preparedWidth_ = width;
    CGFloat inner = width - margins_.left - margins_.right;
    CGFloat minimumWidth = std::max<CGFloat>(1, minimumItemSize_.width);
    CGFloat height = std::max<CGFloat>(0, minimumItemSize_.height);
    bool oneRow = maximumRows_ == 1;

    long columns = 1;
    CGFloat itemWidth = minimumWidth;
    if (!oneRow) {
        // N columns need only N - 1 gaps, hence the one spacing added to the inner width. With 320
        // inside, minimum 50 and spacing 10, floor(330 / 60) gives 5 columns, and each item widens
        // to (320 - 40) / 5 = 56. At least one column remains however narrow the view is.
        columns = std::max(1L, long(std::floor((inner + interitemSpacing_) / (minimumWidth + interitemSpacing_))));
        if (maximumColumns_ > 0) columns = std::min(columns, maximumColumns_);
        itemWidth = std::max(minimumWidth, (inner - interitemSpacing_ * CGFloat(columns - 1)) / CGFloat(columns));
        if (maximumItemSize_.width > 0) itemWidth = std::min(itemWidth, std::max(minimumWidth, maximumItemSize_.width));
    }

    long rows = 0;
    long placed = 0;  // items in the single row
    for (long section = 0; section < view->numberOfSections(); ++section) {
        long count = view->numberOfItemsInSection(section);
        for (long item = 0; item < count; ++item) {
            // In a single row `placed` runs on across sections; otherwise each section starts
            // again at column 0, below the `rows` already used.
            long column = oneRow ? placed++ : item % columns;
            long row = oneRow ? 0 : rows + item / columns;
            if (maximumRows_ > 0 && row >= maximumRows_) break;
            auto attributes = NSCollectionViewLayoutAttributes::layoutAttributesForItemWithIndexPath(
                NSIndexPath::indexPathForItem(item, section));
            attributes->setFrame(CGRect(margins_.left + CGFloat(column) * (itemWidth + interitemSpacing_),
                                        margins_.top + CGFloat(row) * (height + lineSpacing_), itemWidth, height));
            items_.push_back(std::move(attributes));
        }
        // Rounds up: 7 items in 3 columns take 3 rows. An empty section takes none.
        if (!oneRow && count > 0) rows += (count + columns - 1) / columns;
    }
    if (oneRow && placed > 0) rows = 1;
    // `rows` also counts rows whose items were cut off by the limit, so it is capped before the
    // height is computed.
    if (maximumRows_ > 0) rows = std::min(rows, maximumRows_);

    long usedColumns = oneRow ? placed : columns;
    CGFloat contentWidth = margins_.left + margins_.right +
                           (usedColumns > 0 ? CGFloat(usedColumns) * itemWidth + CGFloat(usedColumns - 1) * interitemSpacing_ : 0);
    CGFloat contentHeight =
        margins_.top + margins_.bottom + (rows > 0 ? CGFloat(rows) * height + CGFloat(rows - 1) * lineSpacing_ : 0);
    // A single row reports its true width, while several rows report at least the view's width.
    contentSize_ = {oneRow ? contentWidth : std::max(width, contentWidth), contentHeight};
}

bool NSCollectionViewGridLayout::shouldInvalidateLayoutForBoundsChange(const CGRect& newBounds)
{
    return newBounds.size.width != preparedWidth_;
}

NSCollectionViewLayoutAttributesList NSCollectionViewGridLayout::layoutAttributesForElementsInRect(const CGRect& rect)
{
    // The returned list shares the attribute objects in `items_`, so a change to one shows in
    // later queries until the next prepare.
    NSCollectionViewLayoutAttributesList found;
    for (const auto& attributes : items_)
        if (overlaps(attributes->frame(), rect)) found.push_back(attributes);
    return found;
}

std::shared_ptr<NSCollectionViewLayoutAttributes> NSCollectionViewGridLayout::layoutAttributesForItemAtIndexPath(
    const NSIndexPath& indexPath)
{
    // A linear search; null for an item beyond the row limit.
    for (const auto& attributes : items_)
        if (attributes->indexPath() == indexPath) return attributes;
    return nullptr;
}
