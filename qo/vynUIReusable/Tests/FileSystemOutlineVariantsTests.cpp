/*
 * Both explorer variants, cell-based and view-based, are compared on their columns, values,
 * editing rules and rename reports. A templated fixture creates the variant over a temporary
 * folder, loads folders on request and only records renames, so the disk stays as the test made
 * it. Tests create their files first, call show() to load and lay out the tree, then look up rows
 * by name and query cells or data source methods directly.
 */
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/C1AFileSystemOutlineView.h"
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/C1BFileSystemOutlineView.h"
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/CFileSystemItemCellView.h"
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/NFileSystemOutlineViewColumn.h"

#include "../../vynFS/Tests/TempDirectory.h"

#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"

#include "AppKit/NSImage.h"
#include "AppKitQt/NSClipView.h"
#include "Foundation/NSUserDefaults.h"
#include "TestSupportGui/Grabs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace qo;

namespace {

using Item = C0FileSystemOutlineView::Item;
using Strings = std::vector<std::string>;

// A folder tree under a temporary root, shown expanded in a variant whose owner loads every folder asked about.
template <class Variant>
struct VariantFixture {
    // The shared defaults are replaced before the view is created.
    VariantFixture()
    {
        previousDefaults = NSUserDefaults::standard();
        NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt));
        view = make<Variant>(CGRect(0, 0, 400, 240));
        view->onLoadItem.set(std::nullopt, [](const Item& item) { item->expand(); });
        // Stores the item's current name with the requested one and renames nothing, so later
        // checks still find the old name.
        view->onRename.set(std::nullopt, [this](const std::pair<Item, std::string>& rename) {
            renames.emplace_back(rename.first->pathComponent(), rename.second);
        });
    }
    // Runs before the members are destroyed. When two fixtures live in one test, the later one
    // goes first and restores the earlier one's defaults, which then restores the original.
    ~VariantFixture() { NSUserDefaults::setStandard(previousDefaults); }

    // Files have to exist before this call, since the root is created and expanded here. Layout
    // follows, so that the visible rows have cells.
    void show()
    {
        root = CRootFileSystemItem::create(dir.path(), FileManager::defaultManager());
        view->setRootFileSystemItems({root});
        view->outlineView().expandItem(root);
        view->outlineView().tile();
        view->layoutSubtreeIfNeeded();
    }
    // Returns the first row with this name, or -1 if none has it. Collapsed content has no row and
    // is not found.
    long rowOf(const std::string& name)
    {
        NSOutlineView& outline = view->outlineView();
        for (long row = 0; row < outline.numberOfRows(); ++row)
            if (auto item = std::dynamic_pointer_cast<CFileSystemItem>(outline.itemAtRow(row)); item && item->pathComponent() == name)
                return row;
        return -1;
    }
    Item itemAt(long row) { return std::dynamic_pointer_cast<CFileSystemItem>(view->outlineView().itemAtRow(row)); }
    NSTableColumn* column(NFileSystemOutlineViewColumn kind)
    {
        return view->outlineView().tableColumnWithIdentifier(kind.identifier());
    }
    // Null when the row has no cell at the moment: passing false asks only for an existing one, so
    // rows scrolled out of sight may give nothing.
    CFileSystemItemCellView* cell(NFileSystemOutlineViewColumn kind, long row)
    {
        long index = view->outlineView().columnWithIdentifier(kind.identifier());
        return dynamic_cast<CFileSystemItemCellView*>(view->outlineView().viewAtColumn(index, row, false));
    }

    // Declared first and so destroyed last: the folder on disk outlives the view and the items
    // that refer to it.
    test::TempDirectory dir;
    std::shared_ptr<NSUserDefaults> previousDefaults;
    std::unique_ptr<Variant> view;
    std::shared_ptr<CRootFileSystemItem> root;
    std::vector<std::pair<std::string, std::string>> renames;
};

using Renames = std::vector<std::pair<std::string, std::string>>;

}  // namespace

TEST(FileSystemOutlineColumn, CasesComeFromTheirRawValuesOnly)
{
    EXPECT_EQ(NFileSystemOutlineViewColumn::allCases()[0], NFileSystemOutlineViewColumn::fileName);
    EXPECT_EQ(NFileSystemOutlineViewColumn::allCases()[1], NFileSystemOutlineViewColumn::fileSize);
    EXPECT_EQ(NFileSystemOutlineViewColumn::fromRawValue("fileSize"), NFileSystemOutlineViewColumn::fileSize);
    // Matching is exact, so a column title, another case, an empty string and a trailing space all
    // give no column.
    for (const char* other : {"Name", "filename", "", "fileSize "})
        EXPECT_EQ(NFileSystemOutlineViewColumn::fromRawValue(other), std::nullopt) << other;
    EXPECT_EQ(NFileSystemOutlineViewColumn(NFileSystemOutlineViewColumn::fileName).identifier().rawValue, "fileName");
}

TEST(FileSystemOutlineVariants, BothHaveTheNameColumnHoldingTheTreeAndTheSizeColumn)
{
    VariantFixture<C1AFileSystemOutlineView> cellBased;
    VariantFixture<C1BFileSystemOutlineView> viewBased;
    // The casts give both outlines one common type, so that a single loop can check them.
    for (NSOutlineView* outline : {static_cast<NSOutlineView*>(&cellBased.view->outlineView()),
                                   static_cast<NSOutlineView*>(&viewBased.view->outlineView())}) {
        Strings identifiers, titles;
        for (const auto& column : outline->tableColumns()) {
            identifiers.push_back(column->identifier().rawValue);
            titles.push_back(column->title());
        }
        EXPECT_EQ(identifiers, (Strings{"fileName", "fileSize"}));
        EXPECT_EQ(titles, (Strings{"Name", "Size"}));
        // The tree's indentation and disclosure belong to the name column, which has to come
        // first.
        EXPECT_EQ(outline->outlineTableColumn(), outline->tableColumns().front().get());
    }
}

TEST(FileSystemOutlineVariants, ViewBasedRowsShowIconsSizesAndEditableNamesButTheRoots)
{
    VariantFixture<C1BFileSystemOutlineView> f;
    f.dir.directory("folder");
    f.dir.file("folder/inside");
    // Exactly 1024 bytes, which the size column has to show as the plain number.
    f.dir.file("kilo.bin", std::string(1024, 'x'));
    f.show();
    using Column = NFileSystemOutlineViewColumn;
    long folder = f.rowOf("folder"), file = f.rowOf("kilo.bin"), root = 0;
    // Cells may be null, and everything below dereferences them.
    ASSERT_TRUE(f.cell(Column::fileName, folder) && f.cell(Column::fileName, file) && f.cell(Column::fileSize, file));
    f.view->outlineView().tile();
    f.view->layoutSubtreeIfNeeded();
    testsupport::grabToArtifact(*f.view, "file-system-outline-view-based.png");

    for (long row : {folder, file}) {
        NSImageView& icon = f.cell(Column::fileName, row)->imageView();
        EXPECT_FALSE(icon.isHidden()) << row;
        ASSERT_NE(icon.image(), nullptr) << row;
        EXPECT_TRUE(icon.image()->isValid()) << row;
    }
    // Compares the image objects, so a folder and a file must not share one icon.
    EXPECT_NE(f.cell(Column::fileName, folder)->imageView().image(), f.cell(Column::fileName, file)->imageView().image());
    EXPECT_EQ(text(f.cell(Column::fileSize, file)->textField()), "1024");
    EXPECT_EQ(text(f.cell(Column::fileSize, folder)->textField()), "");
    // One cell class serves both columns, so the size column has to hide the icon view it does not
    // need.
    EXPECT_TRUE(f.cell(Column::fileSize, file)->imageView().isHidden());
    EXPECT_EQ(text(f.cell(Column::fileName, file)->textField()), "kilo.bin");

    EXPECT_TRUE(f.cell(Column::fileName, file)->textField().isEditable());
    EXPECT_FALSE(f.cell(Column::fileName, root)->textField().isEditable());
    for (long row : {root, folder, file}) EXPECT_FALSE(f.cell(Column::fileSize, row)->textField().isEditable()) << row;
    // A request without a column gets no cell, even for a valid item.
    EXPECT_EQ(f.view->viewForTableColumnItem(f.view->outlineView(), nullptr, f.itemAt(file)), nullptr);
}

// Cells are recycled while scrolling, so a cell has to report a rename for the row it shows now
// and not for the one it was first filled with.
TEST(FileSystemOutlineVariants, ViewBasedRenamesOnlyChangedNamesOfTheRowACellShowsNow)
{
    VariantFixture<C1BFileSystemOutlineView> f;
    // The names f1000 to f1299 have equal length, so their text order is also their number order.
    // With the root in row 0, f1000 is in row 1.
    for (int i = 0; i < 300; ++i) f.dir.file("f" + std::to_string(1000 + i));
    f.show();
    using Column = NFileSystemOutlineViewColumn;
    CFileSystemItemCellView* first = f.cell(Column::fileName, 1);
    ASSERT_TRUE(first);
    // Ending an edit with the name unchanged reports no rename.
    first->onDidEndEditing.fire("f1000");
    EXPECT_TRUE(f.renames.empty());
    EXPECT_FALSE(first->controlIsValidObject(first->textField(), Any(std::string())));

    // Cells of both columns share one reuse queue.
    std::set<CFileSystemItemCellView*> before;
    for (long row = 0; row < 10; ++row)
        for (Column kind : Column::allCases())
            if (auto* shown = f.cell(kind, row)) before.insert(shown);
    NSOutlineView& outline = f.view->outlineView();
    // Brings row 200 to the top, far enough that none of the first rows stays visible. Tiling and
    // layout then fill the new rows, partly with old cells.
    f.view->scrollView().contentView()->scrollToPoint({0, outline.rectOfRow(200).minY()});
    outline.tile();
    f.view->layoutSubtreeIfNeeded();
    long reused = 0;
    for (long row = 200; row <= 210; ++row)
        for (Column kind : Column::allCases()) {
            auto* shown = f.cell(kind, row);
            // Skips rows without a cell and cells newly made for this position, which would prove
            // nothing about reuse.
            if (!shown || !before.count(shown)) continue;
            ++reused;
            f.renames.clear();
            shown->onDidEndEditing.fire("renamed");
            // A cell that showed a name before may now show a size, and then has to stay silent.
            if (kind == Column::fileName)
                EXPECT_EQ(f.renames, (Renames{{f.itemAt(row)->pathComponent(), "renamed"}})) << row;
            else
                EXPECT_TRUE(f.renames.empty()) << row;
        }
    // Without this the loop could skip every cell and the test would pass unchecked.
    EXPECT_GT(reused, 0) << "no cell of the first rows was reused";
}

// Calls the data source and delegate methods directly, with no cell being edited on screen.
TEST(FileSystemOutlineVariants, CellBasedValuesEditingAndRenamesOfAnyString)
{
    VariantFixture<C1AFileSystemOutlineView> f;
    f.dir.directory("folder");
    f.dir.file("kilo.bin", std::string(1024, 'x'));
    f.show();
    using Column = NFileSystemOutlineViewColumn;
    NSOutlineView& outline = f.view->outlineView();
    C1AFileSystemOutlineView& view = *f.view;
    Item file = f.itemAt(f.rowOf("kilo.bin")), folder = f.itemAt(f.rowOf("folder"));

    EXPECT_EQ(view.objectValueForTableColumnByItem(outline, f.column(Column::fileName), file).as<std::string>(), "kilo.bin");
    // The size arrives as a 64-bit integer and not as text. A folder has no size, and a missing
    // column no value.
    EXPECT_EQ(view.objectValueForTableColumnByItem(outline, f.column(Column::fileSize), file).as<std::int64_t>(), 1024);
    EXPECT_TRUE(view.objectValueForTableColumnByItem(outline, f.column(Column::fileSize), folder).isNull());
    EXPECT_TRUE(view.objectValueForTableColumnByItem(outline, nullptr, file).isNull());

    EXPECT_TRUE(view.shouldEditTableColumnItem(outline, f.column(Column::fileName), file));
    // The root stays fixed even in the name column, and sizes are never editable.
    EXPECT_FALSE(view.shouldEditTableColumnItem(outline, f.column(Column::fileName), f.root));
    EXPECT_FALSE(view.shouldEditTableColumnItem(outline, f.column(Column::fileSize), file));
    EXPECT_FALSE(view.shouldEditTableColumnItem(outline, nullptr, file));

    // Every string reaches the owner; the item's rename refuses the unsafe ones and nothing moves.
    for (const char* name : {"kilo.bin", "", "..", "a/b"})
        view.setObjectValueForTableColumnByItem(outline, Any(std::string(name)), f.column(Column::fileName), file);
    // An edit in the size column is dropped, so the list below holds just the four name edits. An
    // unchanged name is reported here, unlike in the view-based variant.
    view.setObjectValueForTableColumnByItem(outline, Any(std::string("x")), f.column(Column::fileSize), file);
    EXPECT_EQ(f.renames, (Renames{{"kilo.bin", "kilo.bin"}, {"kilo.bin", ""}, {"kilo.bin", ".."}, {"kilo.bin", "a/b"}}));
    for (const char* unsafe : {"", "..", "a/b"})
        EXPECT_THROW(file->rename(unsafe), CFileSystemItem::InvalidNameError) << unsafe;
    Strings onDisk;
    // Walks the subfolders too, so a file moved by one of the refused names would show up.
    // Directory order is unspecified, hence the sort.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(f.dir.path()))
        onDisk.push_back(std::filesystem::relative(entry.path(), f.dir.path()).string());
    std::sort(onDisk.begin(), onDisk.end());
    EXPECT_EQ(onDisk, (Strings{"folder", "kilo.bin"}));
}
