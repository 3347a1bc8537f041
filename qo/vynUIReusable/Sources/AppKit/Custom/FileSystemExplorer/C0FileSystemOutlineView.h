#pragma once
// The file-system explorer's view: root folders shown as a tree in a scroll view, with their expanded
// folders kept across launches under one autosave name. It changes nothing on disk: what the user wants
// leaves through the handler boxes, and the owner shows changes of the model through the item-level
// operations. Subclasses add the columns. It is also its control's context-menu provider: the menu acts on
// the clicked row, or on the selection when the click is inside it, and each entry holds the view weakly.

#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/CFileSystemOutlineView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1View.h"

#include "vynFS/FileSystemItem.h"
#include "vynRuntime/Logger.h"
#include "vynTypes/CompletionHandler.h"
#include "vynTypes/EventHandler.h"

#include "AppKitQt/NSMenu.h"
#include "AppKitQt/NSScrollView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qo {

class C0FileSystemOutlineView : public C1View,
                                public NSOutlineViewDataSource,
                                public NSOutlineViewDelegate,
                                public PFileSystemOutlineViewMenuProvider {
public:
    using Item = std::shared_ptr<CFileSystemItem>;
    using Root = std::shared_ptr<CRootFileSystemItem>;

    explicit C0FileSystemOutlineView(const CGRect& frame = CGRect());
    ~C0FileSystemOutlineView() override;

    EventHandler<Item> onHandleSelection;
    EventHandler<Item> onHandleDoubleClickSelection;
    // Fired before the control counts an item's children: the place to load them.
    EventHandler<Item> onLoadItem;
    EventHandler<std::pair<Item, std::string>> onRename;
    EventHandler<Root> onCloseRoot;
    CompletionHandler onAddRoot;
    EventHandler<std::vector<Item>> onDelete;
    // The folder to create in.
    EventHandler<Item> onNewFile;
    EventHandler<Item> onNewFolder;

    // The application-identifier key of group "restoration" and name "fileSystemOutline".
    const std::string expandedItemsAutosaveName;

    CFileSystemOutlineView& outlineView();
    NSScrollView& scrollView();
    const std::vector<Root>& rootFileSystemItems() const { return _rootFileSystemItems; }

    // Replaces the roots and reloads, then turns the autosave of expanded items on under its name, which
    // restores the saved expansion.
    virtual void setRootFileSystemItems(std::vector<Root> roots);
    virtual void addRootFileSystemItems(const std::vector<Root>& roots);
    // Drops every root whose path is one of theirs.
    virtual void removeRootFileSystemItems(const std::vector<Root>& roots);
    virtual void unhideAllItems();
    virtual void hideItems(const std::vector<Item>& hiding, const std::vector<Item>& unhiding);
    // After `onHandleSelection`, with the same item.
    virtual void didSelectItem(const Item& item);
    // The end of the set-up: the place of the subclasses' columns.
    virtual void setupColumns();
    virtual Item selectedFileSystemItem() const;
    virtual void performBatchUpdates(const std::function<void()>& updates);
    virtual void _handleDoubleClick(long row);

    // Reloads everything and selects again the items of the selected paths that still have rows.
    virtual void reload();
    // Child positions of a parent, or of the top level for none; they fade in and out.
    virtual void insertItems(const NSIndexSet& indexes, const Item& parent);
    virtual void removeItems(const NSIndexSet& indexes, const Item& parent);
    virtual void moveItem(long from, const Item& oldParent, long to, const Item& newParent);
    // Nothing for an item without a row; the children too when it is expanded.
    virtual void reloadItem(const Item& item);
    virtual bool isItemExpanded(const Item& item) const;

    // The control's data source.
    long numberOfChildrenOfItem(NSOutlineView& outline, const NSOutlineItem& item) override;
    bool isItemExpandable(NSOutlineView& outline, const NSOutlineItem& item) override;
    NSOutlineItem childOfItem(NSOutlineView& outline, long index, const NSOutlineItem& item) override;
    // The item's path.
    Any persistentObjectForItem(NSOutlineView& outline, const NSOutlineItem& item) override;
    // Loads each root down to the path, then expands the item there; failures are logged, and a path no
    // longer found answers none.
    NSOutlineItem itemForPersistentObject(NSOutlineView& outline, const Any& object) override;

    // The control's delegate.
    void outlineViewSelectionDidChange(const NSNotification& notification) override;
    // One height for every row, measured once from an item cell.
    std::optional<CGFloat> heightOfRowByItem(NSOutlineView& outline, const NSOutlineItem& item) override;
    // Never a hidden row.
    std::optional<NSIndexSet> selectionIndexesForProposedSelection(NSOutlineView& outline,
                                                                   const NSIndexSet& proposed) override;

    // Below the rows or outside every column: "Add project folder" and "Reload". On a row: the entries of that
    // row's item, or of the selection when the row is selected with others, then "Reload".
    std::shared_ptr<NSMenu> menu(const SCellLocation& location, const std::vector<long>& selectedRows) override;

protected:
    void setupUI() override;
    void setupHandlers() override;

    // Whether the item's path is one of the roots' paths.
    bool isRoot(const CFileSystemItem& item) const { return rootMatching(item) != nullptr; }
    // The first root with the item's path, or null.
    Root rootMatching(const CFileSystemItem& item) const;
    const std::shared_ptr<Logger>& log() const { return log_; }

private:
    // Every root followed by its live registered items, root by root.
    std::vector<Item> allFileSystemItems() const;
    // The entries of one row's item; none when the row holds no file-system item.
    std::vector<std::shared_ptr<NSMenuItem>> itemMenuEntries(long row);
    // The entries of the selected rows' items.
    std::vector<std::shared_ptr<NSMenuItem>> selectionMenuEntries(const std::vector<long>& rows);

    std::shared_ptr<Logger> log_;
    CFileSystemOutlineView* _outlineView = nullptr;
    NSScrollView* _scrollView = nullptr;
    std::vector<Root> _rootFileSystemItems;
    std::optional<CGFloat> _estimatedRowHeight;
};

}  // namespace qo
