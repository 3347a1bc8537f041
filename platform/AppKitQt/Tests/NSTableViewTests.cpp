/*
 * Drives a table view the way a user and a data source would, then checks what can be seen from
 * outside: row geometry, which views exist, selection, notifications, edits and drawn pixels. A
 * data source answers the table's questions and records them; the fixture hangs the table in a
 * scroll view, and Qt mouse and key events go to the widgets. The table asks its source for rows
 * when it is told that something changed, so tests alter the source's count first and then insert,
 * remove or reload. Sources are declared so that they outlive the table pointing at them, while
 * the scroll view owns the table.
 */
#include "AppKitQt/NSScrollView.h"
#include "AppKitQt/NSTableView.h"
#include "AppKitQt/NSTextField.h"
#include "AppKitQt/NSWindow.h"
#include "AppKitGui/QtConversions.h"
#include "Foundation/NSNotificationCenter.h"
#include "TestSupportGui/Grabs.h"
#include "TestSupportGui/WindowClicks.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Both data sources below file their cells under this identifier. A source casts what the queue
// returns to its own cell type and makes a new cell when the cast yields null, which also covers
// an empty queue.
const NSUserInterfaceItemIdentifier cellID("cell");
const NSUserInterfaceItemIdentifier rowID("row");

class Cell : public NSTableCellView {
public:
    // Counts constructions and is not lowered on destruction, so a steady number while scrolling
    // means that cells are being reused.
    Cell() { ++made; }
    // Shared by the whole process, so a test that reads it sets it back to 0 first.
    static inline int made = 0;
    long shownRow = -1;
};

class RowView : public NSTableRowView {
public:
    // Logs the call after the base class has handled it, and logs repeats of the same value too. A
    // log of {true} therefore proves one call, not just the final state.
    void setSelected(bool selected) override
    {
        NSTableRowView::setSelected(selected);
        calls.push_back(selected);
    }
    std::vector<bool> calls;
};

// One column; rows of `count`, cells and row views from the reuse queue.
class Source : public NSTableViewDataSource, public NSTableViewDelegate {
public:
    explicit Source(long count) : count(count) {}
    long numberOfRowsInTableView(NSTableView&) override { return count; }
    // Asks the table's reuse queue first and makes a cell when nothing suitable comes back. The
    // identifier set on a new cell is what lets a later request find it again.
    NSView* viewForTableColumn(NSTableView& table, NSTableColumn*, long row) override
    {
        auto* cell = dynamic_cast<Cell*>(table.makeViewWithIdentifier(cellID, nullptr));
        if (!cell) {
            cell = new Cell;
            cell->setIdentifier(cellID);
        }
        // Set on both paths, because a reused cell still carries the number of the row it showed
        // before.
        cell->shownRow = row;
        return cell;
    }
    NSTableRowView* rowViewForRow(NSTableView& table, long) override
    {
        // With a null answer the table supplies a row view of its own, so rows still have views
        // when customRows is off.
        if (!customRows) return nullptr;
        auto* view = dynamic_cast<RowView*>(table.makeViewWithIdentifier(rowID, nullptr));
        if (!view) {
            view = new RowView;
            view->setIdentifier(rowID);
        }
        return view;
    }
    bool shouldSelectRow(NSTableView&, long row) override
    {
        // Logged before the answer is given, so refused rows show up too and a test can tell a
        // refusal from a question that was not asked.
        asked.push_back(row);
        return refused.count(row) == 0;
    }
    void tableViewSelectionDidChange(const NSNotification& notification) override
    {
        // The notification carries its object as an untyped const pointer. The cast is right
        // because the table itself is the object posted, the same pointer Posts filters by.
        auto* table = static_cast<NSTableView*>(const_cast<void*>(notification.object()));
        seen.push_back(table->selectedRow());
        // This re-enters the handler, so the row has to be recorded first. Selecting row 2 records
        // 2, the nested call records -1, and its own deselectAll finds nothing selected and posts
        // nothing, which ends the recursion.
        if (deselectInHandler) table->deselectAll();
    }

    // Writable on purpose: tests change it to the new number of rows before they tell the table
    // about the change.
    long count;
    bool customRows = false;
    bool deselectInHandler = false;
    std::set<long> refused;
    std::vector<long> asked;
    std::vector<long> seen;
};

// Counts the selection notifications the table posts.
struct Posts {
    explicit Posts(NSTableView& table)
    {
        // Passing the table as the object leaves out notifications from other tables. The block
        // keeps a pointer to this counter, so the counter must stay where it was built until the
        // destructor removes the observer.
        token = NSNotificationCenter::defaultCenter()->addObserverForName(
            NSTableViewSelectionDidChangeNotification, &table, nullptr, [this](const NSNotification&) { ++count; });
    }
    ~Posts() { NSNotificationCenter::defaultCenter()->removeObserver(token); }
    NSNotificationCenter::Token token;
    int count = 0;
};

// Members are destroyed in reverse order: the scroll view goes first and takes the table with it
// while the source still exists. Reordering them would leave the table with dangling delegate and
// data source pointers during its teardown.
struct Fixture {
    explicit Fixture(long rows, CGSize size = {200, 100}, CGFloat rowHeight = 20) : source(rows)
    {
        scrollView = std::make_unique<NSScrollView>(CGRect(CGPoint(), size));
        table = new NSTableView;
        table->setHeaderView(nullptr);
        table->setRowHeight(rowHeight);
        // Without spacing, row n covers n * 20 to (n + 1) * 20 at the default height, which the
        // coordinates in the tests count on.
        table->setIntercellSpacing({0, 0});
        // Keeps the column at the width given below rather than letting the table redistribute it.
        table->setColumnAutoresizingStyle(NSTableView::ColumnAutoresizingStyle::none);
        auto column = std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier("name"));
        column->setWidth(size.width);
        table->addTableColumn(column);
        // The scroll view owns the table from here on; the table member is a plain pointer into
        // it.
        scrollView->setDocumentView(table);
        table->setDelegate(&source);
        table->setDataSource(&source);
    }
    // The false argument means that no view is made for the lookup. The result is null for a row
    // without a view at the moment, and also when customRows is off, since the cast then fails.
    RowView* rowView(long row) { return dynamic_cast<RowView*>(table->rowViewAtRow(row, false)); }
    void click(long row, Qt::KeyboardModifiers modifiers = {})
    {
        // The place is worked out at click time, so hidden rows above are accounted for. With row
        // 2 of five hidden, row 3 covers 40 to 60 and is clicked at y 50.
        CGRect rect = table->rectOfRow(row);
        QTest::mouseClick(table, Qt::LeftButton, modifiers, QPoint(10, int(rect.midY())));
    }
    // Moves the clip view, which keeps the position within the document: a table that fits
    // entirely stays at 0.
    void scrollTo(CGFloat y) { scrollView->contentView()->scrollToPoint({0, y}); }

    Source source;
    std::unique_ptr<NSScrollView> scrollView;
    NSTableView* table;
};

} // namespace

TEST(NSTableView, OnlyVisibleRowsHaveViewsAndTheyAreReused)
{
    Cell::made = 0;
    Fixture f(10000);
    EXPECT_EQ(f.table->frame().size.height, 200000);
    // The visible height of 100 holds five rows of 20, rows 0 to 4, so row 5 has no view yet.
    EXPECT_NE(f.table->rowViewAtRow(4, false), nullptr);
    EXPECT_EQ(f.table->rowViewAtRow(5, false), nullptr);
    int visible = Cell::made;
    EXPECT_EQ(visible, 5);

    // The cell of a row that scrolls out is handed out again for the row that comes in.
    NSView* first = f.table->viewAtColumn(0, 0, false);
    // Scrolling by exactly one row takes row 0 out and brings row 5 in, so one cell is freed and
    // one is needed.
    f.scrollTo(20);
    EXPECT_EQ(f.table->rowViewAtRow(0, false), nullptr);
    EXPECT_EQ(f.table->viewAtColumn(0, 5, false), first);
    EXPECT_EQ(static_cast<Cell*>(first)->shownRow, 5);

    // Steps of 37 leave rows cut at the edges: at 37, rows 1 to 6 show, six instead of five, which
    // is why the bound is twice the first count and not the count itself. The last step is 199985,
    // inside row 9999, which covers 199980 to 200000.
    for (CGFloat y = 0; y <= 200000; y += 37) f.scrollTo(y);
    EXPECT_LE(Cell::made, 2 * visible);
    EXPECT_NE(f.table->rowViewAtRow(9999, false), nullptr);
    EXPECT_EQ(f.table->rowForView(f.table->viewAtColumn(0, 9999, false)), 9999);
    EXPECT_EQ(f.table->columnForView(f.table->viewAtColumn(0, 9999, false)), 0);
}

TEST(NSTableView, RowGeometryFollowsHeightsHiddenRowsAndSpacing)
{
    struct Heights : Source {
        using Source::Source;
        // The data source is also the delegate, so this per-row height takes the place of the
        // table's single row height.
        std::optional<CGFloat> heightOfRow(NSTableView&, long row) override { return row == 1 ? 50 : 20; }
    };
    Heights source(4);
    NSTableView table(CGRect(0, 0, 100, 300));
    table.setIntercellSpacing({4, 2});
    table.setDelegate(&source);
    table.setDataSource(&source);
    // The vertical spacing of 2 is part of a row's rectangle. Row 0 takes 20 + 2 and ends at 22,
    // row 1 takes 50 + 2 and ends at 74, and row 2 starts there.
    EXPECT_EQ(table.rectOfRow(1), CGRect(0, 22, 100, 52));
    EXPECT_EQ(table.rectOfRow(2), CGRect(0, 74, 100, 22));
    // A row's lower edge belongs to the next row, so 73 is the last whole point of row 1. Four
    // rows end at 118, which puts 200 below them.
    EXPECT_EQ(table.rowAtPoint({5, 73}), 1);
    EXPECT_EQ(table.rowAtPoint({5, 200}), -1);
    EXPECT_EQ(table.rowAtPoint({5, -1}), -1);
    // Row 4 is one past the end and gives an empty rectangle, not an extrapolated one.
    EXPECT_EQ(table.rectOfRow(4), CGRect());

    table.hideRowsAtIndexes({1}, NSTableView::AnimationOptions::effectFade);
    EXPECT_EQ(table.rectOfRow(1).size.height, 0);
    // A hidden row gives up its spacing as well as its height, so row 2 moves up to 22. The row
    // keeps its index while hidden.
    EXPECT_EQ(table.rowAtPoint({5, 22}), 2);
    EXPECT_EQ(table.hiddenRowIndexes(), NSIndexSet({1}));
    table.unhideRowsAtIndexes({1}, 0);
    EXPECT_EQ(table.rowAtPoint({5, 22}), 1);
}

TEST(NSTableView, AutomaticHeightsComeFromTheCellsConstraints)
{
    struct Tall : Source {
        using Source::Source;
        bool constraintsCell = false;
        NSLayoutConstraint::Priority contentPriority = NSLayoutConstraint::Priority::required;
        NSView* viewForTableColumn(NSTableView& table, NSTableColumn* column, long row) override
        {
            NSView* cell = Source::viewForTableColumn(table, column, row);
            // A reused cell already has its content and constraints; adding them again would stack
            // a second view in it.
            if (!cell->subviews().empty()) return cell;
            // Covers both ways a cell can be placed: by its frame, turned into constraints, or by
            // constraints alone.
            cell->setTranslatesAutoresizingMaskIntoConstraints(!constraintsCell);
            auto* content = new NSView;
            content->setTranslatesAutoresizingMaskIntoConstraints(false);
            cell->addSubview(content);
            auto height = content->heightAnchor().constraintEqualToConstant(40);
            height->setPriority(contentPriority);
            // Content pinned to the cell's top and bottom with a height of 40 makes the cell 40
            // high. This chain is the one source of the measured row height.
            NSLayoutConstraint::activateConstraints({
                content->topAnchor().constraintEqualToAnchor(cell->topAnchor()),
                content->bottomAnchor().constraintEqualToAnchor(cell->bottomAnchor()),
                content->leftAnchor().constraintEqualToAnchor(cell->leftAnchor()),
                height,
            });
            return cell;
        }
    };
    // A content height below required (a label's compression resistance) is measured too, not the height
    // the cell was first placed at.
    for (auto [cellUsesConstraints, priority] : {std::pair{false, NSLayoutConstraint::Priority::required},
                                                 std::pair{true, NSLayoutConstraint::Priority::required},
                                                 std::pair{true, NSLayoutConstraint::Priority::defaultHigh}}) {
        SCOPED_TRACE(cellUsesConstraints ? "cell laid out by constraints" : "cell placed by its frame");
        SCOPED_TRACE(priority == NSLayoutConstraint::Priority::required ? "required content" : "high content");
        // Built anew for each case and before the scroll view, so cells from one case cannot serve
        // the next and the source outlives its table.
        Tall source(3);
        source.constraintsCell = cellUsesConstraints;
        source.contentPriority = priority;
        NSScrollView scrollView(CGRect(0, 0, 200, 300));
        auto* table = new NSTableView;
        // Deliberately far from 40: a table that fell back to this height would give rows of 17 +
        // 3 = 20 instead of 43.
        table->setRowHeight(17);
        table->setIntercellSpacing({0, 3});
        table->addTableColumn(std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier("c")));
        scrollView.setDocumentView(table);
        table->setUsesAutomaticRowHeights(true);
        table->setDelegate(&source);
        table->setDataSource(&source);
        // The measured 40 plus the spacing of 3 gives 43, so row 2 starts at 2 * 43 = 86.
        EXPECT_EQ(table->rectOfRow(0), CGRect(0, 0, 200, 43));
        EXPECT_EQ(table->rectOfRow(2), CGRect(0, 86, 200, 43));
        scrollView.layoutSubtreeIfNeeded();
        EXPECT_EQ(table->viewAtColumn(0, 1, false)->frame().size.height, 40);
        // The spacing is split evenly above and below the cell, 3 / 2 = 1.5. The value is relative
        // to the row view, as row 1 itself starts at 43 in the table.
        EXPECT_EQ(table->viewAtColumn(0, 1, false)->frame().origin.y, 1.5);
    }
}

TEST(NSTableView, ClicksSelectAsTheDelegateAllows)
{
    Fixture f(5);
    f.source.customRows = true;
    // The fixture has already connected the source with customRows off, so the rows are loaded
    // again to get the recording row views.
    f.table->reloadData();
    f.table->setAllowsMultipleSelection(true);
    Posts posts(*f.table);

    f.source.refused = {1};
    // A refusal must leave no trace: one question to the delegate, then no selection change and no
    // notification through either route.
    f.click(1);
    EXPECT_TRUE(f.table->selectedRowIndexes().isEmpty());
    EXPECT_EQ(posts.count, 0);
    EXPECT_TRUE(f.source.seen.empty());
    EXPECT_EQ(f.source.asked, std::vector<long>{1});

    f.click(0);
    EXPECT_EQ(f.table->selectedRowIndexes(), NSIndexSet({0}));
    EXPECT_EQ(f.rowView(0)->calls, std::vector<bool>{true});
    EXPECT_TRUE(f.rowView(0)->isSelected());
    EXPECT_EQ(posts.count, 1);
    EXPECT_EQ(f.source.seen, std::vector<long>{0});
    EXPECT_EQ(f.table->clickedRow(), 0);
    EXPECT_EQ(f.table->clickedColumn(), 0);

    // Shift extends from the anchor over the rows that can be selected.
    f.source.refused = {};
    f.table->hideRowsAtIndexes({2}, 0);
    // Row 0 is the anchor from the plain click. The range 0 to 3 loses hidden row 2, which leaves
    // 0, 1 and 3.
    f.click(3, Qt::ShiftModifier);
    EXPECT_EQ(f.table->selectedRowIndexes(), NSIndexSet({0, 1, 3}));
    // Command toggles one row.
    f.click(1, Qt::ControlModifier);
    EXPECT_EQ(f.table->selectedRowIndexes(), NSIndexSet({0, 3}));
    // One notification for each of the three clicks that changed the selection; the refused click
    // added none.
    EXPECT_EQ(posts.count, 3);

    // Below the rows: no row, and the selection goes.
    EXPECT_EQ(f.table->rowAtPoint({10, 95}), -1);
    QTest::mouseClick(f.table, Qt::LeftButton, {}, QPoint(10, 95));
    EXPECT_EQ(f.table->clickedRow(), -1);
    EXPECT_TRUE(f.table->selectedRowIndexes().isEmpty());
    // Row 0 stayed selected through the Shift and Command clicks, and its view was not told again
    // in between: it hears of changes, not of repeated states.
    EXPECT_EQ(f.rowView(0)->calls, (std::vector<bool>{true, false}));
}

TEST(NSTableView, DeselectingInTheHandlerAnnouncesOnceMore)
{
    Fixture f(3);
    f.source.deselectInHandler = true;
    Posts posts(*f.table);
    f.click(2);
    EXPECT_EQ(f.source.seen, (std::vector<long>{2, -1}));
    // The nested change is posted in its own right: once for selecting row 2 and once for clearing
    // it.
    EXPECT_EQ(posts.count, 2);
    EXPECT_TRUE(f.table->selectedRowIndexes().isEmpty());
}

TEST(NSTableView, ArrowKeysMoveAndExtendTheSelection)
{
    Fixture f(8);
    f.table->setAllowsMultipleSelection(true);
    f.table->hideRowsAtIndexes({1}, 0);
    // With nothing selected, Down starts at the first row.
    QTest::keyClick(f.table, Qt::Key_Down);
    EXPECT_EQ(f.table->selectedRowIndexes(), NSIndexSet({0}));
    // Row 1 is hidden, so the step from row 0 lands on row 2.
    QTest::keyClick(f.table, Qt::Key_Down);
    EXPECT_EQ(f.table->selectedRowIndexes(), NSIndexSet({2}));
    QTest::keyClick(f.table, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(f.table, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(f.table->selectedRowIndexes(), NSIndexSet({2, 3, 4}));
    // With several rows selected, selectedRow reports the one added last, here the moving end of
    // the range. The plain Up that follows starts from it and leaves just row 3.
    EXPECT_EQ(f.table->selectedRow(), 4);
    QTest::keyClick(f.table, Qt::Key_Up);
    EXPECT_EQ(f.table->selectedRowIndexes(), NSIndexSet({3}));

    // Moving past the visible rows scrolls them into view.
    for (int i = 0; i < 4; ++i) QTest::keyClick(f.table, Qt::Key_Down);
    EXPECT_EQ(f.table->selectedRow(), 7);
    // Row 7 ends at 140, the hidden row taking no room.
    EXPECT_EQ(f.scrollView->contentView()->bounds().origin.y, 40);
    EXPECT_NE(f.table->rowViewAtRow(7, false), nullptr);
    // A refused row keeps the selection where it was.
    f.source.refused = {6};
    // The key press does not skip over the refused row to row 5.
    QTest::keyClick(f.table, Qt::Key_Up);
    EXPECT_EQ(f.table->selectedRow(), 7);
}

TEST(NSTableView, UpdatesMoveTheSelectionWithItsRows)
{
    Fixture f(5);
    f.table->setAllowsMultipleSelection(true);
    f.table->selectRowIndexes({1, 3}, false);
    Posts posts(*f.table);

    // The count includes the two new rows before the table hears of them, so both agree when the
    // update ends.
    f.source.count = 7;
    f.table->beginUpdates();
    // Insertion indexes refer to the table after the insertion. Old row 1 is pushed down by both
    // new rows to 3, and old row 3 to 5. The selection is already renumbered inside the update
    // block.
    f.table->insertRowsAtIndexes({0, 2}, NSTableView::AnimationOptions::slideDown);
    EXPECT_EQ(f.table->selectedRowIndexes(), NSIndexSet({3, 5}));
    f.table->endUpdates();
    EXPECT_EQ(f.table->numberOfRows(), 7);
    // The same rows are still selected under new numbers, which does not count as a selection
    // change.
    EXPECT_EQ(posts.count, 0);

    f.source.count = 6;
    // Row 3 is selected, so removing it does change the selection and is announced. The other
    // selected row slides from 5 to 4.
    f.table->removeRowsAtIndexes({3}, 0);
    EXPECT_EQ(f.table->selectedRowIndexes(), NSIndexSet({4}));
    EXPECT_EQ(posts.count, 1);

    f.table->moveRowAtIndex(4, 0);
    EXPECT_EQ(f.table->selectedRowIndexes(), NSIndexSet({0}));

    // A reload keeps the selected rows that are still there.
    f.table->selectRowIndexes({5}, true);
    f.source.count = 3;
    f.table->reloadData();
    EXPECT_EQ(f.table->selectedRowIndexes(), NSIndexSet({0}));
    EXPECT_EQ(f.table->numberOfRows(), 3);
    EXPECT_EQ(f.table->rowViewAtRow(3, false), nullptr);
}

TEST(NSTableView, TheGridLinesEveryRowAndTheSelectedRowViewDraws)
{
    Fixture f(3, {120, 100});
    f.table->setGridStyleMask(NSTableView::GridLineStyle::solidHorizontalGridLineMask);
    f.table->setGridColor(NSColor::colorWithRed(1, 0, 0, 1));
    f.table->setBackgroundColor(NSColor::whiteColor());
    f.table->selectRowIndexes({1}, false);
    // The samples at x 60 lie in the middle of the 120-point width, away from the edges.
    QImage grab = testsupport::grabToArtifact(*f.scrollView, "tableview-grid.png");

    QColor red(Qt::red), white(Qt::white);
    QColor blue = toQColor(*NSColor::selectedContentBackgroundColor()->cgColor());
    // A grid line takes the last pixel of its row: 19 and 59 for rows 0 and 2. The lines continue
    // at the same pitch below the last row, at 79 and 99. Row 1's line at 39 is left out because
    // the selection covers it.
    for (int y : {19, 59, 79, 99}) EXPECT_EQ(grab.pixelColor(60, y), red) << y;
    for (int y : {10, 50, 70, 90}) EXPECT_EQ(grab.pixelColor(60, y), white) << y;
    // The selected row's view fills its whole row, the row's own grid line included.
    EXPECT_EQ(grab.pixelColor(60, 30), blue);
    EXPECT_EQ(grab.pixelColor(60, 39), blue);
}

// The table's rows, 20 points high and without spacing, in red grid lines over white.
void showRedGrid(NSScrollView& scrollView, NSTableView& table, Source& source)
{
    table.setHeaderView(nullptr);
    table.setRowHeight(20);
    table.setIntercellSpacing({0, 0});
    table.addTableColumn(std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier("c")));
    table.setGridStyleMask(NSTableView::GridLineStyle::solidHorizontalGridLineMask);
    table.setGridColor(NSColor::colorWithRed(1, 0, 0, 1));
    table.setBackgroundColor(NSColor::whiteColor());
    // The scroll view takes ownership here, so the table must come from new, and the source must
    // be declared before the scroll view to outlive it.
    scrollView.setDocumentView(&table);
    table.setDelegate(&source);
    table.setDataSource(&source);
}

TEST(NSTableView, RowViewsDrawTheTableBackgroundOverTheGrid)
{
    struct Unseparated : Source {
        using Source::Source;
        NSTableRowView* rowViewForRow(NSTableView&, long) override
        {
            struct Row : NSTableRowView {
                // Drawing no separator leaves the row view's own background on the row's last
                // pixel, where a grid line would otherwise hide whether the background was
                // painted.
                void drawSeparatorInRect(const CGRect&) override {}
            };
            return new Row;
        }
    };
    Unseparated source(3);
    NSScrollView scrollView(CGRect(0, 0, 120, 100));
    auto* table = new NSTableView;
    showRedGrid(scrollView, *table, source);
    // Layout creates the row views. The lookups below pass false and would return null without it.
    scrollView.layoutSubtreeIfNeeded();
    EXPECT_EQ(table->rowViewAtRow(0, false)->backgroundColor(), table->backgroundColor());
    // The change has to reach row views that already exist, so the colour is set after they were
    // made and checked on another row.
    table->setBackgroundColor(NSColor::colorWithRed(0, 1, 0, 1));
    EXPECT_EQ(table->rowViewAtRow(2, false)->backgroundColor(), table->backgroundColor());
    QImage grab = testsupport::grabToArtifact(scrollView, "tableview-row-backgrounds.png");
    // The rows cover the table's lines under them; below the rows the lines go on.
    EXPECT_EQ(grab.pixelColor(60, 19), QColor(Qt::green));
    EXPECT_EQ(grab.pixelColor(60, 79), QColor(Qt::red));
}

TEST(NSTableView, ASubclassDrawsTheGridItsOwnWay)
{
    // Lines only as far down as the last row.
    class RowsOnlyGrid : public NSTableView {
    public:
        void drawGridInClipRect(const CGRect& clipRect) override
        {
            CGRect last = rectOfRow(numberOfRows() - 1);
            // Narrowing the clip rectangle is enough, because the base class draws lines just
            // inside what it is given. Three rows of 20 end at 60, so the line at 59 stays and the
            // one at 79 goes.
            NSTableView::drawGridInClipRect(clipRect.intersection(CGRect(0, 0, last.size.width, last.maxY())));
        }
    };
    Source source(3);
    NSScrollView scrollView(CGRect(0, 0, 120, 100));
    auto* table = new RowsOnlyGrid;
    showRedGrid(scrollView, *table, source);
    QImage grab = testsupport::grabToArtifact(scrollView, "tableview-grid-rows-only.png");
    EXPECT_EQ(grab.pixelColor(60, 59), QColor(Qt::red));
    EXPECT_EQ(grab.pixelColor(60, 79), QColor(Qt::white));
}

TEST(NSTableView, AColumnFollowsTheClipViewWhenTheTableIsWidenedByItsAutoresizingMask)
{
    // As a table made before its scroll view has its size: one narrow column, the table resizing with the clip.
    NSScrollView scrollView(CGRect(0, 0, 10, 10));
    scrollView.setHasVerticalScroller(true);
    // With nothing to scroll, the scroller stays hidden and takes no width, so the clip view is as
    // wide as the scroll view.
    scrollView.setAutohidesScrollers(true);
    auto* table = new NSTableView(CGRect(0, 0, 10, 10));
    table->setHeaderView(nullptr);
    auto column = std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier("name"));
    column->setWidth(10);
    column->setResizingMask(NSTableColumn::ResizingOptions::autoresizingMask);
    table->addTableColumn(column);
    table->setColumnAutoresizingStyle(NSTableView::ColumnAutoresizingStyle::uniform);
    table->setAutoresizingMask(LayoutView::AutoresizingMask::width | LayoutView::AutoresizingMask::height);
    scrollView.setDocumentView(table);
    // Growing first and shrinking afterwards checks both directions, the second pass starting from
    // the widths the first one left.
    for (CGFloat width : {320.0, 250.0}) {
        SCOPED_TRACE(width);
        scrollView.setFrameSize({width, 200});
        table->tile();
        EXPECT_EQ(table->frame().size.width, width);
        // The column's width leaves out the horizontal spacing, so the two together must fill the
        // table exactly.
        EXPECT_EQ(column->width() + table->intercellSpacing().width, width);
    }
}

TEST(NSTableView, ColumnsShareTheWidthAndTheHeaderShowsTheirTitles)
{
    NSScrollView scrollView(CGRect(0, 0, 300, 120));
    auto* table = new NSTableView;
    table->setIntercellSpacing({0, 0});
    for (const char* name : {"Name", "Size"}) {
        auto column = std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier(name));
        column->setTitle(name);
        table->addTableColumn(column);
    }
    scrollView.setDocumentView(table);
    table->tile();
    // Two columns share 300 points equally. The spacing was set to 0, so no part of the width is
    // lost between them.
    EXPECT_EQ(table->tableColumns()[0]->width(), 150);
    // The table fills the clip view below its header: 120 minus a header of 24 is 96. The literal
    // depends on the header's default height.
    EXPECT_EQ(table->rectOfColumn(1), CGRect(150, 0, 150, 96));
    ASSERT_NE(table->headerView(), nullptr);
    // The header was created by the table but is placed in the scroll view, above the clip view,
    // so it does not scroll away with the rows.
    EXPECT_EQ(table->headerView()->superview(), &scrollView);
    EXPECT_EQ(table->headerView()->frame(), CGRect(0, 0, 300, NSTableHeaderView::defaultHeight));
    EXPECT_EQ(scrollView.contentView()->frame().minY(), NSTableHeaderView::defaultHeight);
    EXPECT_EQ(table->headerView()->columnAtPoint({200, 5}), 1);

    // Turned off so that setting one width does not make the table adjust the other. The last
    // column then takes what is left, 300 - 80 = 220.
    table->setColumnAutoresizingStyle(NSTableView::ColumnAutoresizingStyle::none);
    table->tableColumns()[0]->setWidth(80);
    table->sizeLastColumnToFit();
    EXPECT_EQ(table->tableColumns()[1]->width(), 220);

    // Dragging a title's right edge resizes its column, within its limits.
    table->tableColumns()[0]->setMinWidth(40);
    NSTableHeaderView* header = table->headerView();
    // One point inside the right edge of the 80-point column, near enough to grab the edge. The
    // width follows the distance dragged: 109 - 79 = 30 more gives 110.
    QTest::mousePress(header, Qt::LeftButton, {}, QPoint(79, 10));
    // A move event names no changed button and lists the left one as held, which is what marks it
    // as a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(109, 10), header->mapToGlobal(QPointF(109, 10)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(header, &drag);
    EXPECT_EQ(table->tableColumns()[0]->width(), 110);
    EXPECT_EQ(table->rectOfColumn(1).minX(), 110);
    // Dragging to 0 would leave 80 - 79 = 1 point, so the minimum width of 40 decides.
    QMouseEvent narrow(QEvent::MouseMove, QPointF(0, 10), header->mapToGlobal(QPointF(0, 10)), Qt::NoButton,
                       Qt::LeftButton, {});
    QApplication::sendEvent(header, &narrow);
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(0, 10));
    EXPECT_EQ(table->tableColumns()[0]->width(), 40);
    table->tableColumns()[0]->setWidth(80);

    struct Values : NSTableViewDataSource {
        long numberOfRowsInTableView(NSTableView&) override { return 3; }
        // Returns a number for one column and text for the other, so both kinds of value go
        // through the table's own cells.
        Any objectValueForTableColumn(NSTableView&, NSTableColumn* column, long row) override
        {
            if (column->identifier().rawValue == "Size") return Any(std::int64_t(row * 512));
            return Any("File " + std::to_string(row + 1) + ".xib");
        }
    } values;
    table->setDataSource(&values);
    table->setGridStyleMask(NSTableView::GridLineStyle::solidHorizontalGridLineMask |
                            NSTableView::GridLineStyle::solidVerticalGridLineMask);
    table->selectRowIndexes({1}, false);
    QImage grab = testsupport::grabToArtifact(scrollView, "tableview-header.png");
    // The header's bottom line lies just above the first row.
    EXPECT_EQ(grab.pixelColor(40, int(NSTableHeaderView::defaultHeight) - 1),
              toQColor(*NSColor::gridColor()->cgColor()));

    // Without a header the clip view moves up to the top of the scroll view.
    table->setHeaderView(nullptr);
    EXPECT_EQ(scrollView.contentView()->frame().minY(), 0);

    // A table taken out of its scroll view keeps its header until the scroll view goes.
    table->setHeaderView(new NSTableHeaderView);
    // Ownership comes back to the test with the returned pointer; the raw table pointer stays
    // valid because the object itself is not replaced.
    std::unique_ptr<NSView> taken = table->removeFromSuperview();
    {
        NSScrollView other(CGRect(0, 0, 100, 100));
        other.setDocumentView(taken.release());
        // The header follows the table into the new scroll view as that view's child.
        EXPECT_EQ(table->headerView()->superview(), &other);
        // Released, not destroyed: the table must survive the scroll view in order to show what
        // happens to its header.
        table->removeFromSuperview().release();
    }
    // The header stayed behind as a child of the scroll view and was destroyed with it. The table
    // must have dropped its pointer, or deleting it next would touch a dead view.
    EXPECT_EQ(table->headerView(), nullptr);
    // No scroll view owns the table now, so the test deletes it, before the data source it points
    // to goes out of scope.
    delete table;
}

TEST(NSTableView, CellsWithoutViewsShowTheValueAndEditItIntoTheDataSource)
{
    struct Values : NSTableViewDataSource {
        long numberOfRowsInTableView(NSTableView&) override { return 2; }
        Any objectValueForTableColumn(NSTableView&, NSTableColumn*, long row) override
        {
            return row == 0 ? Any(std::string(name)) : Any(std::int64_t(1024));
        }
        // Stores the new value as well as logging it, so that the table reads back the edited text
        // when it shows the cell again.
        void setObjectValueForTableColumn(NSTableView&, const Any& value, NSTableColumn*, long row) override
        {
            edits.emplace_back(row, *value.stringValue());
            name = *value.stringValue();
        }
        std::string name = "a.xib";
        std::vector<std::pair<long, std::string>> edits;
    } values;
    Fixture f(0);
    // Without a delegate there is no view for a cell, so the table builds a text cell from the
    // object value. The fixture's own empty source is replaced for the same reason.
    f.table->setDelegate(nullptr);
    f.table->setDataSource(&values);
    auto text = [&](long row) {
        auto* cell = dynamic_cast<NSTableCellView*>(f.table->viewAtColumn(0, row, false));
        // The placeholder keeps a missing cell apart from an empty text and makes the failure
        // readable.
        return cell && cell->textField() ? cell->textField()->stringValue() : std::string("(none)");
    };
    EXPECT_EQ(text(0), "a.xib");
    EXPECT_EQ(text(1), "1024");

    f.table->editColumn(0, 0, nullptr, true);
    EXPECT_EQ(f.table->editedRow(), 0);
    auto* cell = dynamic_cast<NSTableCellView*>(f.table->viewAtColumn(0, 0, false));
    ASSERT_TRUE(cell && cell->textField());
    ASSERT_TRUE(cell->textField()->isEditable());
    ASSERT_TRUE(cell->textField()->isEditing());
    // Text goes straight into the Qt editor behind the field; the Return key is what commits it.
    cell->textField()->qtLineEdit()->setText("b.xib");
    QTest::keyClick(cell->textField()->qtLineEdit(), Qt::Key_Return);
    // Lets the event loop run, so that work queued by the commit is finished before the checks.
    QTest::qWait(1);
    EXPECT_EQ(values.edits, (std::vector<std::pair<long, std::string>>{{0, "b.xib"}}));
    EXPECT_EQ(f.table->editedRow(), -1);
    EXPECT_EQ(text(0), "b.xib");

    // Escape gives the edit up: nothing reaches the data source and the cell shows its value again.
    f.table->editColumn(0, 0, nullptr, true);
    // Looked up again rather than reused, since the earlier commit may have given the row another
    // cell.
    cell = dynamic_cast<NSTableCellView*>(f.table->viewAtColumn(0, 0, false));
    ASSERT_TRUE(cell && cell->textField() && cell->textField()->isEditing());
    cell->textField()->qtLineEdit()->setText("c.xib");
    QTest::keyClick(cell->textField()->qtLineEdit(), Qt::Key_Escape);
    EXPECT_EQ(f.table->editedRow(), -1);
    EXPECT_FALSE(cell->textField()->isEditable());
    EXPECT_EQ(values.edits.size(), 1u);
    EXPECT_EQ(text(0), "b.xib");
}

TEST(NSTableView, TheProposedSelectionAnswerReplacesTheRowQuestion)
{
    struct Proposing : Source {
        using Source::Source;
        // An answer here settles the whole selection at once, so the table does not go on to ask
        // about single rows. Taking row 2 out of the proposed 1 to 3 leaves 1 and 3 selected.
        std::optional<NSIndexSet> selectionIndexesForProposedSelection(NSTableView&, const NSIndexSet& proposed) override
        {
            proposals.push_back(proposed);
            NSIndexSet answer = proposed;
            answer.removeIndex(2);
            return answer;
        }
        std::vector<NSIndexSet> proposals;
    };
    Proposing source(5);
    Fixture f(0);
    f.table->setDelegate(&source);
    f.table->setDataSource(&source);
    f.table->setAllowsMultipleSelection(true);
    f.click(1);
    f.click(3, Qt::ShiftModifier);
    EXPECT_EQ(f.table->selectedRowIndexes(), NSIndexSet({1, 3}));
    // The proposal holds the full range from the anchor at row 1, before the delegate's change.
    EXPECT_EQ(source.proposals.back(), NSIndexSet({1, 2, 3}));
    EXPECT_TRUE(source.asked.empty());
}

TEST(NSTableView, ADoubleClickSendsTheDoubleActionWithTheClickedRow)
{
    Fixture f(3);
    ActionTarget target;
    std::vector<long> rows;
    // Reads clickedRow while the action runs, so it must be set before the action is sent.
    target.implementAction("open:", [&](NSObject*) { rows.push_back(f.table->clickedRow()); });
    f.table->setTarget(&target);
    f.table->setDoubleAction("open:");
    f.click(1);
    EXPECT_TRUE(rows.empty());
    QTest::mouseDClick(f.table, Qt::LeftButton, {}, QPoint(10, 30));
    EXPECT_EQ(rows, std::vector<long>{1});
    EXPECT_EQ(f.table->selectedRow(), 1);
    // Three rows end at 60. A double click below them still sends the action, with -1 as the
    // clicked row, so a handler has to expect that value.
    QTest::mouseDClick(f.table, Qt::LeftButton, {}, QPoint(10, 90));
    EXPECT_EQ(rows, (std::vector<long>{1, -1}));
}

namespace {

// A table of one column and 20-point rows without a header, in a scroll view filling the shown window's top.
template <class Source>
NSTableView* showTableInWindow(NSWindow& window, Source& source)
{
    // The window's content view owns the scroll view, which owns the table. The returned pointer
    // is borrowed and good while the window lives, and the source has to outlive the window.
    auto* scrollView = new NSScrollView(CGRect(0, 0, 200, 100));
    auto* table = new NSTableView;
    table->setHeaderView(nullptr);
    table->setRowHeight(20);
    table->addTableColumn(std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier("c")));
    scrollView->setDocumentView(table);
    window.contentView()->addSubview(scrollView);
    table->setDelegate(&source);
    table->setDataSource(&source);
    window.makeKeyAndOrderFront();
    return table;
}

} // namespace

TEST(NSTableView, AClickOnACellInAWindowGivesTheTableTheKeyboard)
{
    Source source(5);
    NSWindow window(CGRect(0, 0, 200, 120), NSWindow::StyleMask::titled);
    NSTableView* table = showTableInWindow(window, source);
    table->setIntercellSpacing({0, 0});
    // Qt reports no focus widget while no window of the application is active.
    QApplication::setActiveWindow(window.qtWidget());

    // The event goes to the cell, not to the table, so the click has to find its way up from the
    // cell for the row to be selected.
    QTest::mouseClick(table->viewAtColumn(0, 1, false), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(table->selectedRow(), 1);
    EXPECT_EQ(window.firstResponder(), table);
    // Asserted, not expected, because the next line sends a key to this widget and must not do so
    // with null.
    ASSERT_EQ(QApplication::focusWidget(), table);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(table->selectedRow(), 2);
}

namespace {

// Cells holding a text field each, made by `makeField`: by default an editable one that takes the keyboard unless
// its row is listed as locked.
class FieldSource : public NSTableViewDataSource, public NSTableViewDelegate {
public:
    class Field : public NSTextField {
    public:
        using NSTextField::NSTextField;
        // Stands in for a field that declines the keyboard, while it remains an ordinary editable
        // field otherwise.
        bool acceptsFirstResponder() const override { return accepts; }
        bool accepts = true;
    };
    long numberOfRowsInTableView(NSTableView&) override { return 3; }
    NSView* viewForTableColumn(NSTableView& table, NSTableColumn*, long row) override
    {
        auto* cell = dynamic_cast<NSTableCellView*>(table.makeViewWithIdentifier(cellID, nullptr));
        if (!cell) {
            // The field is built once for a new cell; the steps after this block run for reused
            // cells too.
            cell = new NSTableCellView(CGRect(0, 0, 200, 20));
            cell->setIdentifier(cellID);
            NSTextField* field = makeField();
            field->setFrame(CGRect(2, 0, 190, 20));
            cell->addSubview(field);
            cell->setTextField(field);
        }
        // Decided on each request, because a reused cell may come from a locked row. Fields of
        // another type, supplied through makeField, are left alone.
        if (auto* field = dynamic_cast<Field*>(cell->textField())) field->accepts = row != locked;
        cell->textField()->setStringValue("Row " + std::to_string(row));
        return cell;
    }
    std::function<NSTextField*()> makeField = [] { return new Field; };
    // -1 matches no row, so by default none is locked.
    long locked = -1;
};

} // namespace

TEST(NSTableView, ReturnEditsTheFieldOfTheOneSelectedRowThatTakesTheKeyboard)
{
    FieldSource source;
    source.locked = 2;
    NSWindow window(CGRect(0, 0, 200, 120), NSWindow::StyleMask::titled);
    NSTableView* table = showTableInWindow(window, source);
    table->setAllowsMultipleSelection(true);
    // Makes sure the cells exist, because the lookup below does not create them and its result is
    // used without a null check.
    window.contentView()->layoutSubtreeIfNeeded();
    auto field = [&](long row) { return static_cast<NSTableCellView*>(table->viewAtColumn(0, row, false))->textField(); };

    NSIndexSet two = NSIndexSet::indexSetWithIndex(0);
    two.addIndex(1);
    table->selectRowIndexes(two, false);
    // With two rows selected there is no single field to choose, so Return edits neither.
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_FALSE(field(0)->isEditing());
    EXPECT_FALSE(field(1)->isEditing());

    table->selectRowIndexes(NSIndexSet::indexSetWithIndex(2), false);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_FALSE(field(2)->isEditing());

    table->selectRowIndexes(NSIndexSet::indexSetWithIndex(1), false);
    // Key_Enter is the keypad key, so this checks that it acts like Return.
    QTest::keyClick(table, Qt::Key_Enter);
    EXPECT_TRUE(field(1)->isEditing());
    EXPECT_EQ(window.firstResponder(), field(1));
    window.close();
}

TEST(NSTableView, RowsScrollClearOfTheScrollViewsContentInsets)
{
    // Ten rows of 20 under a view 30 high laid over the scroll view's bottom.
    Fixture f(10);
    // Switched off first, so that the insets set by hand are the ones in force.
    f.scrollView->setAutomaticallyAdjustsContentInsets(false);
    f.scrollView->setContentInsets({0, 0, 30, 0});
    f.scrollView->layoutSubtreeIfNeeded();
    f.table->scrollRowToVisible(9);
    // The inset leaves 100 - 30 = 70 points clear. To bring row 9's end at 200 above it, the
    // origin must be 200 - 70 = 130, beyond the 100 that would do without an inset.
    EXPECT_EQ(f.scrollView->contentView()->bounds().origin.y, 130);
    f.table->scrollRowToVisible(0);
    EXPECT_EQ(f.scrollView->contentView()->bounds().origin.y, 0);

    // Rows that fit above the inset do not scroll.
    Fixture few(3);
    few.scrollView->setAutomaticallyAdjustsContentInsets(false);
    few.scrollView->setContentInsets({0, 0, 30, 0});
    few.scrollView->layoutSubtreeIfNeeded();
    // Three rows need 60 points, but the table is stretched to the 70 that are clear. It is no
    // taller than that area, so the attempt to scroll to 100 ends at 0.
    EXPECT_EQ(few.table->frame().size.height, 70);
    few.scrollTo(100);
    EXPECT_EQ(few.scrollView->contentView()->bounds().origin.y, 0);
}

TEST(NSTableView, AClickOnATextFieldOfARowSelectsTheRowFirst)
{
    auto label = [](bool selectable) {
        // The returned factory captures its flag by value, since it runs long after this call has
        // ended.
        return [selectable]() -> NSTextField* {
            NSTextField* made = NSTextField::labelWithString("");
            made->setSelectable(selectable);
            return made;
        };
    };
    struct Case {
        const char* name;
        std::function<NSTextField*()> makeField;
        bool editsOnTheSecondClick;
    };
    for (const Case& c : {Case{"a label", label(false), false}, Case{"a selectable label", label(true), false},
                          Case{"an editable field", [] { return new NSTextField; }, true}}) {
        SCOPED_TRACE(c.name);
        FieldSource source;
        source.makeField = c.makeField;
        NSWindow window(CGRect(0, 0, 200, 120), NSWindow::StyleMask::titled);
        NSTableView* table = showTableInWindow(window, source);
        // Clicks here go through the window, so it has to be on screen and laid out before a
        // position in it means anything.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
        window.contentView()->layoutSubtreeIfNeeded();
        NSTextField* field = static_cast<NSTableCellView*>(table->viewAtColumn(0, 1, false))->textField();
        const QPoint inText(20, 10);

        QApplication::setActiveWindow(window.qtWidget());
        // The first click goes to the row even for an editable field: the table becomes first
        // responder and no editing starts.
        testsupport::clickInWindow(*field, inText);
        EXPECT_EQ(table->selectedRow(), 1);
        EXPECT_EQ(window.firstResponder(), table);
        EXPECT_EQ(QApplication::focusWidget(), table) << "the arrow keys go to the table";
        EXPECT_FALSE(field->isEditing());
        // Once the row is selected, a field that takes the keyboard takes the click.
        testsupport::clickInWindow(*field, inText);
        EXPECT_EQ(table->selectedRow(), 1);
        // Just the editable field starts editing; for both labels the second click changes neither
        // the selection nor the editing state.
        EXPECT_EQ(field->isEditing(), c.editsOnTheSecondClick);
        window.close();
    }
}
