#pragma once
// An outline: a table whose rows are the shown items of a tree. The data source is asked for an item's
// children only when the item is expanded; a null item stands for the invisible root above the top level.
// Items are kept weakly unless the outline is told to keep them. With an autosave name and autosaving on,
// the expanded items go to the standard user defaults as the data source's persistent objects, and come back
// when the name or the switch is set.

#include "AppKitQt/NSTableView.h"

#include <memory>
#include <unordered_map>

class NSOutlineView;

inline const NSNotificationName NSOutlineViewSelectionDidChangeNotification = "NSOutlineViewSelectionDidChangeNotification";

using NSOutlineItem = std::shared_ptr<NSObject>;

class NSOutlineViewDataSource {
public:
    virtual ~NSOutlineViewDataSource() = default;
    virtual long numberOfChildrenOfItem(NSOutlineView&, const NSOutlineItem&) { return 0; }
    virtual NSOutlineItem childOfItem(NSOutlineView&, long, const NSOutlineItem&) { return nullptr; }
    virtual bool isItemExpandable(NSOutlineView&, const NSOutlineItem&) { return false; }
    // Cell-based outlines: the value a cell shows when the delegate gives no view; null shows nothing.
    virtual Any objectValueForTableColumnByItem(NSOutlineView&, NSTableColumn*, const NSOutlineItem&) { return {}; }
    virtual void setObjectValueForTableColumnByItem(NSOutlineView&, const Any&, NSTableColumn*, const NSOutlineItem&) {}
    // What the expanded items are saved as; null saves nothing for the item.
    virtual Any persistentObjectForItem(NSOutlineView&, const NSOutlineItem&) { return {}; }
    virtual NSOutlineItem itemForPersistentObject(NSOutlineView&, const Any&) { return nullptr; }
};

class NSOutlineViewDelegate {
public:
    virtual ~NSOutlineViewDelegate() = default;
    virtual NSView* viewForTableColumnItem(NSOutlineView&, NSTableColumn*, const NSOutlineItem&) { return nullptr; }
    virtual NSTableRowView* rowViewForItem(NSOutlineView&, const NSOutlineItem&) { return nullptr; }
    virtual std::optional<CGFloat> heightOfRowByItem(NSOutlineView&, const NSOutlineItem&) { return std::nullopt; }
    virtual bool shouldSelectItem(NSOutlineView&, const NSOutlineItem&) { return true; }
    virtual std::optional<NSIndexSet> selectionIndexesForProposedSelection(NSOutlineView&, const NSIndexSet&)
    {
        return std::nullopt;
    }
    virtual bool shouldEditTableColumnItem(NSOutlineView&, NSTableColumn*, const NSOutlineItem&) { return true; }
    virtual bool shouldExpandItem(NSOutlineView&, const NSOutlineItem&) { return true; }
    virtual bool shouldCollapseItem(NSOutlineView&, const NSOutlineItem&) { return true; }
    virtual void itemDidExpand(NSOutlineView&, const NSOutlineItem&) {}
    virtual void itemDidCollapse(NSOutlineView&, const NSOutlineItem&) {}
    virtual void outlineViewSelectionDidChange(const NSNotification&) {}
};

class NSOutlineView : public NSTableView {
public:
    static constexpr CGFloat disclosureWidth = 16;

    explicit NSOutlineView(const CGRect& frame = CGRect());
    ~NSOutlineView() override;

    // Held weakly. Setting one reloads.
    NSOutlineViewDataSource* outlineDataSource() const { return outlineDataSource_; }
    void setDataSource(NSOutlineViewDataSource* dataSource);
    NSOutlineViewDelegate* outlineDelegate() const { return outlineDelegate_; }
    void setDelegate(NSOutlineViewDelegate* delegate);

    // The column that shows the tree's indentation and triangles; the first column when none is set.
    NSTableColumn* outlineTableColumn() const;
    void setOutlineTableColumn(NSTableColumn* column);
    CGFloat indentationPerLevel() const { return indentation_; }
    void setIndentationPerLevel(CGFloat indentation);
    // Kept; the triangle sits before the cell in either case.
    bool indentationMarkerFollowsCell() const { return markerFollowsCell_; }
    void setIndentationMarkerFollowsCell(bool follows) { markerFollowsCell_ = follows; }
    // Off, items that nothing else holds go away, and their rows show no item.
    bool stronglyReferencesItems() const { return strongItems_; }
    void setStronglyReferencesItems(bool strongly);

    // Asks the tree anew; items that were expanded and are still there stay expanded.
    void reloadData() override;
    // Asks the item's row again, and with `reloadChildren` its children when it is expanded. Nothing for an
    // item without a row.
    void reloadItem(const NSOutlineItem& item, bool reloadChildren = false);
    // Children of a parent (null for the top level) that the data source already has at those indexes.
    void insertItemsAtIndexes(const NSIndexSet& indexes, const NSOutlineItem& parent, unsigned animationOptions);
    void removeItemsAtIndexes(const NSIndexSet& indexes, const NSOutlineItem& parent, unsigned animationOptions);
    void moveItemAtIndex(long from, const NSOutlineItem& oldParent, long to, const NSOutlineItem& newParent);

    // Expanding asks for the children; with `expandChildren` the expandable descendants expand too.
    void expandItem(const NSOutlineItem& item, bool expandChildren = false);
    void collapseItem(const NSOutlineItem& item, bool collapseChildren = false);
    bool isItemExpanded(const NSOutlineItem& item) const;
    bool isExpandable(const NSOutlineItem& item) const;

    // Null outside the rows, or for an item that went away.
    NSOutlineItem itemAtRow(long row) const;
    // -1 for an item without a row.
    long rowForItem(const NSOutlineItem& item) const;
    // The depth of a row's item: 0 for the top level, -1 outside the rows.
    long levelForRow(long row) const;
    long levelForItem(const NSOutlineItem& item) const;
    // The item's parent, or null at the top level and for unknown items.
    NSOutlineItem parentForItem(const NSOutlineItem& item) const;
    long numberOfChildrenOfItem(const NSOutlineItem& item) const;
    NSOutlineItem childOfItem(long index, const NSOutlineItem& item) const;
    // Where a row's triangle sits, or an empty rectangle when the row shows none.
    CGRect frameOfOutlineCellAtRow(long row) const;

    bool autosaveExpandedItems() const { return autosaveExpandedItems_; }
    void setAutosaveExpandedItems(bool autosave);
    const std::string& autosaveName() const { return autosaveName_; }
    void setAutosaveName(std::string name);

protected:
    long rowCountFromDataSource() override;
    NSView* cellViewFromDelegate(NSTableColumn* column, long row) override;
    NSTableRowView* rowViewFromDelegate(long row) override;
    std::optional<CGFloat> rowHeightFromDelegate(long row) override;
    bool shouldSelectRowFromDelegate(long row) override;
    std::optional<NSIndexSet> proposedSelectionFromDelegate(const NSIndexSet& proposed) override;
    Any objectValueFromDataSource(NSTableColumn* column, long row) override;
    void setObjectValueInDataSource(const Any& value, NSTableColumn* column, long row) override;
    bool shouldEditFromDelegate(NSTableColumn* column, long row) override;
    const NSNotificationName& selectionDidChangeNotificationName() const override;
    void tellDelegateSelectionDidChange(const NSNotification& notification) override;
    CGFloat indentationOfCell(long column, long row) const override;
    void configureRowView(NSTableRowView& rowView, long row) override;
    bool handleClick(long row, long column, const CGPoint& point, const NSEvent& event) override;
    bool handleKey(const std::string& characters, std::uint64_t modifiers) override;

private:
    struct Node;

    Node* nodeOf(const NSOutlineItem& item) const;
    Node* nodeAtRow(long row) const;
    // Fills a node's children from the data source, keeping those of the same items and their expansion.
    void loadChildren(Node& node);
    bool askExpandable(Node& node);
    // The rows as the tree shows them now; the row state moves with the items.
    void rebuildRows();
    void flatten(Node& node, std::vector<Node*>& rows);
    void forget(Node& node);
    bool expandNode(Node& node, bool children);
    bool collapseNode(Node& node, bool children);
    long outlineColumnIndex() const;
    void saveExpandedItems();
    void restoreExpandedItems();
    std::string autosaveKey() const;

    NSOutlineViewDataSource* outlineDataSource_ = nullptr;
    NSOutlineViewDelegate* outlineDelegate_ = nullptr;
    NSTableColumn* outlineColumn_ = nullptr;
    CGFloat indentation_ = 16;
    bool markerFollowsCell_ = true;
    bool strongItems_ = true;
    bool autosaveExpandedItems_ = false;
    std::string autosaveName_;
    bool restoring_ = false;
    std::unique_ptr<Node> root_;
    std::vector<Node*> shownNodes_;
    // Nodes that left the tree, kept until the rows no longer refer to them.
    std::vector<std::unique_ptr<Node>> dropped_;
    std::unordered_map<const Node*, long> rowOfNode_;
    std::unordered_multimap<const NSObject*, Node*> nodesByItem_;
};
