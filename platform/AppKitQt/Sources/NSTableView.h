#pragma once
// A view-based table: the flipped document view of a scroll view's clip view. Only the rows in the visible
// rectangle have views; their row views and cell views come from the delegate, and views that scroll out
// wait, by identifier, for `makeViewWithIdentifier` to hand them out again. Row origins are a running sum of
// the row heights, searched by bisection; with automatic heights a row is measured from its cells' constraints
// when it first comes into view. Hidden rows are 0 high and never selected by the user. Animation options are
// accepted and the change happens at once.

#include "AppKit/NSColor.h"
#include "AppKit/NSUserInterfaceItemIdentifier.h"
#include "AppKitQt/NSTableCellView.h"
#include "AppKitQt/NSTableColumn.h"
#include "AppKitQt/NSTableHeaderView.h"
#include "AppKitQt/NSTableRowView.h"
#include "AppKitQt/NSView.h"
#include "Foundation/NSIndexSet.h"
#include "Foundation/NSNotificationCenter.h"
#include "Foundation/NSRange.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class NSTableView;
class NSTextField;

inline const NSNotificationName NSTableViewSelectionDidChangeNotification = "NSTableViewSelectionDidChangeNotification";
inline const NSNotificationName NSTableViewColumnDidResizeNotification = "NSTableViewColumnDidResizeNotification";

class NSTableViewDataSource {
public:
    virtual ~NSTableViewDataSource() = default;
    virtual long numberOfRowsInTableView(NSTableView&) { return 0; }
    // The value a cell shows when the delegate gives no view for it; null shows nothing.
    virtual Any objectValueForTableColumn(NSTableView&, NSTableColumn*, long) { return {}; }
    // The text an edited cell ends with.
    virtual void setObjectValueForTableColumn(NSTableView&, const Any&, NSTableColumn*, long) {}
};

class NSTableViewDelegate {
public:
    virtual ~NSTableViewDelegate() = default;
    // Usually a view from `makeViewWithIdentifier`; null shows the data source's value, if any, as text.
    virtual NSView* viewForTableColumn(NSTableView&, NSTableColumn*, long) { return nullptr; }
    // Null gives a plain row view.
    virtual NSTableRowView* rowViewForRow(NSTableView&, long) { return nullptr; }
    virtual void didAddRowView(NSTableView&, NSTableRowView&, long) {}
    // The row is -1 when the row went away.
    virtual void didRemoveRowView(NSTableView&, NSTableRowView&, long) {}
    // None gives the table's row height, or the measured one with automatic heights.
    virtual std::optional<CGFloat> heightOfRow(NSTableView&, long) { return std::nullopt; }
    virtual bool selectionShouldChangeInTableView(NSTableView&) { return true; }
    // Asked for each row a click or key would add, unless the proposed-selection question is answered.
    virtual bool shouldSelectRow(NSTableView&, long) { return true; }
    // The selection to take instead of one proposed by a click or key; none asks `shouldSelectRow`.
    virtual std::optional<NSIndexSet> selectionIndexesForProposedSelection(NSTableView&, const NSIndexSet&)
    {
        return std::nullopt;
    }
    // For cells shown from the data source's value, in editable columns.
    virtual bool shouldEditTableColumn(NSTableView&, NSTableColumn*, long) { return true; }
    // After every change of the selection, also those made in code.
    virtual void tableViewSelectionDidChange(const NSNotification&) {}
};

class NSTableView : public NSView {
public:
    struct GridLineStyle {
        static constexpr unsigned none = 0;
        static constexpr unsigned solidVerticalGridLineMask = 1;
        static constexpr unsigned solidHorizontalGridLineMask = 2;
        static constexpr unsigned dashedHorizontalGridLineMask = 8;
    };
    struct AnimationOptions {
        static constexpr unsigned effectNone = 0;
        static constexpr unsigned effectFade = 0x1;
        static constexpr unsigned effectGap = 0x2;
        static constexpr unsigned slideUp = 0x10;
        static constexpr unsigned slideDown = 0x20;
        static constexpr unsigned slideLeft = 0x30;
        static constexpr unsigned slideRight = 0x40;
    };
    enum class Style : long { automatic = 0, fullWidth = 1, inset = 2, sourceList = 3, plain = 4 };
    enum class ColumnAutoresizingStyle : long {
        none = 0,
        uniform = 1,
        sequential = 2,
        reverseSequential = 3,
        lastColumnOnly = 4,
        firstColumnOnly = 5,
    };
    using SelectionHighlightStyle = NSTableRowView::SelectionHighlightStyle;

    explicit NSTableView(const CGRect& frame = CGRect());
    ~NSTableView() override;

    bool isFlipped() const override { return true; }
    bool acceptsFirstResponder() const override { return true; }

    // Held weakly. Setting one reloads.
    NSTableViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(NSTableViewDataSource* dataSource);
    NSTableViewDelegate* delegate() const { return delegate_; }
    void setDelegate(NSTableViewDelegate* delegate);

    // Columns, in display order; a column belongs to one table.
    void addTableColumn(std::shared_ptr<NSTableColumn> column);
    void removeTableColumn(const std::shared_ptr<NSTableColumn>& column);
    void moveColumn(long from, long to);
    const std::vector<std::shared_ptr<NSTableColumn>>& tableColumns() const { return columns_; }
    long numberOfColumns() const { return long(columns_.size()); }
    long columnWithIdentifier(const NSUserInterfaceItemIdentifier& identifier) const;
    NSTableColumn* tableColumnWithIdentifier(const NSUserInterfaceItemIdentifier& identifier) const;

    // Rows as of the last reload or update.
    long numberOfRows() const;
    // The row's full-width rectangle, its intercell spacing included; empty outside the rows.
    CGRect rectOfRow(long row) const;
    // The column's full-height rectangle; empty for a hidden column or outside the columns.
    CGRect rectOfColumn(long column) const;
    // Where the cell view of a column sits in a row, in the table's coordinates.
    CGRect frameOfCellAtColumn(long column, long row) const;
    // -1 outside the rows or columns.
    long rowAtPoint(const CGPoint& point) const;
    long columnAtPoint(const CGPoint& point) const;
    NSRange rowsInRect(const CGRect& rect) const;

    // Asks the data source and the delegate anew; selected rows past the end are dropped.
    virtual void reloadData();
    // Makes the views of those rows and columns again.
    void reloadDataForRowIndexes(const NSIndexSet& rows, const NSIndexSet& columns);
    void noteNumberOfRowsChanged();
    void noteHeightOfRowsWithIndexesChanged(const NSIndexSet& rows);
    // Changes between the two take effect together at the outermost end.
    virtual void beginUpdates();
    virtual void endUpdates();
    // The rows after them move; the selection moves with its rows.
    void insertRowsAtIndexes(const NSIndexSet& rows, unsigned animationOptions);
    void removeRowsAtIndexes(const NSIndexSet& rows, unsigned animationOptions);
    void moveRowAtIndex(long from, long to);
    // Hidden rows are 0 high; the user cannot select them.
    virtual void hideRowsAtIndexes(const NSIndexSet& rows, unsigned animationOptions);
    virtual void unhideRowsAtIndexes(const NSIndexSet& rows, unsigned animationOptions);
    const NSIndexSet& hiddenRowIndexes() const { return hidden_; }

    // A view waiting for reuse under the identifier, or null. The owner is not used.
    NSView* makeViewWithIdentifier(const NSUserInterfaceItemIdentifier& identifier, const void* owner);
    // The row view of a shown row; one for a row that is not shown is made only when asked to.
    NSTableRowView* rowViewAtRow(long row, bool makeIfNecessary);
    NSView* viewAtColumn(long column, long row, bool makeIfNecessary);
    // The row or column of a view shown in the table (or one inside it), else -1.
    long rowForView(const NSView* view) const;
    long columnForView(const NSView* view) const;
    // The row views that exist, in row order.
    void enumerateAvailableRowViewsUsingBlock(const std::function<void(NSTableRowView&, long row)>& block);

    const NSIndexSet& selectedRowIndexes() const { return selection_; }
    // The last selected row, or -1.
    long selectedRow() const;
    long numberOfSelectedRows() const { return long(selection_.count()); }
    bool isRowSelected(long row) const { return row >= 0 && selection_.containsIndex(std::uint64_t(row)); }
    // Selections made in code are not checked with the delegate; they are announced as any other change.
    void selectRowIndexes(const NSIndexSet& rows, bool extendSelection);
    void deselectRow(long row);
    void deselectAll(NSObject* sender = nullptr);
    void selectAll(NSObject* sender = nullptr);
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    bool allowsEmptySelection() const { return allowsEmptySelection_; }
    void setAllowsEmptySelection(bool allows) { allowsEmptySelection_ = allows; }

    // The row and column of the last click, -1 where it hit none; -1 outside clicks.
    long clickedRow() const { return clickedRow_; }
    long clickedColumn() const { return clickedColumn_; }
    ActionTarget* target() const { return target_.get(); }
    void setTarget(ActionTarget* target) { target_ = target; }
    // Sent after a click, and after the second click of a double click for `doubleAction`.
    const std::optional<Selector>& action() const { return action_; }
    void setAction(std::optional<Selector> action) { action_ = std::move(action); }
    const std::optional<Selector>& doubleAction() const { return doubleAction_; }
    void setDoubleAction(std::optional<Selector> action) { doubleAction_ = std::move(action); }

    CGFloat rowHeight() const { return rowHeight_; }
    void setRowHeight(CGFloat height);
    // Rows as high as their cells' constraints make them, measured as they come into view; until then the row
    // height is the estimate.
    bool usesAutomaticRowHeights() const { return automaticHeights_; }
    void setUsesAutomaticRowHeights(bool uses);
    CGSize intercellSpacing() const { return intercellSpacing_; }
    void setIntercellSpacing(const CGSize& spacing);
    unsigned gridStyleMask() const { return gridStyleMask_; }
    void setGridStyleMask(unsigned mask);
    const NSColor::Ptr& gridColor() const { return gridColor_; }
    void setGridColor(NSColor::Ptr color);
    // Also the background of every row view, which covers the grid under the rows.
    const NSColor::Ptr& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(NSColor::Ptr color);
    SelectionHighlightStyle selectionHighlightStyle() const { return highlightStyle_; }
    void setSelectionHighlightStyle(SelectionHighlightStyle style);
    // Kept; rows span the table's width in every style.
    Style style() const { return style_; }
    void setStyle(Style style) { style_ = style; }
    // How the columns share a change of the table's width.
    ColumnAutoresizingStyle columnAutoresizingStyle() const { return autoresizingStyle_; }
    void setColumnAutoresizingStyle(ColumnAutoresizingStyle style);
    // Widens or narrows the last shown column so that the columns fill the table's width.
    void sizeLastColumnToFit();

    // Owned by the table, or by the scroll view that shows it; null shows no header.
    NSTableHeaderView* headerView() const { return headerView_; }
    void setHeaderView(NSTableHeaderView* headerView);
    // For a header that goes while the table still has it.
    void forgetHeaderView(Badge<NSTableHeaderView>) { headerView_ = nullptr; }
    // For a column whose title, width or visibility changed.
    void columnsChanged(Badge<NSTableColumn>) { columnsChanged(); }

    // Sizes the table to its rows and columns and places the rows of the visible rectangle, once the updates
    // are over.
    void tile();
    // Scrolls the enclosing clip view the least that shows the row.
    void scrollRowToVisible(long row);
    // Edits a cell shown from the data source's value; the text it ends with goes to the data source.
    void editColumn(long column, long row, const NSEvent* event, bool select);
    // The row and column of the cell being edited, or -1.
    long editedRow() const { return editedRow_; }
    long editedColumn() const { return editedColumn_; }

    // The background, and the grid when the mask asks for one: horizontal lines at every row's lower edge,
    // carried on below the last row at the row height; vertical lines at every column's right edge.
    virtual void drawBackgroundInClipRect(const CGRect& clipRect);
    virtual void drawGridInClipRect(const CGRect& clipRect);

    void drawRect(const CGRect& dirtyRect) override;
    void setFrameSize(const CGSize& size) override;
    void layout() override;
    void mouseDown(const NSEvent& event) override;
    void mouseDragged(const NSEvent& event) override;
    void mouseUp(const NSEvent& event) override;
    // A click on a text field of a row takes the field only once the row is selected; until then the click
    // selects the row, as any click on it would. Other views are asked of the superviews.
    bool validateProposedFirstResponder(NSResponder* responder, const NSEvent* event) override;
    // Return and Enter with one row selected edit the first editable text field, in column order, of the row's
    // cell views that accepts first responder.
    void keyDown(const NSEvent& event) override;
    void viewDidMoveToSuperview() override;

protected:
    // What the table asks of its data source and delegate; an outline view asks its own by item.
    virtual long rowCountFromDataSource();
    virtual NSView* cellViewFromDelegate(NSTableColumn* column, long row);
    virtual NSTableRowView* rowViewFromDelegate(long row);
    virtual std::optional<CGFloat> rowHeightFromDelegate(long row);
    virtual bool shouldSelectRowFromDelegate(long row);
    virtual std::optional<NSIndexSet> proposedSelectionFromDelegate(const NSIndexSet& proposed);
    virtual Any objectValueFromDataSource(NSTableColumn* column, long row);
    virtual void setObjectValueInDataSource(const Any& value, NSTableColumn* column, long row);
    virtual bool shouldEditFromDelegate(NSTableColumn* column, long row);
    virtual const NSNotificationName& selectionDidChangeNotificationName() const;
    virtual void tellDelegateSelectionDidChange(const NSNotification& notification);

    // How far a row's cell in a column is moved right (the outline column's indentation).
    virtual CGFloat indentationOfCell(long column, long row) const;
    // After a row view was placed for a row; an outline view draws its disclosure triangle into it.
    virtual void configureRowView(NSTableRowView& rowView, long row);
    // A click the table should not treat as selection (a disclosure triangle's); true when handled.
    virtual bool handleClick(long row, long column, const CGPoint& point, const NSEvent& event);
    // Keys a subclass takes before the table's own; true when handled.
    virtual bool handleKey(const std::string& characters, std::uint64_t modifiers);

    // Moves every row-indexed state (views, selection, hidden rows, measured heights) to its new row; rows
    // mapped to -1 go away, and the rows nothing maps to are new. `newCount` is the new number of rows.
    void remapRows(long newCount, const std::function<long(long)>& newRowOfOldRow);
    // Makes the views of the rows again, at the next placement.
    void invalidateRowViews(const NSIndexSet& rows);
    // Sets the selection and announces a change; the user's changes were checked before.
    void changeSelection(NSIndexSet rows);

private:
    class Editing;

    void loadRowsIfNeeded() const;
    void rebuildOffsetsIfNeeded() const;
    CGFloat heightOfRowContent(long row) const;
    std::vector<long> shownColumns() const;
    long shownIndexOfColumn(long column) const;
    // The table's own size: its columns' width and its rows' height, at least its clip view's.
    void fitToContent();
    void resizeColumnsToFit(CGFloat width, CGFloat oldWidth);
    // A row view with its cells for the row, from the delegate and the pools.
    NSTableRowView* makeRow(long row);
    void placeCells(NSTableRowView& rowView, long row);
    CGFloat measureRow(NSTableRowView& rowView, long row);
    void recycle(NSTableRowView* rowView, long row);
    void recycleCell(NSView* cell);
    void refreshSelectionInRows();
    void scheduleTile();
    NSView* textCellFor(NSTableColumn* column, long row);
    // The selection a click or key proposes, as the delegate lets it be.
    std::optional<NSIndexSet> allowedSelection(const NSIndexSet& proposed, const NSIndexSet& added);
    void selectByUser(NSIndexSet proposed);
    void selectRange(long anchor, long row, bool extend);
    bool isUserSelectable(long row) const;
    long nextSelectableRow(long from, long step) const;
    void sendClickAction(const std::optional<Selector>& action);
    void endEditing(bool commit);
    bool editFieldOfSelectedRow();
    void columnsChanged();
    NSNotificationCenter::Token observeScrolling();

    NSTableViewDataSource* dataSource_ = nullptr;
    NSTableViewDelegate* delegate_ = nullptr;
    std::vector<std::shared_ptr<NSTableColumn>> columns_;

    mutable std::optional<long> rowCount_;
    // Measured heights with automatic heights, else the delegate's; negative where not known yet.
    mutable std::vector<CGFloat> heights_;
    // Row tops: tops_[row], and the total height at the end.
    mutable std::vector<CGFloat> tops_;
    mutable bool offsetsDirty_ = true;
    NSIndexSet hidden_;

    std::map<long, NSTableRowView*> rows_;
    // Views that scrolled out, by identifier, last in first out; they stay where they were, hidden.
    std::map<NSUserInterfaceItemIdentifier, std::vector<NSView*>> reusable_;
    NSIndexSet staleRows_;

    NSIndexSet selection_;
    long lastSelected_ = -1;
    long anchor_ = -1;
    bool allowsMultipleSelection_ = false;
    bool allowsEmptySelection_ = true;
    long clickedRow_ = -1;
    long clickedColumn_ = -1;
    bool clickIsDrag_ = false;
    NSWeakReference<ActionTarget> target_;
    std::optional<Selector> action_;
    std::optional<Selector> doubleAction_;

    CGFloat rowHeight_ = 24;
    bool automaticHeights_ = false;
    CGSize intercellSpacing_{17, 0};
    unsigned gridStyleMask_ = GridLineStyle::none;
    NSColor::Ptr gridColor_ = NSColor::gridColor();
    NSColor::Ptr backgroundColor_ = NSColor::controlBackgroundColor();
    SelectionHighlightStyle highlightStyle_ = SelectionHighlightStyle::regular;
    Style style_ = Style::automatic;
    ColumnAutoresizingStyle autoresizingStyle_ = ColumnAutoresizingStyle::uniform;
    NSTableHeaderView* headerView_ = nullptr;

    int updateDepth_ = 0;
    bool tileScheduled_ = false;
    bool tiling_ = false;
    bool fitting_ = false;
    // The clip view's width the columns were last fitted to; none yet.
    CGFloat fittedWidth_ = -1;
    std::unique_ptr<Editing> editing_;
    long editedRow_ = -1;
    long editedColumn_ = -1;
    NSNotificationCenter::Token boundsObserver_;
};
