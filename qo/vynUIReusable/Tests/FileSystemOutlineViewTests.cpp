/*
 * Drives the file system outline in a real window with synthetic mouse and key events, and checks
 * folder loading, restored expansion, selection, hiding, double clicks and renaming in place. The
 * fixture gives each test a temporary folder, a defaults store of its own and a window. A test
 * builds files on disk, gets an explorer from makeView, hands it roots through
 * setRootFileSystemItems and expands rows from the top down, since a row can be looked up only
 * once its parent is open. The defaults last for the whole test, so a second explorer in the same
 * test restores what the first one saved.
 */
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/C0FileSystemOutlineView.h"
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/CFileSystemItemCellView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableView.h"

#include "../../vynFS/Tests/TempDirectory.h"
#include "../../vynRuntime/Tests/RecordingLogger.h"

#include "vynTypes/AppId.h"
#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include "AppKitQt/NSWindow.h"
#include "Foundation/NSUserDefaults.h"
#include "TestSupportGui/Grabs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>

using namespace qo;

namespace {

using Item = C0FileSystemOutlineView::Item;
using Root = C0FileSystemOutlineView::Root;
using Paths = std::vector<std::string>;

// The explorer with one view-based column of item cells: each shows the item's name, editable but for
// roots, and a committed name goes out through `onRename`. Double clicks are recorded by row.
class OneColumnOutlineView : public C0FileSystemOutlineView {
public:
    using C0FileSystemOutlineView::C0FileSystemOutlineView;

    NSView* viewForTableColumnItem(NSOutlineView& outline, NSTableColumn*, const NSOutlineItem& object) override
    {
        // An item of another type gets no cell at all, so the rest can rely on a file system item.
        auto item = std::dynamic_pointer_cast<CFileSystemItem>(object);
        if (!item) return nullptr;
        // The cell may have shown another item before, so the handler, the text and the editable
        // state are all set afresh on each call.
        auto* cell = makeReusableView<CFileSystemItemCellView>(outline);
        resizingWithSuperview(usingAutoresizingMask(*cell));
        // The old handler goes before the text changes, so nothing done to the field below can be
        // reported as a rename of the item the cell showed earlier.
        cell->onDidEndEditing.reset();
        setText(cell->textField(), item->attributes.resourceLocalizedName.value_or(""));
        cell->textField().setEditable(!isRoot(*item));
        // The handler holds the view weakly and the item strongly: a name committed after the view
        // is gone is dropped, while the item lives as long as the handler does.
        cell->onDidEndEditing.set(std::nullopt, [view = NSWeakReference<OneColumnOutlineView>(this), item](const std::string& name) {
            if (auto* self = view.get()) self->onRename.fire({item, name});
        });
        return cell;
    }

    void _handleDoubleClick(long row) override
    {
        // Recorded before the base class acts, so a click below the rows shows up as -1 even
        // though no item goes out for it.
        doubleClickedRows.push_back(row);
        C0FileSystemOutlineView::_handleDoubleClick(row);
    }

    std::vector<long> doubleClickedRows;

protected:
    // Gives the outline its single column. The column is handed over as a shared pointer first,
    // because setOutlineTableColumn gets only a bare pointer and cannot keep it alive.
    void setupColumns() override
    {
        auto column = std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier("name"));
        column->setWidth(280);
        outlineView().addTableColumn(column);
        outlineView().setOutlineTableColumn(column.get());
    }
};

// Lists nothing: every folder fails.
class FailingFileManager : public FileManager {
public:
    // The exception carries the path, so a caller that logs it can tell which folder failed.
    std::vector<std::string> contentsOfDirectoryAtPath(const std::string& path) const override
    {
        throw std::runtime_error("cannot list " + path);
    }
};

// A key view before and after the explorer in the window's focus chain.
class KeyView : public NSView {
public:
    using NSView::NSView;
    // Accepting focus gives Tab and Shift-Tab somewhere to land on either side of the outline.
    bool acceptsFirstResponder() const override { return true; }
};

// Begins with the prefix that SetUp installs, so the two strings have to change together.
const std::string restorationKey = "qor-dev-restoration@fileSystemOutline";

// Swaps the process-wide app prefix and standard defaults for the length of one test and puts both
// back afterwards, so tests do not see each other's saved expansion.
class FileSystemOutlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousPrefix = AppId::overridePrefix();
        AppId::setOverridePrefix("qor-dev");
        previousDefaults = NSUserDefaults::standard();
        // The defaults file lies in a folder of its own, not in `dir`, where it would turn up as a
        // row in the tree under test.
        NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(settings.path() + "/defaults.json"));
        window.makeKeyAndOrderFront();
        // Clicks and focus changes need an exposed window. A fatal failure here skips the test
        // body, but TearDown still runs and restores the globals.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    }
    void TearDown() override
    {
        // The window closes while the temporary defaults are still installed, so anything saved on
        // closing stays out of the previous store.
        window.close();
        NSUserDefaults::setStandard(previousDefaults);
        AppId::setOverridePrefix(previousPrefix);
    }

    // An explorer filling the window between two key views; the owner loads every folder it is asked about.
    OneColumnOutlineView& makeView()
    {
        NSView* content = window.contentView();
        // The key views are made once per test. On the first call the subviews are added in the
        // order before, explorer, after, which is the order the Tab test relies on; a later call
        // adds only another explorer.
        if (!before) {
            before = new KeyView(CGRect(0, 0, 10, 10));
            content->addSubview(before);
        }
        auto made = make<OneColumnOutlineView>(CGRect(10, 0, 300, 240));
        // The reference is taken before release() gives the view to the content view, because
        // `made` is empty after that.
        OneColumnOutlineView& view = *made;
        content->addSubview(made.release());
        if (!after) {
            after = new KeyView(CGRect(310, 0, 10, 10));
            content->addSubview(after);
        }
        view.onLoadItem.set(std::nullopt, [this](const Item& item) {
            // Recorded before loading, so a folder whose listing fails is noted too.
            loadRequests.push_back(item->pathComponent());
            if (!loadsFolders) return;
            try {
                // A folder that cannot be listed throws; the exception ends here, and the folder
                // keeps the children it already had.
                item->expand();
            } catch (const std::exception&) {
            }
        });
        return view;
    }
    Root root(const std::string& path, std::shared_ptr<FileManager> manager = FileManager::defaultManager())
    {
        return CRootFileSystemItem::create(path, std::move(manager));
    }
    // Needed after rows change and before cells are fetched or row positions clicked, since both
    // depend on the finished layout.
    void layOut(OneColumnOutlineView& view)
    {
        view.outlineView().tile();
        window.contentView()->layoutSubtreeIfNeeded();
    }
    // The shown rows, as paths relative to the temporary folder.
    Paths rowPaths(OneColumnOutlineView& view)
    {
        Paths paths;
        for (long row = 0; row < view.outlineView().numberOfRows(); ++row) {
            auto item = std::dynamic_pointer_cast<CFileSystemItem>(view.outlineView().itemAtRow(row));
            // The root comes out as ".", and a row with a foreign item as "?", so that it breaks a
            // comparison instead of vanishing from it.
            paths.push_back(item ? std::filesystem::relative(item->path(), dir.path()).string() : "?");
        }
        return paths;
    }
    // Finds a shown row by its path below the temporary folder, with "." for the folder itself. A
    // path inside a collapsed folder gives -1, which callers must not turn into an unsigned row
    // index.
    long rowOf(OneColumnOutlineView& view, const std::string& relative)
    {
        for (long row = 0; row < view.outlineView().numberOfRows(); ++row)
            if (auto item = std::dynamic_pointer_cast<CFileSystemItem>(view.outlineView().itemAtRow(row)))
                if (item->path() == dir.path() + "/" + relative || (relative == "." && item->path() == dir.path()))
                    return row;
        return -1;
    }
    QPoint pointInRow(OneColumnOutlineView& view, long row, int x = 40)
    {
        return QPoint(x, int(view.outlineView().rectOfRow(row).midY()));
    }
    CFileSystemItemCellView* cellAt(OneColumnOutlineView& view, long row)
    {
        // The last argument asks for an existing cell only, so the result is null until the row
        // has been laid out.
        return dynamic_cast<CFileSystemItemCellView*>(view.outlineView().viewAtColumn(0, row, false));
    }
    // The window point over the middle of a row's name field, as a point of the field's line edit.
    QPoint fieldCentre(CFileSystemItemCellView& cell)
    {
        QLineEdit* edit = cell.textField().qtLineEdit();
        return QPoint(edit->width() / 2, edit->height() / 2);
    }
    // Reads the expansion list straight from the defaults rather than from a view. No saved list
    // gives an empty result, and entries that are not strings are skipped.
    Paths savedExpansion()
    {
        Paths paths;
        if (auto saved = NSUserDefaults::standard()->arrayForKey("NSOutlineView Items " + restorationKey))
            for (const Any& path : *saved)
                if (auto text = path.as<std::string>()) paths.push_back(std::filesystem::relative(*text, dir.path()).string());
        return paths;
    }

    // Both folders are declared before the window and so are destroyed after it.
    test::TempDirectory dir;
    test::TempDirectory settings;
    NSWindow window{CGRect(100, 100, 320, 240), NSWindow::StyleMask::titled};
    // Plain pointers to views handed to the window's content view; null until the first makeView.
    KeyView* before = nullptr;
    KeyView* after = nullptr;
    bool loadsFolders = true;
    Paths loadRequests;
    std::optional<std::string> previousPrefix;
    std::shared_ptr<NSUserDefaults> previousDefaults;
};

}  // namespace

TEST_F(FileSystemOutlineTest, LoadsFoldersOnRequestAndShowsTrianglesOnlyForFoldersWithChildren)
{
    OneColumnOutlineView& view = makeView();
    EXPECT_EQ(view.outlineView().numberOfRows(), 0);
    // A null item stands for the top level of the outline, which is empty as long as no roots are
    // set.
    EXPECT_EQ(view.numberOfChildrenOfItem(view.outlineView(), nullptr), 0);
    EXPECT_TRUE(loadRequests.empty());

    dir.directory("ignored");
    dir.file("ignored/x.txt");
    dir.directory("empty");
    dir.directory("full");
    dir.file("full/y.txt");
    // Replaces the fixture's handler. It notes how many children an item has when asked about, and
    // leaves "ignored" unloaded, so that folder has a file on disk but no children in the tree.
    view.onLoadItem.set(std::nullopt, [this](const Item& item) {
        loadRequests.push_back(item->pathComponent() + ":" + std::to_string(item->children.size()));
        if (item->pathComponent() != "ignored") item->expand();
    });
    view.setRootFileSystemItems({root(dir.path())});
    view.outlineView().expandItem(view.outlineView().itemAtRow(0));
    layOut(view);

    EXPECT_EQ(rowPaths(view), (Paths{".", "empty", "full", "ignored"}));
    // The handler runs before the count: the root had no children yet when it was first asked about.
    ASSERT_FALSE(loadRequests.empty());
    EXPECT_EQ(loadRequests.front(), std::filesystem::path(dir.path()).filename().string() + ":0");
    // An empty frame means no triangle. "empty" was loaded and has nothing in it, "ignored" was
    // never loaded, and only "full" has a known child.
    EXPECT_FALSE(view.outlineView().frameOfOutlineCellAtRow(rowOf(view, "full")).isEmpty());
    EXPECT_TRUE(view.outlineView().frameOfOutlineCellAtRow(rowOf(view, "empty")).isEmpty());
    EXPECT_TRUE(view.outlineView().frameOfOutlineCellAtRow(rowOf(view, "ignored")).isEmpty());
}

TEST_F(FileSystemOutlineTest, ExpandedFoldersComeBackInANewViewAndGonePathsAreDropped)
{
    dir.directory("a/b");
    dir.file("a/b/c.txt");
    dir.directory("d/e");
    {
        OneColumnOutlineView& view = makeView();
        EXPECT_EQ(view.expandedItemsAutosaveName, restorationKey);
        view.setRootFileSystemItems({root(dir.path())});
        EXPECT_EQ(view.outlineView().autosaveName(), restorationKey);
        EXPECT_TRUE(view.outlineView().autosaveExpandedItems());
        NSOutlineView& outline = view.outlineView();
        outline.expandItem(outline.itemAtRow(0));
        // Parents are opened before children, because rowOf finds "a/b" only after "a" is
        // expanded.
        outline.expandItem(outline.itemAtRow(rowOf(view, "a")));
        outline.expandItem(outline.itemAtRow(rowOf(view, "a/b")));
        outline.expandItem(outline.itemAtRow(rowOf(view, "d")));
        // Only expanded folders are saved: "d/e" was shown but never opened, and "a/b/c.txt" is a
        // file.
        EXPECT_EQ(savedExpansion(), (Paths{".", "a", "a/b", "d"}));
        // Both explorers save under the same key, so the first leaves the window before the second
        // comes in.
        view.removeFromSuperview();
    }
    // "d" is still in the saved list but no longer on disk when the next view restores.
    std::filesystem::remove_all(dir.path() + "/d");

    OneColumnOutlineView& view = makeView();
    view.setRootFileSystemItems({root(dir.path())});
    // No expandItem was called on this view: setting the roots is enough to open the saved folders
    // down to c.txt.
    EXPECT_EQ(rowPaths(view), (Paths{".", "a", "a/b", "a/b/c.txt"}));
    auto a = std::dynamic_pointer_cast<CFileSystemItem>(view.outlineView().itemAtRow(rowOf(view, "a")));
    auto b = std::dynamic_pointer_cast<CFileSystemItem>(view.outlineView().itemAtRow(rowOf(view, "a/b")));
    EXPECT_TRUE(view.isItemExpanded(a));
    EXPECT_TRUE(view.isItemExpanded(b));
    // The next save writes only what is there.
    view.outlineView().collapseItem(b);
    // Collapsing takes out "a/b", and "d", which could not be restored, is gone from the list as
    // well.
    EXPECT_EQ(savedExpansion(), (Paths{".", "a"}));
}

TEST_F(FileSystemOutlineTest, ARootThatCannotListIsLoggedAndTheOtherRootsRestore)
{
    dir.directory("one/x");
    dir.file("one/x/w.txt");
    dir.directory("two/y");
    dir.file("two/y/z.txt");
    {
        OneColumnOutlineView& view = makeView();
        // Two sibling folders serve as separate roots, so one can fail later while the other still
        // has saved folders to restore.
        view.setRootFileSystemItems({root(dir.path() + "/one"), root(dir.path() + "/two")});
        NSOutlineView& outline = view.outlineView();
        outline.expandItem(outline.itemAtRow(rowOf(view, "one")));
        outline.expandItem(outline.itemAtRow(rowOf(view, "one/x")));
        outline.expandItem(outline.itemAtRow(rowOf(view, "two")));
        outline.expandItem(outline.itemAtRow(rowOf(view, "two/y")));
        view.removeFromSuperview();
    }

    // Drops what the first half logged, so the errors collected below come from restoring alone.
    qo::testing::RecordingLogger::clear();
    OneColumnOutlineView& view = makeView();
    // Root "one" has the same path as before but can no longer list itself; "two" uses the default
    // manager.
    view.setRootFileSystemItems({root(dir.path() + "/one", std::make_shared<FailingFileManager>()), root(dir.path() + "/two")});
    std::vector<std::string> errors;
    for (const auto& record : qo::testing::RecordingLogger::records())
        if (record.level == LogLevel::error) errors.push_back(record.text);
    // Fatal, because errors.front() on an empty vector would be undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Unable to restore path \u00AB" + dir.path() + "/one"), std::string::npos) << errors.front();
    // The failing root stays as a collapsed row, and the failure does not stop "two" from opening
    // down to its file.
    EXPECT_EQ(rowPaths(view), (Paths{"one", "two", "two/y", "two/y/z.txt"}));
}

TEST_F(FileSystemOutlineTest, ReloadKeepsTheSelectedPathsThatAreStillThere)
{
    for (const char* name : {"a", "b", "c"}) dir.file(name);
    OneColumnOutlineView& view = makeView();
    // Kept in a variable because the root is refreshed later, after a file has been removed.
    Root top = root(dir.path());
    view.setRootFileSystemItems({top});
    NSOutlineView& outline = view.outlineView();
    outline.expandItem(outline.itemAtRow(0));
    // Looks the rows up at the moment of the call, so the same names can give other numbers later:
    // "c" is row 3 at first and row 2 once "a" is gone.
    auto rowsOf = [&](std::initializer_list<const char*> names) {
        NSIndexSet rows;
        for (const char* name : names) rows.addIndex(std::uint64_t(rowOf(view, name)));
        return rows;
    };
    outline.selectRowIndexes(rowsOf({"a", "c"}), false);

    view.reload();
    EXPECT_EQ(outline.selectedRowIndexes(), rowsOf({"a", "c"}));

    // Row 1 now holds "b": the selection follows the path of "c", not the row number.
    std::filesystem::remove(dir.path() + "/a");
    // The item tree is brought in line with the disk first; the reload then takes its rows from
    // that tree.
    top->refresh();
    view.reload();
    EXPECT_EQ(rowPaths(view), (Paths{".", "b", "c"}));
    // The path of "a" no longer exists, so it drops out of the selection and no other row takes
    // its place.
    EXPECT_EQ(outline.selectedRowIndexes(), rowsOf({"c"}));
}

TEST_F(FileSystemOutlineTest, AShiftClickRangeSelectsOnlyTheVisibleRows)
{
    for (const char* name : {"a", "b", "c", "d"}) dir.file(name);
    OneColumnOutlineView& view = makeView();
    view.setRootFileSystemItems({root(dir.path())});
    NSOutlineView& outline = view.outlineView();
    outline.expandItem(outline.itemAtRow(0));
    auto itemAt = [&](const char* name) { return std::dynamic_pointer_cast<CFileSystemItem>(outline.itemAtRow(rowOf(view, name))); };
    // Hidden rows keep their index: with the root at 0, "a" stays row 1 and "d" row 4, so the
    // range 1 to 4 has to come out as {1, 4} without 2 and 3.
    view.hideItems({itemAt("b"), itemAt("c")}, {});
    // Lays out again so that the click points are taken from where the rows lie after hiding.
    layOut(view);

    // The plain click sets the start of the range that the Shift click then extends.
    QTest::mouseClick(&outline, Qt::LeftButton, {}, pointInRow(view, rowOf(view, "a")));
    QTest::mouseClick(&outline, Qt::LeftButton, Qt::ShiftModifier, pointInRow(view, rowOf(view, "d")));
    NSIndexSet visible;
    visible.addIndex(std::uint64_t(rowOf(view, "a")));
    visible.addIndex(std::uint64_t(rowOf(view, "d")));
    EXPECT_EQ(outline.selectedRowIndexes(), visible);

    view.unhideAllItems();
    EXPECT_TRUE(outline.hiddenRowIndexes().isEmpty());
}

TEST_F(FileSystemOutlineTest, ReloadingAnItemInACollapsedFolderDoesNothingAndRowsShareOneHeight)
{
    dir.directory("f");
    dir.file("f/g");
    dir.file("h");
    OneColumnOutlineView& view = makeView();
    Root top = root(dir.path());
    view.setRootFileSystemItems({top});
    view.outlineView().expandItem(top);
    layOut(view);
    auto folder = std::dynamic_pointer_cast<CFileSystemItem>(view.outlineView().itemAtRow(rowOf(view, "f")));
    // Loads the folder's children into the item tree but does not open its row, so "g" exists as
    // an item without being shown.
    folder->expand();
    Item hidden = folder->children.front();

    Paths rows = rowPaths(view);
    // Showing the tree has already caused load requests; clearing them leaves only what reloadItem
    // might add.
    loadRequests.clear();
    view.reloadItem(hidden);
    EXPECT_EQ(rowPaths(view), rows);
    EXPECT_TRUE(loadRequests.empty());

    // The expected height is measured on a fresh cell with a short text, so the test holds for
    // whatever font is in use.
    auto probe = make<CFileSystemItemCellView>();
    setText(probe->textField(), "-");
    CGFloat measured = probe->fittingSize().height;
    // Without this check, rows that all had zero height would pass the comparison below.
    EXPECT_GT(measured, 0);
    for (long row = 0; row < view.outlineView().numberOfRows(); ++row)
        EXPECT_EQ(view.outlineView().rectOfRow(row).size.height, measured) << row;
}

TEST_F(FileSystemOutlineTest, DoubleClicksReachTheOwnerWithTheirItem)
{
    dir.file("a.txt");
    OneColumnOutlineView& view = makeView();
    view.setRootFileSystemItems({root(dir.path())});
    NSOutlineView& outline = view.outlineView();
    outline.expandItem(outline.itemAtRow(0));
    layOut(view);
    std::vector<std::string> opened;
    view.onHandleDoubleClickSelection.set(std::nullopt, [&](const Item& item) { opened.push_back(item->pathComponent()); });
    long row = rowOf(view, "a.txt");

    QTest::mouseClick(&outline, Qt::LeftButton, {}, pointInRow(view, row));
    EXPECT_TRUE(view.doubleClickedRows.empty());
    QTest::mouseDClick(&outline, Qt::LeftButton, {}, pointInRow(view, row));
    // One double click is recorded once, and with the row under the pointer.
    EXPECT_EQ(view.doubleClickedRows, std::vector<long>{row});
    EXPECT_EQ(opened, Paths{"a.txt"});
    QTest::mouseClick(&outline, Qt::LeftButton, {}, pointInRow(view, row));
    EXPECT_EQ(view.doubleClickedRows.size(), 1u) << "the third click of a triple click";

    view.doubleClickedRows.clear();
    opened.clear();
    // Thirty points below the last row there is no item: the handler still runs with row -1, but
    // nothing goes out to the owner.
    QTest::mouseDClick(&outline, Qt::LeftButton, {}, QPoint(40, int(outline.rectOfRow(row).maxY()) + 30));
    EXPECT_EQ(view.doubleClickedRows, std::vector<long>{-1});
    EXPECT_TRUE(opened.empty());
}

TEST_F(FileSystemOutlineTest, ClicksNeverEditANameAndKeysUnlockTheOneSelectedRow)
{
    for (const char* name : {"a.txt", "b.txt"}) dir.file(name);
    OneColumnOutlineView& view = makeView();
    view.setRootFileSystemItems({root(dir.path())});
    CFileSystemOutlineView& outline = view.outlineView();
    outline.expandItem(outline.itemAtRow(0));
    layOut(view);
    long a = rowOf(view, "a.txt"), b = rowOf(view, "b.txt");
    CFileSystemItemCellView* cellA = cellAt(view, a);
    CFileSystemItemCellView* cellB = cellAt(view, b);
    // cellAt returns null for a row without a cell, and both pointers are used from here on.
    ASSERT_TRUE(cellA && cellB);
    testsupport::grabToArtifact(view, "file-system-outline.png");

    // A click selects; a key unlocks the selected row's name, and a click on it still only selects.
    QTest::mouseClick(&outline, Qt::LeftButton, {}, pointInRow(view, a, 200));
    EXPECT_EQ(outline.selectedRow(), a);
    // shouldAcceptFirstResponder is the lock on the name: while it is false, the field cannot take
    // the focus.
    EXPECT_FALSE(cellA->textField().shouldAcceptFirstResponder);
    QTest::keyClick(&outline, Qt::Key_X);
    EXPECT_TRUE(cellA->textField().shouldAcceptFirstResponder);
    EXPECT_FALSE(cellB->textField().shouldAcceptFirstResponder);
    // Sent to the line edit itself, not to the outline, as a real click on the name would be. The
    // outline must still end up with the selection and the focus.
    QTest::mouseClick(cellA->textField().qtLineEdit(), Qt::LeftButton, {}, fieldCentre(*cellA));
    EXPECT_EQ(outline.selectedRow(), a);
    EXPECT_FALSE(cellA->textField().isEditing());
    EXPECT_EQ(window.firstResponder(), &outline);

    // Two selected rows unlock nothing.
    NSIndexSet both;
    both.addIndex(std::uint64_t(a));
    both.addIndex(std::uint64_t(b));
    outline.selectRowIndexes(both, false);
    QTest::keyClick(&outline, Qt::Key_X);
    // Only the second cell can show this, since the first was already unlocked by the earlier key.
    EXPECT_FALSE(cellB->textField().shouldAcceptFirstResponder);

    // Tab and Shift-Tab leave the outline without unlocking.
    outline.selectRowIndexes(NSIndexSet::indexSetWithIndex(std::uint64_t(b)), false);
    QTest::keyClick(&outline, Qt::Key_Tab);
    EXPECT_EQ(window.firstResponder(), after);
    EXPECT_FALSE(cellB->textField().shouldAcceptFirstResponder);
    // Tab moved the focus to `after`, so the outline has to take it back before Shift-Tab can
    // start from it.
    window.makeFirstResponder(&outline);
    QTest::keyClick(&outline, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window.firstResponder(), before);
    EXPECT_FALSE(cellB->textField().shouldAcceptFirstResponder);
}

TEST_F(FileSystemOutlineTest, ReturnRenamesTheSelectedRowAndAnEmptyNameStaysInEditing)
{
    dir.file("a.txt");
    OneColumnOutlineView& view = makeView();
    view.setRootFileSystemItems({root(dir.path())});
    CFileSystemOutlineView& outline = view.outlineView();
    outline.expandItem(outline.itemAtRow(0));
    layOut(view);
    long row = rowOf(view, "a.txt");
    CFileSystemItemCellView* cell = cellAt(view, row);
    ASSERT_TRUE(cell);
    CFileSystemItemTextField& field = cell->textField();
    std::vector<std::pair<std::string, std::string>> renames;
    view.onRename.set(std::nullopt, [&](const std::pair<Item, std::string>& rename) {
        renames.emplace_back(rename.first->pathComponent(), rename.second);
    });
    QTest::mouseClick(&outline, Qt::LeftButton, {}, pointInRow(view, row, 200));
    // Return has to reach the outline, not a field, to start the rename.
    window.makeFirstResponder(&outline);

    // Unlike an ordinary key, Return on the outline unlocks the name and starts editing it at
    // once.
    QTest::keyClick(&outline, Qt::Key_Return);
    ASSERT_TRUE(field.isEditing());
    EXPECT_EQ(window.firstResponder(), &field);
    // One Backspace empties the field because the whole name is selected when editing begins; the
    // text typed later arrives as exactly "b.txt".
    QTest::keyClick(field.qtLineEdit(), Qt::Key_Backspace);
    QTest::keyClick(field.qtLineEdit(), Qt::Key_Return);
    EXPECT_TRUE(field.isEditing());
    EXPECT_TRUE(renames.empty());

    QTest::keyClicks(field.qtLineEdit(), "b.txt");
    QTest::keyClick(field.qtLineEdit(), Qt::Key_Return);
    EXPECT_FALSE(field.isEditing());
    // The item still carries its old name when the handler runs: the outline only reports the
    // wish, and carrying out the rename is left to the owner.
    EXPECT_EQ(renames, (std::vector<std::pair<std::string, std::string>>{{"a.txt", "b.txt"}}));
    // Committing closes the lock again, so the click that follows cannot reopen the edit.
    EXPECT_FALSE(field.shouldAcceptFirstResponder);
    QTest::mouseClick(field.qtLineEdit(), Qt::LeftButton, {}, fieldCentre(*cell));
    EXPECT_FALSE(field.isEditing());

    // An aborted edit locks the field again too.
    window.makeFirstResponder(&outline);
    QTest::keyClick(&outline, Qt::Key_Return);
    ASSERT_TRUE(field.isEditing());
    QTest::keyClick(field.qtLineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(field.isEditing());
    EXPECT_FALSE(field.shouldAcceptFirstResponder);
    QTest::mouseClick(field.qtLineEdit(), Qt::LeftButton, {}, fieldCentre(*cell));
    EXPECT_FALSE(field.isEditing());
    // Still only the first rename: Escape ended the edit without reporting a name.
    EXPECT_EQ(renames.size(), 1u);
}
