/*
 * Lays out views in rows and columns by means of layout constraints. Each row and column owns a
 * layout guide, and cells_ holds one cell for each pairing, indexed by row and then column in step
 * with rows_ and columns_. Inserting, merging or replacing content updates these tables and then
 * calls rebuild, which discards the grid's constraints and makes them all anew. Placement and
 * alignment are looked up from the cell, then its row or column, then the grid.
 */
#include "AppKitQt/NSGridView.h"


#include <algorithm>

namespace {

using Priority = NSLayoutConstraint::Priority;
using List = NSLayoutConstraint::List;

// Keeps a size down to its content, without ever being required.
Priority pullPriority(Priority hugging) { return Priority(std::clamp(hugging.rawValue, 1.0f, 999.0f)); }

// Lets a size grow with its content but shrink to nothing otherwise: the size must be at least 0,
// and a weaker constraint pulls it towards 0. The priority must stay below required, or the row or
// column could not open up for its views.
void pull(List& out, const NSLayoutDimension& size, Priority priority)
{
    out.push_back(size.constraintGreaterThanOrEqualToConstant(0));
    auto tight = size.constraintEqualToConstant(0);
    tight->setPriority(priority);
    out.push_back(tight);
}

// One axis of a view (`start`, `end`, `centre`) placed in a stretch of the grid.
template <class Anchor>
void place(List& out, NSGridCellPlacement placement, Anchor start, Anchor end, Anchor centre, Anchor areaStart,
           Anchor areaEnd, Anchor areaCentre)
{
    // Each placement fixes at most what it names and keeps the rest within the area through
    // inequalities, so an item smaller than its area keeps its own size unless it is to fill it.
    switch (placement) {
    case NSGridCellPlacement::fill:
        out.push_back(start.constraintEqualToAnchor(areaStart));
        out.push_back(end.constraintEqualToAnchor(areaEnd));
        return;
    case NSGridCellPlacement::leading:
        out.push_back(start.constraintEqualToAnchor(areaStart));
        out.push_back(end.constraintLessThanOrEqualToAnchor(areaEnd));
        return;
    case NSGridCellPlacement::trailing:
        out.push_back(end.constraintEqualToAnchor(areaEnd));
        out.push_back(start.constraintGreaterThanOrEqualToAnchor(areaStart));
        return;
    case NSGridCellPlacement::center:
        out.push_back(centre.constraintEqualToAnchor(areaCentre));
        // With the centres equal, keeping the start inside keeps the end inside as well, so one
        // bound is enough.
        out.push_back(start.constraintGreaterThanOrEqualToAnchor(areaStart));
        return;
    case NSGridCellPlacement::none:
    case NSGridCellPlacement::inherited:
        // The item may sit anywhere inside the area; its position has to come from other
        // constraints.
        out.push_back(start.constraintGreaterThanOrEqualToAnchor(areaStart));
        out.push_back(end.constraintLessThanOrEqualToAnchor(areaEnd));
        return;
    }
}

// Views and layout guides both serve as LayoutItem, so the same code places a view in a column or
// a merged area.
void placeX(List& out, NSGridCellPlacement placement, LayoutItem& item, LayoutItem& area)
{
    place(out, placement, item.leadingAnchor(), item.trailingAnchor(), item.centerXAnchor(), area.leadingAnchor(),
          area.trailingAnchor(), area.centerXAnchor());
}

void placeY(List& out, NSGridCellPlacement placement, LayoutItem& item, LayoutItem& area)
{
    place(out, placement, item.topAnchor(), item.bottomAnchor(), item.centerYAnchor(), area.topAnchor(),
          area.bottomAnchor(), area.centerYAnchor());
}

bool isBaseline(NSGridRowAlignment alignment)
{
    return alignment == NSGridRowAlignment::firstBaseline || alignment == NSGridRowAlignment::lastBaseline;
}

} // namespace

void NSGridCell::setContentView(NSView* view)
{
    // Setting the same view again skips the rebuild.
    if (view == view_) return;
    NSView* old = view_;
    view_ = view;
    grid_.adopt({}, view);
    // The old view is taken out only while it is still the grid's child; if it has moved to
    // another parent, it is left there.
    if (old && old->superview() == &grid_) old->removeFromSuperview();
    grid_.rebuild({});
}

// The setters of cells, rows and columns hand their field and the new value to the grid's change
// instead of assigning the field themselves.
void NSGridCell::setXPlacement(NSGridCellPlacement placement) { grid_.change(Badge<NSGridCell>{}, xPlacement_, placement); }

void NSGridCell::setYPlacement(NSGridCellPlacement placement) { grid_.change(Badge<NSGridCell>{}, yPlacement_, placement); }

void NSGridCell::setRowAlignment(NSGridRowAlignment alignment) { grid_.change(Badge<NSGridCell>{}, rowAlignment_, alignment); }

NSGridRow::NSGridRow(Badge<NSGridView>, NSGridView& grid) : grid_(grid) { guide_->setIdentifier("NSGridRow"); }

long NSGridRow::numberOfCells() const { return grid_.numberOfColumns(); }

// The column comes first in cellAtColumnIndex, so a row passes the given index first and its own
// position second. If the row is not in the grid, its position is -1 and the result is null.
NSGridCell* NSGridRow::cellAtIndex(long index) const { return grid_.cellAtColumnIndex(index, grid_.indexOfRow(this)); }

void NSGridRow::setYPlacement(NSGridCellPlacement placement) { grid_.change(Badge<NSGridRow>{}, yPlacement_, placement); }

void NSGridRow::setRowAlignment(NSGridRowAlignment alignment) { grid_.change(Badge<NSGridRow>{}, rowAlignment_, alignment); }

void NSGridRow::setTopPadding(CGFloat padding) { grid_.change(Badge<NSGridRow>{}, topPadding_, padding); }

void NSGridRow::setBottomPadding(CGFloat padding) { grid_.change(Badge<NSGridRow>{}, bottomPadding_, padding); }

void NSGridRow::mergeCellsInRange(NSRange range)
{
    // The row's own position with a length of 1 limits the merge to this row.
    grid_.mergeCellsInHorizontalRange(range, NSMakeRange(grid_.indexOfRow(this), 1));
}

NSGridColumn::NSGridColumn(Badge<NSGridView>, NSGridView& grid) : grid_(grid) { guide_->setIdentifier("NSGridColumn"); }

long NSGridColumn::numberOfCells() const { return grid_.numberOfRows(); }

NSGridCell* NSGridColumn::cellAtIndex(long index) const
{
    return grid_.cellAtColumnIndex(grid_.indexOfColumn(this), index);
}

void NSGridColumn::setXPlacement(NSGridCellPlacement placement) { grid_.change(Badge<NSGridColumn>{}, xPlacement_, placement); }

void NSGridColumn::setLeadingPadding(CGFloat padding) { grid_.change(Badge<NSGridColumn>{}, leadingPadding_, padding); }

void NSGridColumn::setTrailingPadding(CGFloat padding) { grid_.change(Badge<NSGridColumn>{}, trailingPadding_, padding); }

void NSGridColumn::mergeCellsInRange(NSRange range)
{
    grid_.mergeCellsInHorizontalRange(NSMakeRange(grid_.indexOfColumn(this), 1), range);
}

NSGridView::NSGridView(const CGRect& frame) : NSView(frame) {}

NSGridView::~NSGridView() = default;

NSGridView* NSGridView::gridViewWithNumberOfColumns(long columns, long rows)
{
    auto* grid = new NSGridView;
    // The rows come first, without cells; each column added afterwards puts one empty cell into
    // every row. Both loops rebuild the layout at each step.
    for (long i = 0; i < rows; ++i) grid->addRowWithViews({});
    while (grid->numberOfColumns() < columns) grid->addColumnWithViews({});
    return grid;
}

NSGridView* NSGridView::gridViewWithViews(const std::vector<std::vector<NSView*>>& rows)
{
    auto* grid = new NSGridView;
    // Rows may differ in length. With rows of two and three views the second row adds a third
    // column, which gives the first row an empty third cell.
    for (const auto& row : rows) grid->addRowWithViews(row);
    return grid;
}

NSGridRow* NSGridView::rowAtIndex(long index) const
{
    return index >= 0 && index < numberOfRows() ? rows_[std::size_t(index)].get() : nullptr;
}

NSGridColumn* NSGridView::columnAtIndex(long index) const
{
    return index >= 0 && index < numberOfColumns() ? columns_[std::size_t(index)].get() : nullptr;
}

NSGridCell* NSGridView::cellAtColumnIndex(long column, long row) const
{
    // Checks both indices, so a negative or too large one gives null instead of reaching into
    // cells_.
    if (!rowAtIndex(row) || !columnAtIndex(column)) return nullptr;
    return cells_[std::size_t(row)][std::size_t(column)].get();
}

NSGridCell* NSGridView::cellForView(const NSView* view) const
{
    // Empty cells have a null content view, so without this test a null argument would match the
    // first of them.
    if (!view) return nullptr;
    for (const auto& row : cells_)
        for (const auto& cell : row)
            if (cell->contentView() == view) return cell.get();
    return nullptr;
}

long NSGridView::indexOfRow(const NSGridRow* row) const
{
    // Compares addresses, and gives -1 for a row that is not in this grid.
    auto found = std::find_if(rows_.begin(), rows_.end(), [row](const auto& r) { return r.get() == row; });
    return found == rows_.end() ? -1 : long(found - rows_.begin());
}

long NSGridView::indexOfColumn(const NSGridColumn* column) const
{
    auto found = std::find_if(columns_.begin(), columns_.end(), [column](const auto& c) { return c.get() == column; });
    return found == columns_.end() ? -1 : long(found - columns_.begin());
}

void NSGridView::adopt(NSView* view)
{
    // Empty cells pass null here, which is simply ignored.
    if (!view) return;
    // Constraints derived from the view's frame would compete with those the grid makes.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    if (view->superview() != this) addSubview(view);
}

NSGridRow* NSGridView::addRowWithViews(const std::vector<NSView*>& views)
{
    return insertRowAtIndex(numberOfRows(), views);
}

NSGridRow* NSGridView::insertRowAtIndex(long index, const std::vector<NSView*>& views)
{
    // An index out of range is moved to the nearest end, so -1 inserts at the top and a large one
    // appends. Columns are then added until every given view has one; adding them with no views
    // cannot ask for rows in turn, so the two insert methods do not call each other endlessly.
    index = std::clamp(index, 0L, numberOfRows());
    while (numberOfColumns() < long(views.size())) addColumnWithViews({});
    // This refers to an element of rows_ itself, so nothing below may add or remove rows before
    // the return.
    auto& row = *rows_.insert(rows_.begin() + index, std::unique_ptr<NSGridRow>(new NSGridRow({}, *this)));
    addLayoutGuide(row->guide({}));
    std::vector<std::unique_ptr<NSGridCell>> cells;
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        // Columns beyond the given views get an empty cell, which keeps each row of cells_ as long
        // as columns_.
        NSView* view = column < views.size() ? views[column] : nullptr;
        cells.push_back(std::unique_ptr<NSGridCell>(new NSGridCell({}, *this, *row, *columns_[column], view)));
        adopt(view);
    }
    // The cells go in at the same index as the row, and before rebuild, which reads both tables
    // side by side.
    cells_.insert(cells_.begin() + index, std::move(cells));
    rebuild();
    return row.get();
}

NSGridColumn* NSGridView::addColumnWithViews(const std::vector<NSView*>& views)
{
    return insertColumnAtIndex(numberOfColumns(), views);
}

NSGridColumn* NSGridView::insertColumnAtIndex(long index, const std::vector<NSView*>& views)
{
    // Mirrors the row insertion: the index is clamped, and rows are added until every given view
    // has one.
    index = std::clamp(index, 0L, numberOfColumns());
    while (numberOfRows() < long(views.size())) addRowWithViews({});
    auto& column =
        *columns_.insert(columns_.begin() + index, std::unique_ptr<NSGridColumn>(new NSGridColumn({}, *this)));
    addLayoutGuide(column->guide({}));
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        NSView* view = row < views.size() ? views[row] : nullptr;
        // Each row gets its new cell at the column's own index, so the cells to its right move
        // along with their columns.
        cells_[row].insert(cells_[row].begin() + index,
                           std::unique_ptr<NSGridCell>(new NSGridCell({}, *this, *rows_[row], *column, view)));
        adopt(view);
    }
    rebuild();
    return column.get();
}

void NSGridView::setXPlacement(NSGridCellPlacement placement) { change(xPlacement_, placement); }

void NSGridView::setYPlacement(NSGridCellPlacement placement) { change(yPlacement_, placement); }

void NSGridView::setRowAlignment(NSGridRowAlignment alignment) { change(rowAlignment_, alignment); }

void NSGridView::setRowSpacing(CGFloat spacing) { change(rowSpacing_, spacing); }

void NSGridView::setColumnSpacing(CGFloat spacing) { change(columnSpacing_, spacing); }

void NSGridView::setContentHuggingPriority(Priority priority, Orientation orientation)
{
    NSView::setContentHuggingPriority(priority, orientation);
    // The hugging priority sets how strongly rows and columns shrink, and that is built into the
    // constraints, so they have to be made again.
    rebuild();
}

void NSGridView::mergeCellsInHorizontalRange(NSRange horizontal, NSRange vertical)
{
    // Both ranges are cut to the grid, and the last indices are inclusive. With three columns,
    // location 1 and length 5 give columns 1 to min(3, 6) - 1 = 2.
    long firstColumn = std::max<long>(0, horizontal.location);
    long lastColumn = std::min<long>(numberOfColumns(), NSMaxRange(horizontal)) - 1;
    long firstRow = std::max<long>(0, vertical.location);
    long lastRow = std::min<long>(numberOfRows(), NSMaxRange(vertical)) - 1;
    // Empty ranges and ranges wholly outside the grid leave everything as it is. Location 1 with
    // length 0 gives last column 0, which is before the first.
    if (firstColumn > lastColumn || firstRow > lastRow) return;
    // The top left cell becomes the head of every cell in the range, itself included; its content
    // is what the merged area shows.
    NSGridCell* head = cells_[std::size_t(firstRow)][std::size_t(firstColumn)].get();
    for (long row = firstRow; row <= lastRow; ++row)
        for (long column = firstColumn; column <= lastColumn; ++column)
            cells_[std::size_t(row)][std::size_t(column)]->setHead({}, head);
    rebuild();
}

// Finds the extent of a merged area by walking right along the head's row and down along its
// column while the cells name it as their head. That suffices because merges are rectangles. A
// head at column 1, row 0 of a two by two merge gives columns 1 to 2 and rows 0 to 1; a cell on
// its own gives just itself.
NSGridView::Area NSGridView::areaOf(const NSGridCell& head) const
{
    long row = indexOfRow(head.row()), column = indexOfColumn(head.column());
    Area area{column, column, row, row};
    while (area.lastColumn + 1 < numberOfColumns() &&
           cells_[std::size_t(row)][std::size_t(area.lastColumn + 1)]->head({}) == &head)
        ++area.lastColumn;
    while (area.lastRow + 1 < numberOfRows() &&
           cells_[std::size_t(area.lastRow + 1)][std::size_t(column)]->head({}) == &head)
        ++area.lastRow;
    return area;
}

// The cell's own placement wins, then its column's, then the grid's; if all of them inherit, the
// view sits at the leading edge.
NSGridCellPlacement NSGridView::effectiveX(const NSGridCell& cell) const
{
    if (cell.xPlacement() != NSGridCellPlacement::inherited) return cell.xPlacement();
    if (cell.column()->xPlacement() != NSGridCellPlacement::inherited) return cell.column()->xPlacement();
    return xPlacement_ == NSGridCellPlacement::inherited ? NSGridCellPlacement::leading : xPlacement_;
}

// Same order as for x, but through the row, ending at the top.
NSGridCellPlacement NSGridView::effectiveY(const NSGridCell& cell) const
{
    if (cell.yPlacement() != NSGridCellPlacement::inherited) return cell.yPlacement();
    if (cell.row()->yPlacement() != NSGridCellPlacement::inherited) return cell.row()->yPlacement();
    return yPlacement_ == NSGridCellPlacement::inherited ? NSGridCellPlacement::top : yPlacement_;
}

// Ends at none, which leaves vertical placement to effectiveY.
NSGridRowAlignment NSGridView::effectiveAlignment(const NSGridCell& cell) const
{
    if (cell.rowAlignment() != NSGridRowAlignment::inherited) return cell.rowAlignment();
    if (cell.row()->rowAlignment() != NSGridRowAlignment::inherited) return cell.row()->rowAlignment();
    return rowAlignment_ == NSGridRowAlignment::inherited ? NSGridRowAlignment::none : rowAlignment_;
}

// Hands out the next guide of a pool kept between rebuilds, making a new one when the pool runs
// out. The caller's counter says how many are in use: with two in the pool and used at 2, a third
// is created and used becomes 3.
std::shared_ptr<NSLayoutGuide> NSGridView::spareGuide(std::size_t& used)
{
    if (used == areaGuides_.size()) {
        areaGuides_.push_back(std::make_shared<NSLayoutGuide>());
        areaGuides_.back()->setIdentifier("NSGridArea");
        addLayoutGuide(areaGuides_.back());
    }
    return areaGuides_[used++];
}

void NSGridView::rebuild()
{
    // The old constraints are deactivated before the list that names them is cleared; otherwise
    // they would go on acting beside the new ones.
    NSLayoutConstraint::deactivateConstraints(constraints_);
    constraints_.clear();
    if (rows_.empty() || columns_.empty()) return;
    List& out = constraints_;
    // The clamp keeps the pull between 1 and 999, so a hugging priority of 1000 pulls at 999 and
    // content can still widen a column.
    Priority widthPull = pullPriority(contentHuggingPriorityForOrientation(Orientation::horizontal));
    Priority heightPull = pullPriority(contentHuggingPriorityForOrientation(Orientation::vertical));

    // Columns run from the leading edge, rows from the top, each as small as its content allows.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        NSGridColumn& column = *columns_[i];
        NSLayoutGuide& guide = *column.guide({});
        // A column's guide spans the full height of the grid; its horizontal position comes from
        // the chain of columns.
        out.push_back(guide.topAnchor().constraintEqualToAnchor(topAnchor()));
        out.push_back(guide.heightAnchor().constraintEqualToAnchor(heightAnchor()));
        if (i == 0) {
            out.push_back(guide.leadingAnchor().constraintEqualToAnchor(leadingAnchor(), column.leadingPadding()));
        } else {
            const NSGridColumn& previous = *columns_[i - 1];
            // Between neighbours both paddings and the spacing add up: trailing padding 4, spacing
            // 6 and leading padding 2 put the next column 12 further on. The first column has just
            // its own leading padding.
            CGFloat gap = previous.trailingPadding() + columnSpacing_ + column.leadingPadding();
            out.push_back(guide.leadingAnchor().constraintEqualToAnchor(previous.guide({})->trailingAnchor(), gap));
        }
        pull(out, guide.widthAnchor(), widthPull);
    }
    const NSGridColumn& lastColumn = *columns_.back();
    // Closes the chain, so the grid's width is the sum of its columns, gaps and outer paddings.
    out.push_back(
        trailingAnchor().constraintEqualToAnchor(lastColumn.guide({})->trailingAnchor(), lastColumn.trailingPadding()));

    // The rows repeat the scheme downwards: full width, chained from top to bottom, with the last
    // row fixing the grid's height.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        NSGridRow& row = *rows_[i];
        NSLayoutGuide& guide = *row.guide({});
        out.push_back(guide.leadingAnchor().constraintEqualToAnchor(leadingAnchor()));
        out.push_back(guide.widthAnchor().constraintEqualToAnchor(widthAnchor()));
        if (i == 0) {
            out.push_back(guide.topAnchor().constraintEqualToAnchor(topAnchor(), row.topPadding()));
        } else {
            const NSGridRow& previous = *rows_[i - 1];
            CGFloat gap = previous.bottomPadding() + rowSpacing_ + row.topPadding();
            out.push_back(guide.topAnchor().constraintEqualToAnchor(previous.guide({})->bottomAnchor(), gap));
        }
        pull(out, guide.heightAnchor(), heightPull);
    }
    const NSGridRow& lastRow = *rows_.back();
    out.push_back(bottomAnchor().constraintEqualToAnchor(lastRow.guide({})->bottomAnchor(), lastRow.bottomPadding()));

    std::size_t guidesUsed = 0;
    // Per row, the views aligned on first and on last baselines.
    std::vector<std::vector<NSView*>> firstBaselines(rows_.size()), lastBaselines(rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            // Cells without a view need no constraints; the row and column guides already keep
            // their place.
            NSGridCell& cell = *cells_[r][c];
            NSView* view = cell.contentView();
            if (!view) continue;
            NSGridCell& head = *cell.head({});
            LayoutItem* area = nullptr;
            Area span = areaOf(head);
            bool merged = span.firstColumn != span.lastColumn || span.firstRow != span.lastRow;
            // One guide is made for each merged area, when the loop reaches its head. It runs from
            // the first to the last row and column, so the gaps between them belong to the area
            // too.
            if (merged && &head == &cell) {
                auto guide = spareGuide(guidesUsed);
                const NSGridColumn& first = *columns_[std::size_t(span.firstColumn)];
                const NSGridColumn& last = *columns_[std::size_t(span.lastColumn)];
                const NSGridRow& top = *rows_[std::size_t(span.firstRow)];
                const NSGridRow& bottom = *rows_[std::size_t(span.lastRow)];
                out.push_back(guide->leadingAnchor().constraintEqualToAnchor(first.guide({})->leadingAnchor()));
                out.push_back(guide->trailingAnchor().constraintEqualToAnchor(last.guide({})->trailingAnchor()));
                out.push_back(guide->topAnchor().constraintEqualToAnchor(top.guide({})->topAnchor()));
                out.push_back(guide->bottomAnchor().constraintEqualToAnchor(bottom.guide({})->bottomAnchor()));
                area = guide.get();
            }
            if (&head != &cell) {
                // Covered by a merged cell: out of sight, pinned so that it is not left loose.
                view->setHidden(true);
                // The head's guides serve as the anchor here, since a covered cell has no area
                // guide.
                out.push_back(view->leadingAnchor().constraintEqualToAnchor(head.column()->guide({})->leadingAnchor()));
                out.push_back(view->topAnchor().constraintEqualToAnchor(head.row()->guide({})->topAnchor()));
                continue;
            }
            // Horizontal placement is settled here for baseline cells too, as baselines concern
            // the vertical axis alone. The area is the merged one if there is one, else the cell's
            // column.
            placeX(out, effectiveX(cell), *view, area ? *area : static_cast<LayoutItem&>(*cell.column()->guide({})));
            NSGridRowAlignment alignment = effectiveAlignment(cell);
            // A cell spanning several rows has no single row to share a baseline with, so it falls
            // back to vertical placement. One merged across columns within a row still joins the
            // group.
            if (span.firstRow == span.lastRow && isBaseline(alignment)) {
                auto& group = alignment == NSGridRowAlignment::firstBaseline ? firstBaselines : lastBaselines;
                group[r].push_back(view);
                continue;
            }
            placeY(out, effectiveY(cell), *view, area ? *area : static_cast<LayoutItem&>(*cell.row()->guide({})));
        }
    }

    // The views of a baseline group share their baseline; the group as a whole is placed in its row.
    auto alignGroup = [&](std::size_t r, const std::vector<NSView*>& views, bool first) {
        // Returning before spareGuide keeps empty groups from taking a guide.
        if (views.empty()) return;
        auto guide = spareGuide(guidesUsed);
        out.push_back(guide->leadingAnchor().constraintEqualToAnchor(leadingAnchor()));
        out.push_back(guide->widthAnchor().constraintEqualToAnchor(widthAnchor()));
        for (NSView* view : views) {
            // The guide encloses every view of the group, so that placing the guide places them
            // all.
            out.push_back(view->topAnchor().constraintGreaterThanOrEqualToAnchor(guide->topAnchor()));
            out.push_back(view->bottomAnchor().constraintLessThanOrEqualToAnchor(guide->bottomAnchor()));
            // The first view is the reference the others are tied to, so it needs no constraint
            // with itself.
            if (view == views.front()) continue;
            if (first) out.push_back(view->firstBaselineAnchor().constraintEqualToAnchor(views.front()->firstBaselineAnchor()));
            else out.push_back(view->lastBaselineAnchor().constraintEqualToAnchor(views.front()->lastBaselineAnchor()));
        }
        const NSGridRow& row = *rows_[r];
        // The group moves as one, so the placement comes from the row and then the grid; a
        // placement set on a single cell has no effect here.
        NSGridCellPlacement placement = row.yPlacement();
        if (placement == NSGridCellPlacement::inherited) placement = yPlacement_;
        if (placement == NSGridCellPlacement::inherited) placement = NSGridCellPlacement::top;
        placeY(out, placement, *guide, *row.guide({}));
    };
    // A row may have both kinds of group; each gets a guide of its own and is placed separately.
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        alignGroup(r, firstBaselines[r], true);
        alignGroup(r, lastBaselines[r], false);
    }

    // Guides left over from an earlier state go.
    while (areaGuides_.size() > guidesUsed) {
        // Guides are handed out from the front of the pool, so the unused ones are at its end. The
        // constraints that referred to them were deactivated at the start.
        removeLayoutGuide(areaGuides_.back());
        areaGuides_.pop_back();
    }
    // Activation comes last, when the list is complete and every guide it mentions has been added
    // to the view.
    NSLayoutConstraint::activateConstraints(constraints_);
}
