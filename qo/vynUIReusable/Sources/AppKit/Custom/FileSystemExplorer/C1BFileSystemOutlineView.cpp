/*
 * Supplies the views for an outline whose cells show a file's name or its size. The column's
 * identifier picks the case, a reusable cell is stripped of its icon and handler, and the item's
 * attributes then fill it. A finished name edit travels from the cell's onDidEndEditing to this
 * view's onRename; nothing here changes the item itself.
 */
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/C1BFileSystemOutlineView.h"

#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/CFileSystemItemCellView.h"
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/NFileSystemOutlineViewColumn.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableView.h"

#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include "AppKit/NSImage.h"

namespace qo {

void C1BFileSystemOutlineView::setupColumns() { addFileSystemOutlineColumns(outlineView()); }

NSView* C1BFileSystemOutlineView::viewForTableColumnItem(NSOutlineView& outline, NSTableColumn* column,
                                                        const NSOutlineItem& object)
{
    auto item = std::dynamic_pointer_cast<CFileSystemItem>(object);
    auto kind = fileSystemOutlineColumn(column);
    // An object of another type, or a column that is neither name nor size, gets no view.
    if (!item || !kind) return nullptr;
    log()->verboseValues("viewFor", {{"path", item->path()}, {"column", std::string(kind->rawValue())}});

    auto* cell = makeReusableView<CFileSystemItemCellView>(outline);
    resizingWithSuperview(usingAutoresizingMask(*cell));
    // The size branch below returns without touching the icon or the handler, so both have to be
    // cleared before it.
    cell->imageView().setImage(nullptr);
    cell->imageView().setHidden(true);
    cell->onDidEndEditing.reset();
    CFileSystemItemTextField& field = cell->textField();
    const SFileSystemItemAttributes& attributes = item->attributes;

    if (*kind == NFileSystemOutlineViewColumn::fileSize) {
        // An unknown size shows as empty text, while a known size of 0 shows as "0".
        setText(field, attributes.resourceFileSize ? std::to_string(*attributes.resourceFileSize) : "");
        field.setEditable(false);
        return cell;
    }
    auto image = NSImage::imageWithSystemSymbolName(item->isDirectory() ? "folder" : "doc.text", std::nullopt);
    cell->imageView().setImage(image);
    cell->imageView().setHidden(!image);
    setText(field, attributes.resourceLocalizedName.value_or(""));
    // The handler keeps the item alive but holds the outline weakly, so an edit that ends after
    // the outline is gone is dropped.
    cell->onDidEndEditing.set(std::nullopt, [view = NSWeakReference<C1BFileSystemOutlineView>(this), item](const std::string& name) {
        // Editing also ends when nothing was changed, and that must not fire a rename. An item
        // without a localized name equals no string, so there every name fires.
        if (item->attributes.resourceLocalizedName == name) return;
        if (auto* self = view.get()) self->onRename.fire({item, name});
    });
    // Set for each row, because the reused field may come from a size cell, where editing was
    // turned off.
    field.setEditable(!isRoot(*item));
    return cell;
}

}  // namespace qo
