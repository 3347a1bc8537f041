// The control's delegate: selection, the one row height, the proposed selection and the context menu.
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/C0FileSystemOutlineView.h"

#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/CFileSystemItemCellView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableView.h"

#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"
#include "vynUIExtensions/AppKit/Menus/NSMenu+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"

#include "AppKit/NSWorkspace.h"

#include <algorithm>
#include <sstream>

namespace qo {

namespace {

// Rows 1, 2 and 5 give "[1, 2, 5]", an empty set gives "[]".
std::string rowList(const NSIndexSet& rows)
{
    std::ostringstream text;
    text << '[';
    bool first = true;
    for (std::uint64_t row : rows) {
        text << (first ? "" : ", ") << row;
        first = false;
    }
    text << ']';
    return text.str();
}

using MenuEntries = std::vector<std::shared_ptr<NSMenuItem>>;
using View = NSWeakReference<C0FileSystemOutlineView>;

// An entry that acts on the view while it exists; what it acts on is captured in the action.
std::shared_ptr<NSMenuItem> entry(const std::string& title, View view,
                                  std::function<void(C0FileSystemOutlineView&)> action)
{
    // The weak reference is resolved when the entry is chosen, not when the menu is built, so an
    // entry chosen after the view has gone does nothing.
    return makeMenuItem(title, "", std::nullopt, [view = std::move(view), action = std::move(action)] {
        if (auto* self = view.get()) action(*self);
    });
}

std::shared_ptr<NSMenuItem> showInFinderEntry(View view, std::vector<URL> urls)
{
    // The view is not used by the action, but the entry still needs it alive to run.
    return entry("Show in Finder", std::move(view), [urls = std::move(urls)](C0FileSystemOutlineView&) {
        NSWorkspace::sharedWorkspace().activateFileViewerSelecting(urls);
    });
}

}  // namespace

void C0FileSystemOutlineView::outlineViewSelectionDidChange(const NSNotification& notification)
{
    // Tables post themselves as the object.
    auto* outline = dynamic_cast<const NSOutlineView*>(static_cast<const NSTableView*>(notification.object()));
    if (!outline) return;
    auto item = std::dynamic_pointer_cast<CFileSystemItem>(outline->itemAtRow(outline->selectedRow()));
    // With no selected row the control's index is -1 and no item is found, so clearing the
    // selection notifies nobody.
    if (!item) return;
    log()->verboseValues("outlineViewSelectionDidChange", {{"path", item->path()}});
    onHandleSelection.fire(item);
    didSelectItem(item);
}

std::optional<CGFloat> C0FileSystemOutlineView::heightOfRowByItem(NSOutlineView& outline, const NSOutlineItem&)
{
    // Kept after the first measurement, so the cell is built and laid out once and not for each
    // row.
    if (_estimatedRowHeight) return _estimatedRowHeight;
    auto* cell = makeReusableView<CFileSystemItemCellView>(outline);
    // A new cell belongs to no one until a row takes it; this one is only measured.
    std::unique_ptr<NSView> owned(cell->superview() ? nullptr : cell);
    // The field gets some text so that the fitting height allows for a line of it.
    setText(cell->textField(), "-");
    _estimatedRowHeight = cell->fittingSize().height;
    return _estimatedRowHeight;
}

std::optional<NSIndexSet> C0FileSystemOutlineView::selectionIndexesForProposedSelection(NSOutlineView& outline,
                                                                                      const NSIndexSet& proposed)
{
    NSIndexSet effective = proposed;
    // A range selected across hidden rows would take them in: a proposal of 2, 3 and 4 with row 3
    // hidden becomes 2 and 4. Without this a command on the selection, such as deletion, could
    // reach items the user cannot see.
    effective.removeIndexes(outline.hiddenRowIndexes());
    log()->verboseValues("selectionIndexesForProposedSelection",
                         {{"proposedSelectionIndexes", rowList(proposed)}, {"effectiveSelectionIndexes", rowList(effective)}});
    return effective;
}

std::shared_ptr<NSMenu> C0FileSystemOutlineView::menu(const SCellLocation& location, const std::vector<long>& selectedRows)
{
    auto menu = std::make_shared<NSMenu>("");
    View view(this);
    auto reload = entry("Reload", view, [](C0FileSystemOutlineView& self) { self.reload(); });
    if (location.row < 0 || location.column < 0) {
        addItems(*menu, {entry("Add project folder", view, [](C0FileSystemOutlineView& self) { self.onAddRoot.fire(); }),
                         NSMenuItem::separatorItem(), reload});
        return menu;
    }
    // With rows 1, 2 and 3 selected, a click on 2 gives the entries for all three, while a click
    // on 5 gives those of row 5 alone and leaves the selection as it is. A lone selected row also
    // takes the single-item entries, which include closing a root and creating in a folder.
    bool inSelection = std::find(selectedRows.begin(), selectedRows.end(), location.row) != selectedRows.end();
    MenuEntries entries = inSelection && selectedRows.size() > 1 ? selectionMenuEntries(selectedRows)
                                                                 : itemMenuEntries(location.row);
    entries.push_back(NSMenuItem::separatorItem());
    entries.push_back(reload);
    addItems(*menu, entries);
    return menu;
}

std::vector<std::shared_ptr<NSMenuItem>> C0FileSystemOutlineView::itemMenuEntries(long row)
{
    auto item = std::dynamic_pointer_cast<CFileSystemItem>(outlineView().itemAtRow(row));
    if (!item) return {};
    View view(this);
    MenuEntries entries;
    const std::optional<std::string>& name = item->attributes.resourceLocalizedName;
    // A root is recognised by its path, not by being the same object. It is offered for closing
    // and not for deletion, and the entry holds the root found in the list, not the item of the
    // row.
    if (Root root = rootMatching(*item)) {
        std::string title = "Close " + root->attributes.resourceLocalizedName.value_or("project folder");
        entries.push_back(entry(title, view, [root](C0FileSystemOutlineView& self) { self.onCloseRoot.fire(root); }));
    } else {
        entries.push_back(entry("Delete " + name.value_or("item"), view,
                                [item](C0FileSystemOutlineView& self) { self.onDelete.fire({item}); }));
    }
    if (item->isDirectory()) {
        entries.push_back(NSMenuItem::separatorItem());
        // The action captures the item and not the row number, which could stand for another item
        // by the time the entry is chosen.
        entries.push_back(entry("New File", view, [item](C0FileSystemOutlineView& self) { self.onNewFile.fire(item); }));
        entries.push_back(entry("New Folder", view, [item](C0FileSystemOutlineView& self) { self.onNewFolder.fire(item); }));
    }
    entries.push_back(showInFinderEntry(view, {item->url}));
    return entries;
}

std::vector<std::shared_ptr<NSMenuItem>> C0FileSystemOutlineView::selectionMenuEntries(const std::vector<long>& rows)
{
    std::vector<Item> items;
    for (long row : rows)
        if (auto item = std::dynamic_pointer_cast<CFileSystemItem>(outlineView().itemAtRow(row))) items.push_back(item);
    View view(this);
    MenuEntries entries;
    // One root in the selection removes deletion for the whole of it: a root with two files leaves
    // only the Finder entry, which still covers all three.
    if (std::none_of(items.begin(), items.end(), [this](const Item& item) { return isRoot(*item); }))
        entries.push_back(entry("Delete selected items", view, [items](C0FileSystemOutlineView& self) { self.onDelete.fire(items); }));
    std::vector<URL> urls;
    for (const Item& item : items) urls.push_back(item->url);
    entries.push_back(showInFinderEntry(view, std::move(urls)));
    return entries;
}

}  // namespace qo
