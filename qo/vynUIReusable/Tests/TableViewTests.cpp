/*
 * Exercises the table classes from single cells up to a scrolling list in a window. Small data
 * sources and contexts feed a table through its delegate, clicks or direct calls change the
 * selection, and the tests then read the state of row views and cells or the pixels of a grabbed
 * image. Row views and cells come into being during layout, so a test sets the delegate and data
 * source, forces a layout, and only then looks at them. Recording subclasses keep the calls they
 * receive, which lets order and number be compared exactly.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/NSScrollView+Embedding.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableRowItemView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableRowView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableViewController.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableViewDelegate.h"

#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUIExtensions/AppKit/Collections/NSOutlineView+Rows.h"

#include "AppKitGui/QtConversions.h"
#include "AppKitQt/NSScroller.h"
#include "AppKitQt/NSTextField.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace qo;

namespace {

// Sends an expected colour through the library's own Qt conversion, so it can be compared with a
// grabbed pixel by equality.
QColor qColor(const NSColor::Ptr& color) { return toQColor(*color->cgColor()); }

NSColor::Ptr red() { return NSColor::colorWithRed(1, 0, 0, 1); }
NSColor::Ptr blue() { return NSColor::colorWithRed(0, 0, 1, 1); }
NSColor::Ptr white() { return NSColor::colorWithWhite(1, 1); }

// Records every `setSelected` it hears.
class RecordingItem : public TableRowItemView {
public:
    void setSelected(bool selected) override
    {
        // The base goes first, so by the time a call is recorded isSelected already reflects it.
        TableRowItemView::setSelected(selected);
        calls.push_back(selected);
    }
    std::vector<bool> calls;
};

// Not a row item, though it answers to the same name.
class LookAlike : public NSView {
public:
    // This class does not derive from TableRowItemView, so a dynamic cast to that type fails on
    // it. Its list stays empty unless something calls the method through this very class.
    void setSelected(bool selected) { calls.push_back(selected); }
    std::vector<bool> calls;
};

// Rows of a recording item and a look-alike, both from the table's reuse queue.
class TwoColumns : public NSObject, public NSTableViewDataSource, public TableViewCellViewProviding {
public:
    explicit TwoColumns(long rows) : rows(rows) {}
    long numberOfRowsInTableView(NSTableView&) override { return rows; }
    NSView* viewForTableColumn(NSTableView& table, NSTableColumn* column, long) override
    {
        // The column identifier picks the cell class: "item" gives a recording item, and any other
        // name gives a look-alike.
        if (column->identifier().rawValue == "item") return makeReusableView<RecordingItem>(table);
        return makeReusableView<LookAlike>(table);
    }
    long rows;
};

// A table of the library in a scroll view, 20-point rows over the whole width.
struct TableFixture {
    // The columns share the width equally: two columns in the default 200 points get 100 each.
    explicit TableFixture(std::vector<std::string> columns, CGSize size = {200, 200})
    {
        auto made = make<TableView>();
        // Keeps a plain pointer before ownership moves into the scroll view below. It is valid
        // only as long as scrollView lives.
        table = made.get();
        // With no header the rows begin at the top edge, so an image's y can be compared directly
        // with a row's rectangle.
        table->setHeaderView(nullptr);
        table->setRowHeight(20);
        table->setBackgroundColor(white());
        for (const std::string& identifier : columns) {
            auto column = std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier(identifier));
            column->setWidth(size.width / CGFloat(columns.size()));
            table->addTableColumn(column);
        }
        scrollView = makeScrollView(std::move(made));
        scrollView->setFrame(CGRect(CGPoint(), size));
        // No data source is set yet, so a test must lay out again after setting one before it asks
        // for rows or cells.
        scrollView->layoutSubtreeIfNeeded();
    }
    void click(long row)
    {
        // Aims at the row's vertical middle and at x 10, which lies in the first column. The row
        // must already exist, as its rectangle gives the position.
        CGRect rect = table->rectOfRow(row);
        QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(10, int(rect.midY())));
    }
    // Null means either that the cell has a different class or that it has not been made yet: the
    // false argument tells the table not to create it for this query.
    template <class Cell>
    Cell* cell(long column, long row)
    {
        return dynamic_cast<Cell*>(table->viewAtColumn(column, row, false));
    }

    std::unique_ptr<NSScrollView> scrollView;
    TableView* table = nullptr;
};

}  // namespace

TEST(TableRowItem, HearsFalseOnceWhenMade)
{
    auto item = make<RecordingItem>();
    // Nothing in the test calls setSelected, so the single false comes from making the item.
    EXPECT_EQ(item->calls, std::vector<bool>{false});
    EXPECT_FALSE(item->isSelected());
    EXPECT_FALSE(item->translatesAutoresizingMaskIntoConstraints());
}

TEST(TableRowView, ClickingARowSelectsItsRowItemCellsAlone)
{
    // Source and delegate are declared before the fixture, so they are destroyed after the table
    // that refers to them.
    TwoColumns source(3);
    TableViewDelegate<TwoColumns> delegate(&source);
    TableFixture f({"item", "other"});
    f.table->setDelegate(&delegate);
    f.table->setDataSource(&source);
    f.scrollView->layoutSubtreeIfNeeded();
    // Proves that both kinds of cell exist. Otherwise the empty call lists checked later would say
    // nothing.
    ASSERT_TRUE(f.cell<RecordingItem>(0, 1));
    ASSERT_TRUE(f.cell<LookAlike>(1, 1));

    f.click(1);
    EXPECT_EQ(f.table->selectedRow(), 1);
    EXPECT_TRUE(f.cell<RecordingItem>(0, 1)->isSelected());
    EXPECT_EQ(f.cell<RecordingItem>(0, 1)->calls.back(), true);
    EXPECT_FALSE(f.cell<RecordingItem>(0, 0)->isSelected());
    // Includes the clicked row: its look-alike must hear nothing although the item beside it was
    // selected.
    for (long row = 0; row < 3; ++row) EXPECT_TRUE(f.cell<LookAlike>(1, row)->calls.empty()) << row;

    // A click on another row moves the selection, so the item in row 1 must hear false and the one
    // in row 2 true.
    f.click(2);
    EXPECT_FALSE(f.cell<RecordingItem>(0, 1)->isSelected());
    EXPECT_EQ(f.cell<RecordingItem>(0, 1)->calls.back(), false);
    EXPECT_TRUE(f.cell<RecordingItem>(0, 2)->isSelected());
    for (long row = 0; row < 3; ++row) EXPECT_TRUE(f.cell<LookAlike>(1, row)->calls.empty()) << row;
}

TEST(TableRowView, SelectionReachesEveryRowItemInColumnOrder)
{
    // Writes its column name with each change, so one log shows the order across cells.
    struct Item : TableRowItemView {
        Item(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
        void setSelected(bool selected) override
        {
            TableRowItemView::setSelected(selected);
            log.push_back(name + (selected ? " on" : " off"));
        }
        std::vector<std::string>& log;
        std::string name;
    };
    // Declared before the table, because the cells hold a reference to it and must be gone first.
    std::vector<std::string> log;
    auto made = make<TableView>();
    // Taken before the move below empties made; the table itself lives on in the scroll view.
    TableView& table = *made;
    std::unique_ptr<NSScrollView> scroll = makeScrollView(std::move(made));
    for (const char* name : {"a", "b", "c"}) table.addTableColumn(std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier(name)));

    class Cells : public NSObject, public NSTableViewDataSource, public TableViewCellViewProviding {
    public:
        explicit Cells(std::vector<std::string>& log) : log(log) {}
        long numberOfRowsInTableView(NSTableView&) override { return 1; }
        NSView* viewForTableColumn(NSTableView&, NSTableColumn* column, long) override
        {
            // The middle column gets a bare view, so the selection has to pass over a gap and
            // still reach the item in column c.
            if (column->identifier().rawValue == "b") return new NSView;
            // The cell leaves its unique pointer here and goes to the table as a raw pointer.
            return make<Item>(log, column->identifier().rawValue).release();
        }
        std::vector<std::string>& log;
    } cells(log);
    TableViewDelegate<Cells> delegate(&cells);
    table.setDelegate(&delegate);
    table.setDataSource(&cells);
    scroll->setFrame(CGRect(0, 0, 300, 100));
    scroll->layoutSubtreeIfNeeded();
    // Making a cell already reports an "off", so those entries are removed before the selection is
    // tested.
    log.clear();

    // False replaces the selection instead of extending it. With a single row, selecting and
    // clearing give one "on" and one "off" per item.
    table.selectRowIndexes(NSIndexSet{0}, false);
    table.deselectAll();
    EXPECT_EQ(log, (std::vector<std::string>{"a on", "c on", "a off", "c off"}));
}

TEST(TableView, SetsUpItsSpacingGridAndLayoutBeforeSetupUI)
{
    // Copies the table's settings at the moment setupUI runs. Reading them after make would not
    // show whether they were in place before the hook.
    struct Recording : TableView {
        void setupUI() override
        {
            spacing = intercellSpacing();
            mask = gridStyleMask();
            translates = translatesAutoresizingMaskIntoConstraints();
            ++runs;
        }
        // The starting values differ from each expected one, so a setting that was not yet
        // applied, or a hook that did not run, shows up as a mismatch.
        CGSize spacing{-1, -1};
        unsigned mask = 0;
        bool translates = true;
        int runs = 0;
    };
    auto table = make<Recording>();
    EXPECT_EQ(table->runs, 1);
    // No gap between columns and one point between rows.
    EXPECT_EQ(table->spacing, CGSize(0, 1));
    EXPECT_EQ(table->mask, NSTableView::GridLineStyle::solidHorizontalGridLineMask);
    EXPECT_FALSE(table->translates);
}

// Grid lines in red over white: below the last row there are none, and without rows none at all.
TEST(TableView, GridLinesStopAtTheLastRow)
{
    struct Case {
        long rows;
        const char* artifact;
    };
    // Three rows check where the lines end; zero rows check that an empty table draws none.
    for (const Case& c : {Case{3, "table-grid-3-rows.png"}, Case{0, "table-grid-no-rows.png"}}) {
        SCOPED_TRACE(c.artifact);
        TwoColumns source(c.rows);
        TableFixture f({"item"});
        f.table->setGridColor(red());
        f.table->setDataSource(&source);
        f.scrollView->layoutSubtreeIfNeeded();
        QImage image = testsupport::grabToArtifact(*f.scrollView, c.artifact);

        QColor grid = qColor(red());
        // The lower edge of the last row. Without rows it is 0, so each y of the image counts as
        // below the rows.
        int end = c.rows ? int(f.table->rectOfRow(c.rows - 1).maxY()) : 0;
        // Below the end no line may appear, and the pixel just above it must be one. Lines higher
        // up are left to the count that follows.
        for (int y = 0; y < image.height(); ++y) {
            bool lined = image.pixelColor(100, y) == grid;
            if (y >= end) {
                EXPECT_FALSE(lined) << "line at y " << y;
            } else if (y == end - 1) {
                EXPECT_TRUE(lined) << "no line under the last row";
            }
        }
        int lines = 0;
        // Each match adds 1. Three rows must give exactly 3, which also rules out a line two
        // pixels thick.
        for (int y = 0; y < image.height(); ++y) lines += image.pixelColor(100, y) == grid;
        EXPECT_EQ(lines, c.rows);
    }
}

// A context that answers nothing, one that answers everything, and one that is gone.
class Silent : public NSObject, public NSTableViewDataSource {
public:
    // Supplies rows and nothing else: it implements none of the providing or selecting interfaces
    // that a delegate may ask for.
    long numberOfRowsInTableView(NSTableView&) override { return 3; }
};

// Derives from Silent, so it can also be handed over as a plain Silent. Null is a real answer from
// its two view methods.
class Answering : public Silent, public TableViewRowViewProviding, public TableViewRowSelecting,
                  public TableViewCellViewProviding {
public:
    NSTableRowView* rowViewForRow(NSTableView&, long) override { return nullptr; }
    // The set starts empty, so each row is refused until a test adds its number.
    bool shouldSelectRow(NSTableView&, long row) override { return selectable.count(row) != 0; }
    NSView* viewForTableColumn(NSTableView&, NSTableColumn*, long) override { return nullptr; }
    std::set<long> selectable;
};

TEST(TableViewDelegate, AContextThatIsGoneAnswersTheDefaults)
{
    TableFixture f({"item"});
    auto context = std::make_unique<Answering>();
    TableViewDelegate<Answering> delegate(context.get());
    EXPECT_EQ(delegate.context(), context.get());
    // The delegate does not keep its context alive. Once the context is destroyed, context() gives
    // null instead of a stale pointer.
    context.reset();
    EXPECT_EQ(delegate.context(), nullptr);
    EXPECT_EQ(delegate.rowViewForRow(*f.table, 0), nullptr);
    EXPECT_EQ(delegate.viewForTableColumn(*f.table, f.table->tableColumns()[0].get(), 0), nullptr);
    // The switch has no say once the context is gone: row 0 stays selectable though selection is
    // turned off.
    delegate.setSelectionEnabled(false);
    EXPECT_TRUE(delegate.shouldSelectRow(*f.table, 0));

    auto shared = std::make_shared<Answering>();
    TableViewDelegate<Answering> sharedDelegate(shared);
    // While alive, the context refuses row 0 because its set is empty. After the reset the same
    // question gives true, so the refusal really came from the context.
    EXPECT_FALSE(sharedDelegate.shouldSelectRow(*f.table, 0));
    // This was the last owner, so the context dies here only because the delegate holds no share
    // in it.
    shared.reset();
    EXPECT_TRUE(sharedDelegate.shouldSelectRow(*f.table, 0));
    EXPECT_EQ(sharedDelegate.rowViewForRow(*f.table, 0), nullptr);
}

TEST(TableViewDelegate, AContextThatAnswersNothingGetsReusedRowViewsInTheGridColour)
{
    Silent context;
    TableViewDelegate<Silent> delegate(&context);
    TableFixture f({"item"});
    f.table->setGridColor(red());
    f.table->setDelegate(&delegate);
    f.table->setDataSource(&context);
    f.scrollView->layoutSubtreeIfNeeded();

    // Remembers the row views by address, to recognise them after the reload.
    std::set<NSTableRowView*> rows;
    for (long row = 0; row < 3; ++row) {
        // The context provides no row views, so these come from the delegate, which gives them an
        // identifier and the table's grid colour.
        auto* rowView = dynamic_cast<TableRowView*>(f.table->rowViewAtRow(row, false));
        ASSERT_TRUE(rowView) << row;
        ASSERT_TRUE(rowView->identifier());
        EXPECT_EQ(rowView->identifier()->rawValue, "vid:TableRowView");
        EXPECT_EQ(rowView->separatorColor(), f.table->gridColor());
        rows.insert(rowView);
    }
    EXPECT_EQ(delegate.viewForTableColumn(*f.table, f.table->tableColumns()[0].get(), 0), nullptr);
    f.table->reloadData();
    f.scrollView->layoutSubtreeIfNeeded();
    // Checks membership, not position: a row may get the view that another row had before, but no
    // new view may appear.
    for (long row = 0; row < 3; ++row) EXPECT_TRUE(rows.count(f.table->rowViewAtRow(row, false))) << row;
}

TEST(TableViewDelegate, AContextsOwnAnswersWinNullIncluded)
{
    Answering context;
    TableViewDelegate<Answering> delegate(&context);
    TableFixture f({"item"});
    f.table->setDelegate(&delegate);
    f.table->setDataSource(&context);
    f.scrollView->layoutSubtreeIfNeeded();
    NSTableRowView* rowView = f.table->rowViewAtRow(0, false);
    ASSERT_TRUE(rowView);
    // The context's null stands, so the delegate does not put in its own TableRowView. The table
    // still has a row view, just not of that class.
    EXPECT_EQ(dynamic_cast<TableRowView*>(rowView), nullptr);
    EXPECT_EQ(f.table->viewAtColumn(0, 0, false), nullptr);
}

// Which clicks select, by context and by the delegate's switch.
TEST(TableViewDelegate, ClicksSelectAsTheContextOrTheSwitchSays)
{
    enum class Kind { gone, silent, refusing, allowing };
    // Each case pairs a kind of context with the switch and says whether a click on row 1 selects.
    struct Case {
        const char* name;
        Kind kind;
        bool enabled;
        bool selects;
    };
    // The switch decides only for a living context with no opinion, the silent one. A context that
    // answers overrides it both ways, and one that is gone allows selection even with the switch
    // off.
    const Case cases[] = {
        {"gone, switched off", Kind::gone, false, true},
        {"silent, switched on", Kind::silent, true, true},
        {"silent, switched off", Kind::silent, false, false},
        {"refusing, switched on", Kind::refusing, true, false},
        {"allowing, switched off", Kind::allowing, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows come from a separate object, so the table still has three of them when the
        // context is gone.
        Silent rows;
        auto silent = std::make_shared<Silent>();
        auto answering = std::make_shared<Answering>();
        // Row 1 is the one clicked below. In the refusing case the set stays empty.
        if (c.kind == Kind::allowing) answering->selectable = {1};
        // The delegate is typed for Silent in each case, so an Answering context's selecting
        // interface has to be found from the object at run time.
        TableViewDelegate<Silent> delegate(c.kind == Kind::silent || c.kind == Kind::gone
                                               ? silent
                                               : std::static_pointer_cast<Silent>(answering));
        // Released only after the delegate was built, so the delegate has seen a living context
        // and then lost it.
        if (c.kind == Kind::gone) silent.reset();
        delegate.setSelectionEnabled(c.enabled);
        TableFixture f({"item"});
        f.table->setDelegate(&delegate);
        f.table->setDataSource(&rows);
        f.scrollView->layoutSubtreeIfNeeded();

        f.click(1);
        // A selected row of -1 means that there is no selection.
        EXPECT_EQ(f.table->selectedRow(), c.selects ? 1 : -1);
    }
}

namespace {

// Logs its hooks and its table's reloads.
class RecordingController : public TableViewController {
public:
    struct ReloadingTable : TableView {
        void reloadData() override
        {
            // The pointer is null until the controller's constructor sets it, so a reload before
            // that goes unrecorded.
            if (log) log->push_back("reloadData");
            TableView::reloadData();
        }
        std::vector<std::string>* log = nullptr;
    };

    // The cast holds because makeTable creates exactly this class. By the time the body runs, log
    // has been constructed and its address can be handed out.
    RecordingController() : TableViewController(makeTable()) { static_cast<ReloadingTable&>(tableView()).log = &log; }

    std::vector<std::string> log;
    int layoutDefaults = 0;
    int layouts = 0;
    bool scrollerOnAtSetup = false;

    void viewDidLayout() override
    {
        ++layouts;
        TableViewController::viewDidLayout();
    }

protected:
    void setupUI() override
    {
        // Read inside the hook, to show that the scroller was switched on before setupUI and not
        // at some later point of loading.
        scrollerOnAtSetup = scrollView().hasVerticalScroller();
        log.push_back("setupUI");
    }
    void setupLayout() override { log.push_back("setupLayout"); }
    // Spelled with a small s, unlike the tab controller's setupDataSource. The logged text follows
    // the same spelling.
    void setupDatasource() override { log.push_back("setupDatasource"); }
    void setupHandlers() override { log.push_back("setupHandlers"); }
    void setupDefaults() override { log.push_back("setupDefaults"); }
    void setupLayoutDefaults() override { ++layoutDefaults; }

private:
    // Static because it runs while the base is still being constructed, before this object's
    // members exist.
    static std::unique_ptr<NSTableView> makeTable() { return make<ReloadingTable>(); }
};

}  // namespace

TEST(TableViewController, LoadingRunsTheHooksThenOneReload)
{
    auto controller = std::make_shared<RecordingController>();
    EXPECT_FALSE(controller->isViewLoaded());
    // The first request for the view triggers loading, and the view returned is the scroll view
    // itself. The reload comes last, after the hooks.
    EXPECT_EQ(controller->view(), &controller->scrollView());
    EXPECT_EQ(controller->log, (std::vector<std::string>{"setupUI", "setupLayout", "setupDatasource", "setupHandlers",
                                                         "setupDefaults", "reloadData"}));
    EXPECT_TRUE(controller->scrollerOnAtSetup);
    EXPECT_EQ(controller->scrollView().documentView(), &controller->tableView());
    EXPECT_FALSE(controller->scrollView().translatesAutoresizingMaskIntoConstraints());
    // A TableView turns this off in its own setup, so it must have been turned on again for its
    // place as document view.
    EXPECT_TRUE(controller->tableView().translatesAutoresizingMaskIntoConstraints());
    // A second request must not load again, so the log keeps its six entries.
    controller->view();
    EXPECT_EQ(controller->log.size(), 6u);

    TableViewController plain;
    // Without a table passed in, the controller makes one of the library's own class.
    EXPECT_TRUE(dynamic_cast<TableView*>(&plain.tableView()));
}

TEST(TableViewController, LayoutDefaultsRunOnEveryPassUntilTheFirstAppearanceAndTheScrollViewFillsTheWindow)
{
    auto controller = std::make_shared<RecordingController>();
    controller->tableView().addTableColumn(std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier("c")));
    NSWindow window(CGRect(100, 100, 400, 300), NSWindow::StyleMask::titled | NSWindow::StyleMask::resizable);
    window.setContentViewController(controller);
    // How many passes installing takes is left open; what counts is that each one so far also ran
    // the defaults.
    ASSERT_GE(controller->layouts, 1);
    EXPECT_EQ(controller->layoutDefaults, controller->layouts);
    controller->view()->setNeedsLayout(true);
    window.layoutIfNeeded();
    EXPECT_EQ(controller->layoutDefaults, controller->layouts);

    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    // From here on the two counters must part: the resize adds layouts while the defaults stay
    // where they are.
    int atAppearance = controller->layoutDefaults;
    int layouts = controller->layouts;
    window.setFrame(CGRect(100, 100, 500, 400));
    window.layoutIfNeeded();
    EXPECT_GT(controller->layouts, layouts);
    EXPECT_EQ(controller->layoutDefaults, atAppearance);

    ScrollView& scroll = controller->scrollView();
    EXPECT_EQ(scroll.frame(), window.contentView()->bounds());
    ASSERT_TRUE(scroll.verticalScroller());
    // There is no data source and so nothing to scroll, yet the scroller must stay visible.
    EXPECT_FALSE(scroll.verticalScroller()->isHidden());
    testsupport::grabToArtifact(scroll, "table-view-controller.png");
    window.close();
}

namespace {

// A row of two labels, stacked, that turn white on a selected row.
class DocumentItem : public TableRowItemView {
public:
    // Both labels are null until setupUI makes them, which is why setSelected tests each one
    // before colouring it.
    NSTextField* fileLabel = nullptr;
    NSTextField* directoryLabel = nullptr;

    void setSelected(bool selected) override
    {
        TableRowItemView::setSelected(selected);
        NSColor::Ptr text = selected ? NSColor::whiteColor() : NSColor::labelColor();
        for (NSTextField* label : {fileLabel, directoryLabel})
            if (label) label->setTextColor(text);
    }

protected:
    void setupUI() override
    {
        fileLabel = NSTextField::labelWithString("");
        directoryLabel = NSTextField::labelWithString("");
        for (NSTextField* label : {fileLabel, directoryLabel}) {
            // Left on, the autoresizing mask would add constraints of its own that conflict with
            // those from setupLayout.
            label->setTranslatesAutoresizingMaskIntoConstraints(false);
            addSubview(label);
        }
    }
    void setupLayout() override
    {
        // The bars stand for the superview's edges, so the labels must already have been added, as
        // setupUI does.
        activate(LayoutConstraint::constraintsWithVisualFormat("|-12-[*]-12-|", 0, {}, {fileLabel}));
        activate(LayoutConstraint::constraintsWithVisualFormat("|-12-[*]-12-|", 0, {}, {directoryLabel}));
        // The vertical chain fixes the cell's height at both labels plus 18 points (8 + 2 + 8).
        // Two labels of 16 points would give 50, and this is what automatic row heights measure.
        activate(LayoutConstraint::constraintsWithVisualFormat("V:|-8-[*]-2-[*]-8-|", 0, {}, {fileLabel, directoryLabel}));
    }
};

class Documents : public NSObject, public NSTableViewDataSource, public TableViewCellViewProviding {
public:
    long numberOfRowsInTableView(NSTableView&) override { return 200; }
    NSView* viewForTableColumn(NSTableView& table, NSTableColumn*, long row) override
    {
        // A reused cell still carries the texts of its former row, so both labels are written each
        // time.
        auto* item = makeReusableView<DocumentItem>(table);
        item->fileLabel->setStringValue("Document " + std::to_string(row) + ".storyboard");
        item->directoryLabel->setStringValue("~/Projects/App " + std::to_string(row));
        return item;
    }
};

void sendWheel(NSView& over, int deltaY)
{
    QPointF at(20, 20);
    // Only the angle delta is filled in, as for a wheel with notches, where 120 is one notch. A
    // negative value scrolls down.
    QWheelEvent event(at, over.mapToGlobal(at), QPoint(), QPoint(0, deltaY), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&over, &event);
}

}  // namespace

// A list as a screen would build it: one column, no header, 200 rows of two labels at automatic heights.
TEST(TableView, ALongListScrollsByWheelWithSeparatorsAndOneSelection)
{
    Documents documents;
    TableViewDelegate<Documents> delegate(&documents);
    auto made = make<TableView>();
    TableView& table = *made;
    table.addTableColumn(std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier("document")));
    table.setHeaderView(nullptr);
    table.setBackgroundColor(white());
    useAutomaticRowHeights(table, 40);
    table.setDelegate(&delegate);
    table.setDataSource(&documents);
    auto scroll = makeScrollView<ScrollView>(std::move(made));
    NSWindow window(CGRect(100, 100, 300, 400), NSWindow::StyleMask::titled);
    auto* content = new NSView(CGRect(0, 0, 300, 400));
    window.setContentView(content);
    // Taken before release gives the scroll view to the content view, so the test can go on using
    // it.
    ScrollView& scrollView = *scroll;
    content->addSubview(scroll.release());
    // Must follow addSubview, because the format ties the scroll view to its superview's edges.
    activate(LayoutConstraint::constraintsWithVisualFormat("|[*]|", 0, {}, {&scrollView}));
    activate(LayoutConstraint::constraintsWithVisualFormat("V:|[*]|", 0, {}, {&scrollView}));
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    window.layoutIfNeeded();
    // Runs once the window has given the table its real width. The second layout then applies the
    // new column width to the cells.
    table.sizeLastColumnToFit();
    window.layoutIfNeeded();

    QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(30, int(table.rectOfRow(2).midY())));
    ASSERT_EQ(table.selectedRow(), 2);

    // Far enough down for rows and cells to be reused, then back to the selected row.
    CGFloat before = scrollView.contentView()->bounds().origin.y;
    // Forty notches must move the list by more than 1000 points, which is over 25 points a notch.
    for (int step = 0; step < 40; ++step) sendWheel(table, -120);
    QApplication::processEvents();
    window.layoutIfNeeded();
    EXPECT_GT(scrollView.contentView()->bounds().origin.y, before + 1000);
    // Five notches more than went down, so the list ends at its top, with row 2 in view again.
    for (int step = 0; step < 45; ++step) sendWheel(table, 120);
    QApplication::processEvents();
    window.layoutIfNeeded();

    // A start and a length, so the loops stop before location plus length.
    NSRange shown = table.rowsInRect(scrollView.contentView()->documentVisibleRect());
    ASSERT_GT(shown.length, 2u);
    for (long row = long(shown.location); row < long(shown.location + shown.length); ++row) {
        auto* rowView = dynamic_cast<TableRowView*>(table.rowViewAtRow(row, false));
        ASSERT_TRUE(rowView) << row;
        auto* item = dynamic_cast<DocumentItem*>(table.viewAtColumn(0, row, false));
        ASSERT_TRUE(item) << row;
        // Reused cells must not carry the selection along: only row 2 may report it, and each
        // label must show its own row's number.
        EXPECT_EQ(item->isSelected(), row == 2) << row;
        EXPECT_EQ(item->fileLabel->stringValue(), "Document " + std::to_string(row) + ".storyboard");
        EXPECT_GT(rowView->frame().size.height, 30) << row;
    }

    // Every shown row draws its separator in the table's grid colour at its bottom, the selected row its
    // selection instead.
    table.enumerateAvailableRowViewsUsingBlock([&](NSTableRowView& rowView, long) {
        // The cast relies on the delegate making TableRowView for rows, since Documents provides
        // no row views.
        auto& row = static_cast<TableRowView&>(rowView);
        // Pure red and blue stand out from the white background, so a single pixel tells separator
        // from selection.
        row.setSeparatorColor(red());
        row.setSelectionColor(blue());
    });
    QImage image = testsupport::grabToArtifact(scrollView, "table-long-list.png");
    // Row rectangles count from the top of the list and image pixels from the top of the visible
    // part, so the scroll offset is subtracted. A row ending at 150 with an offset of 100 has its
    // last pixel at y 49.
    CGFloat top = scrollView.contentView()->bounds().origin.y;
    int separators = 0;
    for (long row = long(shown.location); row < long(shown.location + shown.length); ++row) {
        CGRect rect = table.rectOfRow(row);
        int bottom = int(rect.maxY() - top) - 1;
        int middle = int(rect.midY() - top);
        // Skips rows cut off at an edge, whose sample points would lie outside the image.
        if (bottom < 0 || bottom >= image.height() || middle < 0) continue;
        QColor expected = qColor(row == 2 ? blue() : red());
        // The selection covers the separator, so row 2 shows blue even on its bottom pixel.
        EXPECT_EQ(image.pixelColor(150, bottom), expected) << row;
        EXPECT_EQ(image.pixelColor(250, middle) == qColor(blue()), row == 2) << row;
        ++separators;
    }
    // Guards against a loop that skipped nearly all rows and so checked next to nothing: at least
    // six must have been sampled.
    EXPECT_GT(separators, 5);
    window.close();
}
