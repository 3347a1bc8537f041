/*
 * Right-clicks in an exposed window open the explorer's context menu, and the tests compare its
 * titles, the rows it frames in magenta and what its entries do. The fixture builds a small folder
 * on disk, loads it into the view, and replaces the process-wide defaults and file viewer until
 * teardown. A test selects rows, clicks a point computed from the laid-out row rectangles, then
 * triggers entries by title. Results come back through the view's callbacks or a recording viewer.
 * The last test puts a desktop viewer in its place, talking to a fake file manager on a private
 * bus.
 */
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/C1BFileSystemOutlineView.h"

#include "../../vynFS/Tests/TempDirectory.h"

#include "AppKit/NSWorkspace.h"
#include "AppKitGui/DesktopFileViewer.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/NSUserDefaults.h"
#include "TestSupport/PrivateMessageBus.h"
#include "TestSupportGui/Grabs.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace qo;

namespace {

using Item = C0FileSystemOutlineView::Item;
using Root = C0FileSystemOutlineView::Root;
using Strings = std::vector<std::string>;
using Rows = std::vector<long>;
// First and last row of a framed run.
using Runs = std::vector<std::pair<long, long>>;

// Records the paths it is asked to show instead of showing them.
class RecordingFileViewer : public NSWorkspace::FileViewer {
public:
    // Each call adds one inner list, so one request for two paths differs from two requests for
    // one path each.
    void activateFileViewerSelecting(const std::vector<URL>& urls) override
    {
        Strings paths;
        for (const URL& url : urls) paths.push_back(url.path());
        shown.push_back(paths);
    }
    std::vector<Strings> shown;
};

// A view-based explorer in a shown window over the folder "p", expanded, with its rows
//   0 p, 1 a.txt, 2 b.txt, 3 c.txt, 4 d (holding x.txt), 5 e.txt, 6 f.txt, 7 g.txt, 8 h.txt.
// The columns keep their widths, so the right part of each row lies outside every column.
class FileSystemContextMenuTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // Defaults and file viewer are shared by the whole process, so the old ones are kept for
        // TearDown and replaced before the view is created.
        previousDefaults = NSUserDefaults::standard();
        NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt));
        previousViewer = NSWorkspace::sharedWorkspace().fileViewer();
        NSWorkspace::sharedWorkspace().setFileViewer(viewer);
        dir.directory("p/d");
        dir.file("p/d/x.txt");
        for (const char* name : {"a.txt", "b.txt", "c.txt", "e.txt", "f.txt", "g.txt", "h.txt"})
            dir.file(std::string("p/") + name);

        // The window has to be exposed first, because rightClick() sends its events to the native
        // window handle.
        window.makeKeyAndOrderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
        // Ownership moves to the content view through release(). The raw pointer in view stays
        // usable only as long as the view remains in the window.
        auto made = make<C1BFileSystemOutlineView>(CGRect(0, 0, 360, 480));
        view = made.get();
        window.contentView()->addSubview(made.release());
        // Answers each load request at once by expanding the item. It is set before the roots are
        // handed over, so that the expansion below finds the children loaded.
        view->onLoadItem.set(std::nullopt, [](const Item& item) { item->expand(); });
        outline().setColumnAutoresizingStyle(NSTableView::ColumnAutoresizingStyle::none);
        // The name column gets 150 points and the size column 60, about 210 of the 360 available.
        // So x = 30 falls in the name column and x = 300 beyond both.
        for (const auto& column : outline().tableColumns()) column->setWidth(column.get() == outline().outlineTableColumn() ? 150 : 60);
        root = CRootFileSystemItem::create(dir.path() + "/p", FileManager::defaultManager());
        view->setRootFileSystemItems({root});
        outline().expandItem(root);
        layOut();
        // Nine rows are the root, the folder d and seven files; x.txt is not counted while d is
        // collapsed. A failure here skips the test body, but TearDown still runs.
        ASSERT_EQ(outline().numberOfRows(), 9);
    }
    // A failed assertion can leave a menu open, so any popup is closed before the window. The
    // shared viewer and defaults are restored even if the test installed another viewer.
    void TearDown() override
    {
        closeMenu();
        window.close();
        NSWorkspace::sharedWorkspace().setFileViewer(previousViewer);
        NSUserDefaults::setStandard(previousDefaults);
    }

    CFileSystemOutlineView& outline() { return view->outlineView(); }
    // Row rectangles are read to compute click points, so this has to run after a change to the
    // rows or columns and before the next click.
    void layOut()
    {
        outline().tile();
        window.contentView()->layoutSubtreeIfNeeded();
    }
    // Replaces the selection, and an empty list clears it. An index set keeps neither order nor
    // duplicates, so {8, 1, 5} selects rows 1, 5 and 8 in that order.
    void select(const Rows& rows)
    {
        NSIndexSet indexes;
        for (long row : rows) indexes.addIndex(std::uint64_t(row));
        outline().selectRowIndexes(indexes, false);
    }
    // Null when the row holds no file system item, so callers pass rows they know to exist.
    Item itemAt(long row) { return std::dynamic_pointer_cast<CFileSystemItem>(outline().itemAtRow(row)); }
    // An empty argument gives the root folder itself without a trailing slash, so that it compares
    // equal to the root's own path.
    std::string path(const std::string& relative) { return dir.path() + "/p" + (relative.empty() ? "" : "/" + relative); }

    // A point of a row: inside the name column, or right of every column.
    CGPoint inRow(long row) { return CGPoint(30, outline().rectOfRow(row).midY()); }
    CGPoint rightOfColumns(long row) { return CGPoint(300, outline().rectOfRow(row).midY()); }
    CGPoint belowTheRows() { return CGPoint(30, outline().rectOfRow(outline().numberOfRows() - 1).maxY() + 20); }

    // A right click through the window, as the desktop delivers it; answers the menu it opened, if any.
    QMenu* rightClick(CGPoint point)
    {
        QWindow* handle = window.qtWidget()->windowHandle();
        // The point goes from outline to screen to window coordinates, since the events are sent
        // to the window and Qt finds the widget under them.
        QPoint at = handle->mapFromGlobal(outline().mapToGlobal(QPoint(int(point.x), int(point.y))));
        QTest::mousePress(handle, Qt::RightButton, {}, at);
        QTest::mouseRelease(handle, Qt::RightButton, {}, at);
        // Null when no popup opened or the popup is no QMenu. The menu is still open on return,
        // and the caller closes it.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    void closeMenu()
    {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    // The titles as shown, a separator as "-".
    static Strings titles(const QMenu& menu)
    {
        Strings shown;
        for (QAction* action : menu.actions())
            shown.push_back(action->isSeparator() ? "-" : action->text().replace("&&", "&").toStdString());
        return shown;
    }
    // Triggers the first action with this title without closing the menu, so several entries can
    // be chosen from one click. An unknown title records a failure and lets the test continue.
    static void choose(QMenu& menu, const std::string& title)
    {
        for (QAction* action : menu.actions())
            if (action->text().replace("&&", "&").toStdString() == title) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no entry " << title;
    }
    std::vector<CGRect> rects(const Runs& runs)
    {
        std::vector<CGRect> framed;
        // The union of the first and last row also covers the rows between: {2, 4} reaches from
        // the top of row 2 to the bottom of row 4.
        for (auto [first, last] : runs) framed.push_back(outline().rectOfRow(first).unionWith(outline().rectOfRow(last)));
        return framed;
    }

    test::TempDirectory dir;
    NSWindow window{CGRect(100, 100, 360, 480), NSWindow::StyleMask::titled};
    // Not owned. The test that destroys the view sets this to null.
    C1BFileSystemOutlineView* view = nullptr;
    Root root;
    std::shared_ptr<RecordingFileViewer> viewer = std::make_shared<RecordingFileViewer>();
    std::shared_ptr<NSWorkspace::FileViewer> previousViewer;
    std::shared_ptr<NSUserDefaults> previousDefaults;
};

// The limits leave room for blended edges: pure magenta (255, 0, 255) passes, while white fails
// because its green is 255.
bool isMagenta(const QColor& colour) { return colour.red() > 200 && colour.green() < 90 && colour.blue() > 200; }

}  // namespace

// A click on a selected row acts on the whole selection, a click on another row on that row alone,
// and a click outside the columns opens the menu of the empty area.
TEST_F(FileSystemContextMenuTest, TheMenuFollowsTheClickedRowAndTheSelectionAndFramesWhatItActsOn)
{
    struct Case {
        const char* name;
        Rows selected;
        // Computed from the fixture when the case runs, because the point depends on the laid-out
        // rows.
        std::function<CGPoint(FileSystemContextMenuTest&)> point;
        Strings titles;
        // Neighbouring rows merge into one run, so the selection {2, 3, 4, 7} is framed as {2, 4}
        // and {7, 7}.
        Runs framed;
    };
    const Strings emptyArea = {"Add project folder", "-", "Reload"};
    // Frames and titles are decided separately. Right of the columns the titles are those of the
    // empty area, yet on selected row 3 of {2, 3, 5} the runs {2, 3} and {5, 5} are still framed.
    // A selection that includes the root offers no deletion.
    const Case cases[] = {
        {"below the last row", {}, [](auto& t) { return t.belowTheRows(); }, emptyArea, {}},
        {"below the rows of a selection", {2}, [](auto& t) { return t.belowTheRows(); }, emptyArea, {}},
        {"an unselected file", {5}, [](auto& t) { return t.inRow(1); }, {"Delete a.txt", "Show in Finder", "-", "Reload"}, {{1, 1}}},
        {"a folder", {}, [](auto& t) { return t.inRow(4); },
         {"Delete d", "-", "New File", "New Folder", "Show in Finder", "-", "Reload"}, {{4, 4}}},
        {"the root", {}, [](auto& t) { return t.inRow(0); },
         {"Close p", "-", "New File", "New Folder", "Show in Finder", "-", "Reload"}, {{0, 0}}},
        {"the one selected row", {6}, [](auto& t) { return t.inRow(6); }, {"Delete f.txt", "Show in Finder", "-", "Reload"}, {{6, 6}}},
        {"a row of a selection", {2, 3, 4, 7}, [](auto& t) { return t.inRow(3); },
         {"Delete selected items", "Show in Finder", "-", "Reload"}, {{2, 4}, {7, 7}}},
        {"a selection holding the root", {0, 2, 3}, [](auto& t) { return t.inRow(2); }, {"Show in Finder", "-", "Reload"}, {{0, 0}, {2, 3}}},
        {"a row outside the selection", {2, 3}, [](auto& t) { return t.inRow(7); }, {"Delete g.txt", "Show in Finder", "-", "Reload"}, {{7, 7}}},
        {"outside every column", {}, [](auto& t) { return t.rightOfColumns(3); }, emptyArea, {}},
        {"outside every column of a selected row", {2, 3, 5}, [](auto& t) { return t.rightOfColumns(3); }, emptyArea, {{2, 3}, {5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.selected);
        QMenu* menu = rightClick(c.point(*this));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(titles(*menu), c.titles);
        // Has to be read while the menu is open, since closing it clears the frames.
        EXPECT_EQ(outline().contextMenuIndicatorsRects(), rects(c.framed));
        EXPECT_EQ(outline().selectedRowIndexes().count(), c.selected.size()) << "a right click selects nothing";
        menu->close();
        EXPECT_TRUE(outline().contextMenuIndicatorsRects().empty());
    }
}

// Samples pixels to prove that the frames are drawn as outlines, then checks both ways they
// disappear: closing the menu, and a click when no menu was ever shown.
TEST_F(FileSystemContextMenuTest, FramesAreMagentaOutlinesOfTheRunsUntilTheMenuClosesOrTheNextClick)
{
    select({2, 3, 4, 7});
    QMenu* menu = rightClick(inRow(3));
    ASSERT_NE(menu, nullptr);
    QImage shown = testsupport::grabToArtifact(*view, "file-system-context-menu.png");
    // A point of the outline in the grab of the whole view.
    auto pixel = [&](const QImage& image, CGFloat x, CGFloat y) {
        // The mapped point is used directly as a pixel position, which relies on the grab having
        // one pixel per point.
        QPoint at = outline().mapTo(view, QPoint(int(x), int(y)));
        return image.pixelColor(at);
    };
    // Bottom edges are sampled at maxY - 1, because maxY is already the first position below the
    // rectangle.
    CGRect run = outline().rectOfRow(2).unionWith(outline().rectOfRow(4));
    CGRect single = outline().rectOfRow(7);
    // Halfway across, a sample is far from the vertical sides and can only meet a horizontal line.
    CGFloat middle = run.midX();
    // The 1.5-point line lies inside each rectangle along its edges.
    for (auto [x, y] : {std::pair(middle, run.minY()), std::pair(middle, run.maxY() - 1), std::pair(run.minX(), outline().rectOfRow(3).midY()),
                        std::pair(middle, single.minY()), std::pair(middle, single.maxY() - 1)})
        EXPECT_TRUE(isMagenta(pixel(shown, x, y))) << x << "," << y;
    // Not between the rows of a run, nor inside it, nor on the rows between the runs.
    for (auto [x, y] : {std::pair(middle, outline().rectOfRow(3).minY()), std::pair(middle, outline().rectOfRow(3).midY()),
                        std::pair(run.minX(), outline().rectOfRow(5).midY()), std::pair(middle, run.minY() - 2)})
        EXPECT_FALSE(isMagenta(pixel(shown, x, y))) << x << "," << y;

    menu->close();
    QImage closed = testsupport::grabToArtifact(*view, "file-system-context-menu-closed.png");
    EXPECT_EQ(testsupport::countPixels(closed, isMagenta), 0);

    // Frames asked for without showing the menu go at the next click, which still selects the row under them.
    select({2, 3, 4, 7});
    // The event carries window coordinates, so the row's point is converted from the outline to
    // the window first.
    CGPoint inWindow = outline().convertPointToView(inRow(3), nullptr);
    // This builds the menu without opening it, so no closing menu will clear the frames and the
    // click below has to.
    ASSERT_NE(outline().menuForEvent(NSEvent(NSEvent::EventType::rightMouseDown, inWindow)), nullptr);
    EXPECT_EQ(outline().contextMenuIndicatorsRects().size(), 2u);
    EXPECT_GT(testsupport::countPixels(view->grab().toImage(), isMagenta), 0);
    QTest::mouseClick(&outline(), Qt::LeftButton, {}, QPoint(30, int(outline().rectOfRow(3).midY())));
    EXPECT_TRUE(outline().contextMenuIndicatorsRects().empty());
    // The same click reduces the selection from four rows to row 3, so clearing the frames does
    // not swallow it.
    EXPECT_EQ(outline().selectedRow(), 3);
    EXPECT_EQ(outline().selectedRowIndexes().count(), 1u);
    EXPECT_EQ(testsupport::countPixels(view->grab().toImage(), isMagenta), 0);
}

// Goes through one menu after another while the tree changes underneath, so the row numbers differ
// from those of the fixture from the first deletion on.
TEST_F(FileSystemContextMenuTest, EntriesFireTheBoxesWithWhatTheyCapturedAndNothingOnceTheViewIsGone)
{
    Strings deleted, created, closed;
    int addedRoots = 0;
    view->onDelete.set(std::nullopt, [&](const std::vector<Item>& items) {
        for (const Item& item : items) deleted.push_back(item->pathComponent());
    });
    view->onNewFile.set(std::nullopt, [&](const Item& folder) { created.push_back("file in " + folder->pathComponent()); });
    view->onNewFolder.set(std::nullopt, [&](const Item& folder) { created.push_back("folder in " + folder->pathComponent()); });
    view->onCloseRoot.set(std::nullopt, [&](const Root& closing) { closed.push_back(closing->path()); });
    view->onAddRoot.set([&] { ++addedRoots; });

    // The entry acts on the item of the click, even when another item has taken its row since.
    QMenu* menu = rightClick(inRow(1));
    ASSERT_NE(menu, nullptr);
    // With the file gone, refreshing and reloading moves b.txt up to row 1 while the menu for
    // a.txt is still open. A menu that looked up its row again would delete b.txt.
    std::filesystem::remove(path("a.txt"));
    root->refresh();
    view->reload();
    ASSERT_EQ(itemAt(1)->pathComponent(), "b.txt");
    choose(*menu, "Delete a.txt");
    EXPECT_EQ(deleted, Strings{"a.txt"});
    menu->close();
    // Rows now: 0 p, 1 b.txt, 2 c.txt, 3 d, 4 e.txt, 5 f.txt, 6 g.txt, 7 h.txt.
    menu = rightClick(inRow(3));
    ASSERT_NE(menu, nullptr);
    choose(*menu, "New File");
    choose(*menu, "New Folder");
    EXPECT_EQ(created, (Strings{"file in d", "folder in d"}));
    menu->close();
    menu = rightClick(inRow(0));
    ASSERT_NE(menu, nullptr);
    choose(*menu, "Close p");
    EXPECT_EQ(closed, Strings{path("")});
    menu->close();
    menu = rightClick(belowTheRows());
    ASSERT_NE(menu, nullptr);
    choose(*menu, "Add project folder");
    EXPECT_EQ(addedRoots, 1);
    menu->close();

    // "Reload" shows what changed on disk and keeps the selection by path.
    select({1, 6});
    // The list still holds a.txt from the first part.
    deleted.clear();
    menu = rightClick(inRow(6));
    ASSERT_NE(menu, nullptr);
    choose(*menu, "Delete selected items");
    EXPECT_EQ(deleted, (Strings{"b.txt", "g.txt"}));
    choose(*menu, "Show in Finder");
    // Both paths arrive in a single request, in row order.
    EXPECT_EQ(viewer->shown, (std::vector<Strings>{{path("b.txt"), path("g.txt")}}));
    // Removing c.txt moves g.txt from row 6 to row 5 and h.txt to row 6. A selection kept by row
    // number would end on h.txt.
    std::filesystem::remove(path("c.txt"));
    root->refresh();
    choose(*menu, "Reload");
    menu->close();
    EXPECT_EQ(outline().numberOfRows(), 7);
    // The lines below dereference the first and last index, which exist only if something is
    // selected.
    ASSERT_EQ(outline().selectedRowIndexes().count(), 2u);
    EXPECT_EQ(itemAt(long(*outline().selectedRowIndexes().firstIndex()))->pathComponent(), "b.txt");
    EXPECT_EQ(itemAt(long(*outline().selectedRowIndexes().lastIndex()))->pathComponent(), "g.txt");

    // Menus outlive their view; their entries then do nothing.
    std::vector<std::shared_ptr<NSMenu>> menus = {view->menu({0, 0}, {}), view->menu({0, 2}, {}), view->menu({0, 1}, {1, 2}),
                                                  view->menu({-1, -1}, {})};
    int entries = 0;
    for (const auto& kept : menus) entries += int(kept->numberOfItems());
    // Separators count too. The total of 21 proves the menus are filled, so the silence checked
    // below is not that of empty menus.
    EXPECT_EQ(entries, 7 + 7 + 4 + 3);
    deleted.clear();
    created.clear();
    closed.clear();
    viewer->shown.clear();
    // Removing the view hands back its ownership, and reset() destroys it while the menus are
    // still held.
    view->removeFromSuperview().reset();
    view = nullptr;
    for (const auto& kept : menus)
        for (long index = 0; index < kept->numberOfItems(); ++index) kept->performActionForItemAtIndex(index);
    EXPECT_TRUE(deleted.empty());
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(closed.empty());
    // Still 1 from the menu chosen earlier, so the kept entry added nothing.
    EXPECT_EQ(addedRoots, 1);
    EXPECT_TRUE(viewer->shown.empty());
}

TEST_F(FileSystemContextMenuTest, ShowInFinderAsksTheFileManagerOverTheBusOrOpensTheFolders)
{
    // Declared before the manager and the viewer, which both use its address.
    testsupport::PrivateMessageBus bus;
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    auto manager = std::make_unique<testsupport::FakeFileManager>(bus);
    ASSERT_TRUE(manager->isRegistered());
    Strings opened;
    // Stands in for opening a folder: it records the path and reports success.
    NSWorkspace::sharedWorkspace().setFileViewer(std::make_shared<DesktopFileViewer>(bus.address(), [&](const URL& folder) {
        opened.push_back(folder.path());
        return true;
    }));
    outline().expandItem(itemAt(4));
    layOut();
    // Rows now: 0 p, 1 a.txt, 2 b.txt, 3 c.txt, 4 d, 5 x.txt, 6 e.txt, 7 f.txt, 8 g.txt, 9 h.txt.
    ASSERT_EQ(itemAt(5)->pathComponent(), "x.txt");
    // The file manager receives URIs while the folder opener receives plain paths, so the expected
    // values are encoded through QUrl.
    auto uri = [&](const std::string& relative) { return QUrl::fromLocalFile(QString::fromStdString(path(relative))).toString(); };

    // Given out of order on purpose: the request lists a.txt, d/x.txt and g.txt by row.
    select({8, 1, 5});
    QMenu* menu = rightClick(inRow(5));
    ASSERT_NE(menu, nullptr);
    choose(*menu, "Show in Finder");
    menu->close();
    // The request travels over the bus, so the event loop has to run until it arrives, for five
    // seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !manager->shownItems.empty(); }, 5000));
    EXPECT_EQ(manager->shownItems, (std::vector<QStringList>{{uri("a.txt"), uri("d/x.txt"), uri("g.txt")}}));
    // Nothing signals that a folder will not be opened, so a late opening gets 50 milliseconds to
    // show up.
    QTest::qWait(50);
    EXPECT_TRUE(opened.empty());

    // Without the file manager, each folder holding the items opens once.
    manager.reset();
    menu = rightClick(inRow(5));
    ASSERT_NE(menu, nullptr);
    choose(*menu, "Show in Finder");
    menu->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.size() == 2; }, 5000));
    EXPECT_EQ(opened, (Strings{path(""), path("d")}));
}
