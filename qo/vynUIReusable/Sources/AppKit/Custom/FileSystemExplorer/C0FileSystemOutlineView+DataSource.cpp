// The control's data source: the roots under the invisible root, children loaded through `onLoadItem`, and
// items saved as their paths.
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/C0FileSystemOutlineView.h"

#include <exception>

namespace qo {

namespace {

// Null comes back both for the invisible root and for an item of another type, so the callers
// treat the two alike.
std::shared_ptr<CFileSystemItem> fileSystemItem(const NSOutlineItem& item)
{
    return std::dynamic_pointer_cast<CFileSystemItem>(item);
}

}  // namespace

long C0FileSystemOutlineView::numberOfChildrenOfItem(NSOutlineView&, const NSOutlineItem& object)
{
    if (auto item = fileSystemItem(object)) {
        // The children are read only after the handlers have run, so what they load at once is
        // counted in this same call. The expandable and child queries fire the same event, so a
        // handler meets the same item repeatedly and must cope with that.
        onLoadItem.fire(item);
        long count = long(item->children.size());
        log()->verboseValues("numberOfChildrenOfItem", {{"count", count}, {"path", item->path()}});
        return count;
    }
    long count = long(_rootFileSystemItems.size());
    log()->verboseValues("numberOfChildrenOfItem", {{"count", count}, {"path", std::string("nil")}});
    return count;
}

bool C0FileSystemOutlineView::isItemExpandable(NSOutlineView&, const NSOutlineItem& object)
{
    auto item = fileSystemItem(object);
    if (!item) {
        log()->verboseValues("isItemExpandable", {{"isExpandable", false}, {"path", std::string("nil")}});
        return false;
    }
    onLoadItem.fire(item);
    // A folder found empty after loading is therefore not expandable.
    bool expandable = !item->children.empty();
    log()->verboseValues("isItemExpandable", {{"isExpandable", expandable}, {"path", item->path()}});
    return expandable;
}

NSOutlineItem C0FileSystemOutlineView::childOfItem(NSOutlineView&, long index, const NSOutlineItem& object)
{
    Item child;
    if (auto item = fileSystemItem(object)) {
        onLoadItem.fire(item);
        // An index out of range leaves the child null instead of reading past the end, in case the
        // handler has just changed the children.
        if (index >= 0 && index < long(item->children.size())) child = item->children[std::size_t(index)];
    } else if (index >= 0 && index < long(_rootFileSystemItems.size())) {
        child = _rootFileSystemItems[std::size_t(index)];
    }
    log()->verboseValues("childOfItem", {{"path", child ? std::optional(child->path()) : std::nullopt}});
    return child;
}

Any C0FileSystemOutlineView::persistentObjectForItem(NSOutlineView&, const NSOutlineItem& object)
{
    auto item = fileSystemItem(object);
    return item ? Any(item->path()) : Any();
}

NSOutlineItem C0FileSystemOutlineView::itemForPersistentObject(NSOutlineView&, const Any& object)
{
    auto path = object.as<std::string>();
    if (!path) return nullptr;
    auto restoreFailed = [&](const std::exception& error) {
        log()->error("Unable to restore path \u00AB" + *path + "\u00BB", error);
    };
    // Each root is tried, and one that throws is logged without stopping the others.
    for (const Root& root : _rootFileSystemItems) {
        try {
            root->loadChildren(*path);
        } catch (const std::exception& error) {
            restoreFailed(error);
        }
    }
    // Searched only after the loading above, since an item not yet loaded would not be in the
    // list.
    for (const Item& item : allFileSystemItems()) {
        if (item->path() != *path) continue;
        try {
            item->expand();
        } catch (const std::exception& error) {
            restoreFailed(error);
        }
        // The item is returned even when its expansion failed; that failure is only logged.
        return item;
    }
    return nullptr;
}

}  // namespace qo
