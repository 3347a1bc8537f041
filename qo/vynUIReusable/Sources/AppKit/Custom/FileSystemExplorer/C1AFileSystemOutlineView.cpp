/*
 * Supplies file names and file sizes to the outline's columns and takes edits of the name. Each
 * query first resolves the item and the column and gives up when either is unknown. An edit has to
 * be allowed first and then arrives as a new value, which leaves only as a rename event; the item
 * itself is not changed here.
 */
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/C1AFileSystemOutlineView.h"

#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/NFileSystemOutlineViewColumn.h"

namespace qo {

void C1AFileSystemOutlineView::setupColumns() { addFileSystemOutlineColumns(outlineView()); }

Any C1AFileSystemOutlineView::objectValueForTableColumnByItem(NSOutlineView&, NSTableColumn* column,
                                                              const NSOutlineItem& object)
{
    auto item = std::dynamic_pointer_cast<CFileSystemItem>(object);
    auto kind = fileSystemOutlineColumn(column);
    if (!item || !kind) return {};
    log()->verboseValues("objectValue", {{"path", item->path()}});
    const SFileSystemItemAttributes& attributes = item->attributes;
    if (*kind == NFileSystemOutlineViewColumn::fileName)
        return attributes.resourceLocalizedName ? Any(*attributes.resourceLocalizedName) : Any();
    // Whatever known column is not the file name shows the size; a missing size gives an empty
    // value, not zero.
    return attributes.resourceFileSize ? Any(*attributes.resourceFileSize) : Any();
}

void C1AFileSystemOutlineView::setObjectValueForTableColumnByItem(NSOutlineView&, const Any& value, NSTableColumn* column,
                                                                  const NSOutlineItem& object)
{
    auto item = std::dynamic_pointer_cast<CFileSystemItem>(object);
    auto kind = fileSystemOutlineColumn(column);
    if (!item || !kind) return;
    log()->verboseValues("setObjectValue", {{"path", item->path()}});
    if (*kind != NFileSystemOutlineViewColumn::fileName) return;
    // A value without a string is dropped and renames nothing.
    if (const std::string* name = value.stringValue()) onRename.fire({item, *name});
}

bool C1AFileSystemOutlineView::shouldEditTableColumnItem(NSOutlineView&, NSTableColumn* column, const NSOutlineItem& object)
{
    auto item = std::dynamic_pointer_cast<CFileSystemItem>(object);
    auto kind = fileSystemOutlineColumn(column);
    if (!item || !kind) return false;
    log()->verboseValues("shouldEdit", {{"path", item->path()}});
    // Only names below the roots can be edited; a root's own name cannot.
    return *kind == NFileSystemOutlineViewColumn::fileName && !isRoot(*item);
}

}  // namespace qo
