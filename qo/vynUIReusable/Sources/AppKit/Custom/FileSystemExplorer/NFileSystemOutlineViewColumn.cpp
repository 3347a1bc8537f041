/*
 * Ties each outline column to an identifier and a title, and builds the table columns from that
 * table of cases. The raw value written into a column as its identifier is the one parsed later to
 * recognise it, so both directions depend on the same text.
 */
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/NFileSystemOutlineViewColumn.h"

#include "vynUIExtensions/AppKit/Collections/NSOutlineView+Rows.h"

#include "AppKitQt/NSOutlineView.h"

namespace qo {

std::optional<NFileSystemOutlineViewColumn> NFileSystemOutlineViewColumn::fromRawValue(std::string_view rawValue)
{
    // The match is exact, case included: "fileSize" gives a case, "filesize" gives none.
    for (NFileSystemOutlineViewColumn column : allCases())
        if (column.rawValue() == rawValue) return column;
    return std::nullopt;
}

const std::array<NFileSystemOutlineViewColumn, 2>& NFileSystemOutlineViewColumn::allCases()
{
    // This order is also the order in which the columns are added, and the first entry becomes the
    // tree column.
    static const std::array<NFileSystemOutlineViewColumn, 2> cases{fileName, fileSize};
    return cases;
}

// Everything but fileName reads as the size, so a further case would need its own branch here and
// in title().
std::string_view NFileSystemOutlineViewColumn::rawValue() const { return mValue == fileName ? "fileName" : "fileSize"; }

NSUserInterfaceItemIdentifier NFileSystemOutlineViewColumn::identifier() const
{
    return NSUserInterfaceItemIdentifier(std::string(rawValue()));
}

std::string_view NFileSystemOutlineViewColumn::title() const { return mValue == fileName ? "Name" : "Size"; }

void addFileSystemOutlineColumns(NSOutlineView& outline)
{
    std::vector<std::shared_ptr<NSTableColumn>> columns;
    for (NFileSystemOutlineViewColumn column : NFileSystemOutlineViewColumn::allCases()) {
        auto tableColumn = std::make_shared<NSTableColumn>(column.identifier());
        tableColumn->setTitle(std::string(column.title()));
        columns.push_back(std::move(tableColumn));
    }
    addTableColumns(outline, columns);
    // Chosen after the columns are added, because the tree column has to be one of the outline's
    // own.
    outline.setOutlineTableColumn(columns.front().get());
}

std::optional<NFileSystemOutlineViewColumn> fileSystemOutlineColumn(const NSTableColumn* column)
{
    // A null column turns into an empty string, which matches neither raw value and so gives none.
    return NFileSystemOutlineViewColumn::fromRawValue(column ? column->identifier().rawValue : std::string());
}

}  // namespace qo
