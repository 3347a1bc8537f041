#pragma once
// A grid view: content views in rows and columns, laid out by constraints that the grid makes from its
// rows, columns, paddings, spacings, placements, merged cells and row alignments. Rows and columns are
// as large as their content; a baseline-aligned row lines up its cells' baselines. The grid is flipped.
//
// A null view stands for an empty cell. The grid owns its content views as subviews.

#include "AppKit/Layout/NSLayoutGuide.h"
#include "AppKitQt/NSView.h"
#include "Foundation/NSRange.h"

#include <memory>
#include <vector>

class NSGridView;
class NSGridRow;
class NSGridColumn;

// Where a view sits in its cell along one axis; `inherited` takes the row's, column's or grid's placement.
enum class NSGridCellPlacement : long {
    inherited = 0,
    none = 1,
    leading = 2,
    top = 2,
    trailing = 3,
    bottom = 3,
    center = 4,
    fill = 5,
};

enum class NSGridRowAlignment : long { inherited = 0, none = 1, firstBaseline = 2, lastBaseline = 3 };

class NSGridCell {
public:
    NSView* contentView() const { return view_; }
    // The grid takes the view; the view it had is destroyed.
    void setContentView(NSView* view);
    NSGridRow* row() const { return row_; }
    NSGridColumn* column() const { return column_; }

    NSGridCellPlacement xPlacement() const { return xPlacement_; }
    void setXPlacement(NSGridCellPlacement placement);
    NSGridCellPlacement yPlacement() const { return yPlacement_; }
    void setYPlacement(NSGridCellPlacement placement);
    NSGridRowAlignment rowAlignment() const { return rowAlignment_; }
    void setRowAlignment(NSGridRowAlignment alignment);

    NSGridCell(const NSGridCell&) = delete;
    NSGridCell& operator=(const NSGridCell&) = delete;

    // For the grid, which makes its cells and merges them.
    NSGridCell(Badge<NSGridView>, NSGridView& grid, NSGridRow& row, NSGridColumn& column, NSView* view)
        : grid_(grid), row_(&row), column_(&column), view_(view)
    {
    }
    NSGridCell* head(Badge<NSGridView>) const { return head_; }
    void setHead(Badge<NSGridView>, NSGridCell* head) { head_ = head; }

private:

    NSGridView& grid_;
    NSGridRow* row_;
    NSGridColumn* column_;
    NSView* view_ = nullptr;
    NSGridCellPlacement xPlacement_ = NSGridCellPlacement::inherited;
    NSGridCellPlacement yPlacement_ = NSGridCellPlacement::inherited;
    NSGridRowAlignment rowAlignment_ = NSGridRowAlignment::inherited;
    // The top left cell of the merged area this cell belongs to; itself when it is not merged.
    NSGridCell* head_ = this;
};

class NSGridRow {
public:
    NSGridView* gridView() const { return &grid_; }
    long numberOfCells() const;
    NSGridCell* cellAtIndex(long index) const;

    NSGridCellPlacement yPlacement() const { return yPlacement_; }
    void setYPlacement(NSGridCellPlacement placement);
    NSGridRowAlignment rowAlignment() const { return rowAlignment_; }
    void setRowAlignment(NSGridRowAlignment alignment);
    CGFloat topPadding() const { return topPadding_; }
    void setTopPadding(CGFloat padding);
    CGFloat bottomPadding() const { return bottomPadding_; }
    void setBottomPadding(CGFloat padding);
    // Merges the cells of this row in the range of columns.
    void mergeCellsInRange(NSRange range);

    NSGridRow(const NSGridRow&) = delete;
    NSGridRow& operator=(const NSGridRow&) = delete;

    // For the grid, which makes its rows and lays them out along their guides.
    NSGridRow(Badge<NSGridView>, NSGridView& grid);
    const std::shared_ptr<NSLayoutGuide>& guide(Badge<NSGridView>) const { return guide_; }

private:

    NSGridView& grid_;
    NSGridCellPlacement yPlacement_ = NSGridCellPlacement::inherited;
    NSGridRowAlignment rowAlignment_ = NSGridRowAlignment::inherited;
    CGFloat topPadding_ = 0;
    CGFloat bottomPadding_ = 0;
    std::shared_ptr<NSLayoutGuide> guide_ = std::make_shared<NSLayoutGuide>();
};

class NSGridColumn {
public:
    NSGridView* gridView() const { return &grid_; }
    long numberOfCells() const;
    NSGridCell* cellAtIndex(long index) const;

    NSGridCellPlacement xPlacement() const { return xPlacement_; }
    void setXPlacement(NSGridCellPlacement placement);
    CGFloat leadingPadding() const { return leadingPadding_; }
    void setLeadingPadding(CGFloat padding);
    CGFloat trailingPadding() const { return trailingPadding_; }
    void setTrailingPadding(CGFloat padding);
    // Merges the cells of this column in the range of rows.
    void mergeCellsInRange(NSRange range);

    NSGridColumn(const NSGridColumn&) = delete;
    NSGridColumn& operator=(const NSGridColumn&) = delete;

    // For the grid, which makes its columns and lays them out along their guides.
    NSGridColumn(Badge<NSGridView>, NSGridView& grid);
    const std::shared_ptr<NSLayoutGuide>& guide(Badge<NSGridView>) const { return guide_; }

private:

    NSGridView& grid_;
    NSGridCellPlacement xPlacement_ = NSGridCellPlacement::inherited;
    CGFloat leadingPadding_ = 0;
    CGFloat trailingPadding_ = 0;
    std::shared_ptr<NSLayoutGuide> guide_ = std::make_shared<NSLayoutGuide>();
};

class NSGridView : public NSView {
public:
    explicit NSGridView(const CGRect& frame = CGRect());
    ~NSGridView() override;

    // Grids of empty cells, or of the views given row by row; the caller owns them until they are added.
    static NSGridView* gridViewWithNumberOfColumns(long columns, long rows);
    static NSGridView* gridViewWithViews(const std::vector<std::vector<NSView*>>& rows);

    bool isFlipped() const override { return true; }

    long numberOfRows() const { return long(rows_.size()); }
    long numberOfColumns() const { return long(columns_.size()); }
    // Null for an index outside the grid.
    NSGridRow* rowAtIndex(long index) const;
    NSGridColumn* columnAtIndex(long index) const;
    NSGridCell* cellAtColumnIndex(long column, long row) const;
    NSGridCell* cellForView(const NSView* view) const;
    long indexOfRow(const NSGridRow* row) const;
    long indexOfColumn(const NSGridColumn* column) const;

    // A new last row (or column) of the views; more views than columns (rows) add empty ones.
    NSGridRow* addRowWithViews(const std::vector<NSView*>& views);
    NSGridRow* insertRowAtIndex(long index, const std::vector<NSView*>& views);
    NSGridColumn* addColumnWithViews(const std::vector<NSView*>& views);
    NSGridColumn* insertColumnAtIndex(long index, const std::vector<NSView*>& views);

    // The grid-wide placements and row alignment that rows, columns and cells inherit.
    NSGridCellPlacement xPlacement() const { return xPlacement_; }
    void setXPlacement(NSGridCellPlacement placement);
    NSGridCellPlacement yPlacement() const { return yPlacement_; }
    void setYPlacement(NSGridCellPlacement placement);
    NSGridRowAlignment rowAlignment() const { return rowAlignment_; }
    void setRowAlignment(NSGridRowAlignment alignment);
    CGFloat rowSpacing() const { return rowSpacing_; }
    void setRowSpacing(CGFloat spacing);
    CGFloat columnSpacing() const { return columnSpacing_; }
    void setColumnSpacing(CGFloat spacing);

    // The cells of the ranges become one, showing the top left cell's view; the other cells' views hide.
    // Ranges reaching outside the grid are cut to it.
    void mergeCellsInHorizontalRange(NSRange horizontal, NSRange vertical);

    // The grid's hugging is how strongly rows and columns keep to the size of their content.
    void setContentHuggingPriority(Priority priority, Orientation orientation);

    // For the cells, rows and columns: one of their settings changes, and the grid lays itself out again.
    // Callers name their badge (`Badge<NSGridRow>{}`), as `{}` would fit all three.
    template <class T>
    void change(Badge<NSGridCell>, T& setting, T value) { change(setting, value); }
    template <class T>
    void change(Badge<NSGridRow>, T& setting, T value) { change(setting, value); }
    template <class T>
    void change(Badge<NSGridColumn>, T& setting, T value) { change(setting, value); }
    // For a cell that takes another view.
    void adopt(Badge<NSGridCell>, NSView* view) { adopt(view); }
    void rebuild(Badge<NSGridCell>) { rebuild(); }

private:
    struct Area {
        long firstColumn, lastColumn, firstRow, lastRow;
    };

    void adopt(NSView* view);
    // The rows and columns of the area headed by a cell.
    Area areaOf(const NSGridCell& head) const;
    NSGridCellPlacement effectiveX(const NSGridCell& cell) const;
    NSGridCellPlacement effectiveY(const NSGridCell& cell) const;
    NSGridRowAlignment effectiveAlignment(const NSGridCell& cell) const;
    std::shared_ptr<NSLayoutGuide> spareGuide(std::size_t& used);
    template <class T>
    void change(T& setting, T value)
    {
        setting = value;
        rebuild();
    }
    // Replaces the grid's constraints with ones made from its current state.
    void rebuild();

    std::vector<std::unique_ptr<NSGridRow>> rows_;
    std::vector<std::unique_ptr<NSGridColumn>> columns_;
    // By row, then column.
    std::vector<std::vector<std::unique_ptr<NSGridCell>>> cells_;
    NSGridCellPlacement xPlacement_ = NSGridCellPlacement::leading;
    NSGridCellPlacement yPlacement_ = NSGridCellPlacement::top;
    NSGridRowAlignment rowAlignment_ = NSGridRowAlignment::none;
    CGFloat rowSpacing_ = 6;
    CGFloat columnSpacing_ = 6;
    NSLayoutConstraint::List constraints_;
    // Guides for merged areas and baseline groups, kept across rebuilds.
    std::vector<std::shared_ptr<NSLayoutGuide>> areaGuides_;
};
