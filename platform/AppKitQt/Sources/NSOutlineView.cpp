/*
 * Shows a tree of items from a data source as the flat rows of a table. Nodes mirror the tree:
 * loadChildren asks for children when a node is expanded, flatten lists the nodes under expanded
 * parents into shownNodes_, and rowOfNode_ leads back from node to row. Both hold plain pointers,
 * so a change to the tree must be followed by rebuildRows or reloadData; removed nodes wait in
 * dropped_ until then. The table's questions about a row are turned into questions about its item
 * for the outline's delegate and data source.
 */
#include "AppKitQt/NSOutlineView.h"

#include "Foundation/NSUserDefaults.h"

#include <algorithm>
#include <functional>

namespace {

const std::string rightArrow = "\xEF\x9C\x83";
const std::string leftArrow = "\xEF\x9C\x82";

} // namespace

// One place of an item in the tree; the same item may have several. The parent owns its children,
// and the links back up are plain pointers.
struct NSOutlineView::Node {
    // Set only while the view references its items strongly; otherwise item() depends on the weak
    // reference and gives null once the item is gone.
    NSOutlineItem strong;
    std::weak_ptr<NSObject> weak;
    // The item's address as a key, never followed. It outlives the item, so the node can still be
    // found in nodesByItem_ and taken out.
    const NSObject* identity = nullptr;
    Node* parent = nullptr;
    // The root stays at -1, which puts the top items at level 0.
    long level = -1;
    bool expanded = false;
    // Tells a node without children from one whose children were never asked for. Collapsing
    // leaves it set and keeps the children.
    bool loaded = false;
    // The data source's last answer; empty means it must be asked again.
    std::optional<bool> expandable;
    std::vector<std::unique_ptr<Node>> children;

    NSOutlineItem item() const { return strong ? strong : weak.lock(); }
};

NSOutlineView::NSOutlineView(const CGRect& frame) : NSTableView(frame), root_(std::make_unique<Node>())
{
    // The root has no row and stays expanded: collapseNode refuses to close it.
    root_->expanded = true;
}

NSOutlineView::~NSOutlineView() = default;

void NSOutlineView::setDataSource(NSOutlineViewDataSource* dataSource)
{
    outlineDataSource_ = dataSource;
    reloadData();
}

void NSOutlineView::setDelegate(NSOutlineViewDelegate* delegate)
{
    outlineDelegate_ = delegate;
    reloadData();
}

NSTableColumn* NSOutlineView::outlineTableColumn() const
{
    // A column that is not in this table does not count, and the first column takes its place.
    if (outlineColumn_ && outlineColumn_->tableView() == this) return outlineColumn_;
    return tableColumns().empty() ? nullptr : tableColumns().front().get();
}

void NSOutlineView::setOutlineTableColumn(NSTableColumn* column)
{
    outlineColumn_ = column;
    // The indentation moves from one column to another, which affects every row.
    invalidateRowViews(NSIndexSet::indexSetWithIndexesInRange({0, std::uint64_t(numberOfRows())}));
}

long NSOutlineView::outlineColumnIndex() const
{
    NSTableColumn* column = outlineTableColumn();
    const auto& columns = tableColumns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].get() == column) return long(i);
    return -1;
}

void NSOutlineView::setIndentationPerLevel(CGFloat indentation)
{
    indentation_ = std::max<CGFloat>(indentation, 0);
    tile();
}

void NSOutlineView::setStronglyReferencesItems(bool strongly)
{
    if (strongly == strongItems_) return;
    strongItems_ = strongly;
    std::function<void(Node&)> apply = [&](Node& node) {
        for (auto& child : node.children) {
            // An item that is already gone stays null. Turning this off may release items that
            // only the view kept alive.
            child->strong = strongly ? child->weak.lock() : nullptr;
            apply(*child);
        }
    };
    apply(*root_);
}

// The tree

NSOutlineView::Node* NSOutlineView::nodeOf(const NSOutlineItem& item) const
{
    // A null item stands for the root, so callers for which null means "no item" must test for it
    // first.
    if (!item) return root_.get();
    auto [first, last] = nodesByItem_.equal_range(item.get());
    Node* found = nullptr;
    for (auto it = first; it != last; ++it) {
        // A weak item that went away may have left its address to the one asked for.
        if (it->second->item() != item) continue;
        // An item in several places is best answered by one that has a row; failing that, the
        // first hidden one is taken.
        if (rowOfNode_.count(it->second)) return it->second;
        if (!found) found = it->second;
    }
    return found;
}

NSOutlineView::Node* NSOutlineView::nodeAtRow(long row) const
{
    return row >= 0 && row < long(shownNodes_.size()) ? shownNodes_[std::size_t(row)] : nullptr;
}

void NSOutlineView::forget(Node& node)
{
    // Other nodes may share this address, so only the entry pointing to this very node goes. It
    // must go before the node is freed, as the map holds plain pointers.
    auto [first, last] = nodesByItem_.equal_range(node.identity);
    for (auto it = first; it != last; ++it)
        if (it->second == &node) {
            nodesByItem_.erase(it);
            break;
        }
    for (auto& child : node.children) forget(*child);
}

// Asks the data source for the children anew but keeps the nodes of items that are still there,
// and with them their expansion. If A, B, C become B, D, then B's node is reused, D gets a fresh
// one, and A and C are dropped. The caller must rebuild the rows afterwards.
void NSOutlineView::loadChildren(Node& node)
{
    NSOutlineItem item = node.item();
    // The root's item is null as well, but there it means the top level. For other nodes the item
    // is gone and there is nothing to ask about, so the children stay as they are.
    if (&node != root_.get() && !item) {
        node.loaded = true;
        return;
    }
    // A negative count is taken as 0, and without a data source all children are dropped.
    long count = outlineDataSource_ ? std::max(0L, outlineDataSource_->numberOfChildrenOfItem(*this, item)) : 0;
    std::vector<std::unique_ptr<Node>> old = std::move(node.children);
    node.children.clear();
    for (long index = 0; index < count; ++index) {
        NSOutlineItem child = outlineDataSource_->childOfItem(*this, index, item);
        auto same = std::find_if(old.begin(), old.end(), [&](const std::unique_ptr<Node>& n) {
            // Slots already taken are null, so an item listed twice cannot claim the same node
            // twice. Equal addresses are not enough, since a new item may sit where a released one
            // was.
            return n && child && n->identity == child.get() && n->item() == child;
        });
        if (same != old.end()) {
            std::unique_ptr<Node> kept = std::move(*same);
            kept->expandable.reset();
            // A collapsed node is not reloaded here; expandNode loads its children when it opens.
            if (kept->expanded) loadChildren(*kept);
            node.children.push_back(std::move(kept));
            continue;
        }
        auto fresh = std::make_unique<Node>();
        fresh->weak = child;
        if (strongItems_) fresh->strong = child;
        fresh->identity = child.get();
        fresh->parent = &node;
        fresh->level = node.level + 1;
        nodesByItem_.emplace(fresh->identity, fresh.get());
        node.children.push_back(std::move(fresh));
    }
    for (auto& gone : old)
        if (gone) {
            forget(*gone);
            // shownNodes_ may still point to this node. If it were freed now, a new node could get
            // its address and be mistaken for it when the rows are remapped.
            dropped_.push_back(std::move(gone));
        }
    node.loaded = true;
}

bool NSOutlineView::askExpandable(Node& node)
{
    if (&node == root_.get()) return true;
    if (!node.expandable) {
        NSOutlineItem item = node.item();
        // The answer is kept until something resets it, so drawing and clicking do not ask the
        // data source each time. An item that is gone is not expandable.
        node.expandable = item && outlineDataSource_ && outlineDataSource_->isItemExpandable(*this, item);
    }
    return *node.expandable;
}

// Appends the shown descendants depth first, without the node itself: A expanded over A1 and A2,
// followed by B, gives A, A1, A2, B. What lies under a collapsed child is left out, even if it is
// expanded itself.
void NSOutlineView::flatten(Node& node, std::vector<Node*>& rows)
{
    for (auto& child : node.children) {
        rows.push_back(child.get());
        if (child->expanded) flatten(*child, rows);
    }
}

// Renumbers the rows after a change to the tree and tells the table where each old row went, or -1
// if it is no longer shown. With rows A, B, C, expanding A over two children sends old row 1 to
// row 3.
void NSOutlineView::rebuildRows()
{
    // The old order is needed to find which node an old row number meant.
    std::vector<Node*> oldRows = std::move(shownNodes_);
    shownNodes_.clear();
    flatten(*root_, shownNodes_);
    rowOfNode_.clear();
    for (std::size_t row = 0; row < shownNodes_.size(); ++row) rowOfNode_[shownNodes_[row]] = long(row);
    remapRows(long(shownNodes_.size()), [&](long old) {
        if (old >= long(oldRows.size())) return -1L;
        auto found = rowOfNode_.find(oldRows[std::size_t(old)]);
        return found == rowOfNode_.end() ? -1L : found->second;
    });
    // Only now does no row list point to the dropped nodes.
    dropped_.clear();
}

void NSOutlineView::reloadData()
{
    if (!root_) return;
    loadChildren(*root_);
    shownNodes_.clear();
    flatten(*root_, shownNodes_);
    rowOfNode_.clear();
    for (std::size_t row = 0; row < shownNodes_.size(); ++row) rowOfNode_[shownNodes_[row]] = long(row);
    // The new row list must be ready first, because the table takes its row count from it. Old
    // rows are not mapped to new ones here, unlike in rebuildRows.
    NSTableView::reloadData();
    dropped_.clear();
}

void NSOutlineView::reloadItem(const NSOutlineItem& item, bool reloadChildren)
{
    // Null means the root, which has no row of its own to reload.
    if (!item) {
        if (reloadChildren) reloadData();
        return;
    }
    Node* node = nodeOf(item);
    if (!node || !rowOfNode_.count(node)) return;
    node->expandable.reset();
    // Still right after the rebuild below, since reloading children changes only rows that come
    // after their parent.
    long row = rowOfNode_[node];
    if (reloadChildren && node->expanded) {
        loadChildren(*node);
        rebuildRows();
    }
    std::vector<Node*> below;
    if (node->expanded) flatten(*node, below);
    // The item's row and its shown descendants: row 3 with two rows below it gives rows 3 to 5.
    invalidateRowViews(NSIndexSet::indexSetWithIndexesInRange({std::uint64_t(row), below.size() + 1}));
    tile();
}

void NSOutlineView::insertItemsAtIndexes(const NSIndexSet& indexes, const NSOutlineItem& parent, unsigned)
{
    Node* node = nodeOf(parent);
    if (!node) return;
    node->expandable.reset();
    // Adding to a list that was never loaded would leave it incomplete. The data source gives the
    // new items when the node is expanded; until then only the row's triangle may change.
    if (!node->loaded) {
        if (rowOfNode_.count(node)) invalidateRowViews(NSIndexSet::indexSetWithIndex(std::uint64_t(rowOfNode_[node])));
        tile();
        return;
    }
    // Indexes are positions in the finished list and are taken in ascending order: inserting at 1
    // and 3 into A, B, C gives A, X, B, Y, C.
    for (std::uint64_t index : indexes) {
        NSOutlineItem child = outlineDataSource_ ? outlineDataSource_->childOfItem(*this, long(index), parent) : nullptr;
        auto fresh = std::make_unique<Node>();
        fresh->weak = child;
        if (strongItems_) fresh->strong = child;
        fresh->identity = child.get();
        fresh->parent = node;
        fresh->level = node->level + 1;
        nodesByItem_.emplace(fresh->identity, fresh.get());
        // An index past the end appends.
        std::size_t at = std::min<std::size_t>(index, node->children.size());
        node->children.insert(node->children.begin() + long(at), std::move(fresh));
    }
    rebuildRows();
    // The parent may have become expandable, so its row is set up again. The root is not in the
    // map.
    if (rowOfNode_.count(node)) invalidateRowViews(NSIndexSet::indexSetWithIndex(std::uint64_t(rowOfNode_[node])));
}

void NSOutlineView::removeItemsAtIndexes(const NSIndexSet& indexes, const NSOutlineItem& parent, unsigned)
{
    Node* node = nodeOf(parent);
    if (!node || !node->loaded) return;
    node->expandable.reset();
    std::vector<std::uint64_t> descending(indexes.begin(), indexes.end());
    // Taking the highest index first keeps the lower ones valid: removing 1 and 2 from A, B, C, D
    // takes C, then B, and leaves A, D.
    std::reverse(descending.begin(), descending.end());
    for (std::uint64_t index : descending) {
        if (index >= node->children.size()) continue;
        forget(*node->children[index]);
        dropped_.push_back(std::move(node->children[index]));
        node->children.erase(node->children.begin() + long(index));
    }
    rebuildRows();
    if (rowOfNode_.count(node)) invalidateRowViews(NSIndexSet::indexSetWithIndex(std::uint64_t(rowOfNode_[node])));
}

// Moves the node itself, so it keeps its children and their expansion.
void NSOutlineView::moveItemAtIndex(long from, const NSOutlineItem& oldParent, long to, const NSOutlineItem& newParent)
{
    Node* source = nodeOf(oldParent);
    Node* target = nodeOf(newParent);
    if (!source || !target || !source->loaded || from < 0 || from >= long(source->children.size())) return;
    std::unique_ptr<Node> moved = std::move(source->children[std::size_t(from)]);
    // The node leaves its old parent before it is inserted, so within one parent the target index
    // counts without it: moving 0 to 2 in A, B, C gives B, C, A.
    source->children.erase(source->children.begin() + from);
    source->expandable.reset();
    target->expandable.reset();
    // The new parent has not been loaded and will ask the data source when it opens, so the node
    // is dropped and its expansion is lost.
    if (!target->loaded) {
        forget(*moved);
        dropped_.push_back(std::move(moved));
        rebuildRows();
        return;
    }
    std::function<void(Node&, long)> relevel = [&](Node& node, long level) {
        node.level = level;
        for (auto& child : node.children) relevel(*child, level + 1);
    };
    moved->parent = target;
    // The whole subtree needs new levels, as the indentation is computed from them.
    relevel(*moved, target->level + 1);
    long at = std::clamp(to, 0L, long(target->children.size()));
    target->children.insert(target->children.begin() + at, std::move(moved));
    rebuildRows();
}

// Expansion

bool NSOutlineView::expandNode(Node& node, bool children)
{
    // Works on the nodes only; the caller rebuilds the rows.
    if (!askExpandable(node)) return false;
    if (!node.expanded) {
        NSOutlineItem item = node.item();
        if (outlineDelegate_ && !outlineDelegate_->shouldExpandItem(*this, item)) return false;
        node.expanded = true;
    }
    // Runs for a node that was already open too, so expanding it again fetches its children anew.
    // It has to come before the loop below, which needs the children.
    loadChildren(node);
    if (children)
        for (auto& child : node.children) expandNode(*child, true);
    return true;
}

// Closes descendants first if asked, even when the node itself is closed, is the root or may not
// collapse. Otherwise they keep their expansion and show again when the node reopens. The result
// speaks of this node alone.
bool NSOutlineView::collapseNode(Node& node, bool children)
{
    if (children)
        for (auto& child : node.children) collapseNode(*child, true);
    if (!node.expanded || &node == root_.get()) return false;
    if (outlineDelegate_ && !outlineDelegate_->shouldCollapseItem(*this, node.item())) return false;
    node.expanded = false;
    return true;
}

void NSOutlineView::expandItem(const NSOutlineItem& item, bool expandChildren)
{
    Node* node = nodeOf(item);
    if (!node) return;
    // Remembered so that the delegate hears of a real change only. Descendants expanded along with
    // the item are not reported.
    bool was = node->expanded;
    if (!expandNode(*node, expandChildren)) return;
    rebuildRows();
    if (rowOfNode_.count(node)) invalidateRowViews(NSIndexSet::indexSetWithIndex(std::uint64_t(rowOfNode_[node])));
    tile();
    // Told after the rows are rebuilt, so the delegate can already ask for rows of the new
    // children.
    if (!was && outlineDelegate_ && item) outlineDelegate_->itemDidExpand(*this, item);
    saveExpandedItems();
}

void NSOutlineView::collapseItem(const NSOutlineItem& item, bool collapseChildren)
{
    Node* node = nodeOf(item);
    if (!node) return;
    bool was = node->expanded;
    collapseNode(*node, collapseChildren);
    // Done whatever collapseNode returned, since descendants may have closed even if the item did
    // not.
    rebuildRows();
    if (rowOfNode_.count(node)) invalidateRowViews(NSIndexSet::indexSetWithIndex(std::uint64_t(rowOfNode_[node])));
    tile();
    if (was && !node->expanded && outlineDelegate_ && item) outlineDelegate_->itemDidCollapse(*this, item);
    saveExpandedItems();
}

bool NSOutlineView::isItemExpanded(const NSOutlineItem& item) const
{
    Node* node = nodeOf(item);
    return node && node->expanded;
}

bool NSOutlineView::isExpandable(const NSOutlineItem& item) const
{
    Node* node = nodeOf(item);
    // Asking may store the answer in the node, which is why the const is cast away.
    return node && const_cast<NSOutlineView*>(this)->askExpandable(*node);
}

NSOutlineItem NSOutlineView::itemAtRow(long row) const
{
    Node* node = nodeAtRow(row);
    return node ? node->item() : nullptr;
}

long NSOutlineView::rowForItem(const NSOutlineItem& item) const
{
    // Null would find the root, which has no row. An item under a collapsed parent gives -1 as
    // well.
    if (!item) return -1;
    Node* node = nodeOf(item);
    auto found = node ? rowOfNode_.find(node) : rowOfNode_.end();
    return found == rowOfNode_.end() ? -1 : found->second;
}

long NSOutlineView::levelForRow(long row) const
{
    Node* node = nodeAtRow(row);
    return node ? node->level : -1;
}

long NSOutlineView::levelForItem(const NSOutlineItem& item) const
{
    Node* node = item ? nodeOf(item) : nullptr;
    return node ? node->level : -1;
}

NSOutlineItem NSOutlineView::parentForItem(const NSOutlineItem& item) const
{
    Node* node = item ? nodeOf(item) : nullptr;
    // An item at the top level has no parent item, so it gives null just as an unknown item does.
    return node && node->parent && node->parent != root_.get() ? node->parent->item() : nullptr;
}

long NSOutlineView::numberOfChildrenOfItem(const NSOutlineItem& item) const
{
    Node* node = nodeOf(item);
    // Counts what is loaded without asking the data source, so an item that was never expanded
    // gives 0.
    return node && node->loaded ? long(node->children.size()) : 0;
}

NSOutlineItem NSOutlineView::childOfItem(long index, const NSOutlineItem& item) const
{
    Node* node = nodeOf(item);
    if (!node || !node->loaded || index < 0 || index >= long(node->children.size())) return nullptr;
    return node->children[std::size_t(index)]->item();
}

CGRect NSOutlineView::frameOfOutlineCellAtRow(long row) const
{
    Node* node = nodeAtRow(row);
    long column = outlineColumnIndex();
    // An empty rectangle means the row has no triangle; handleClick and configureRowView rely on
    // that.
    if (!node || column < 0 || !const_cast<NSOutlineView*>(this)->askExpandable(*node)) return CGRect();
    CGRect columnRect = rectOfColumn(column), rowRect = rectOfRow(row);
    if (columnRect.isEmpty() || rowRect.size.height <= 0) return CGRect();
    // With a column starting at 0, a spacing of 4, level 2 and an indentation of 16, the triangle
    // starts at 0 + 2 + 32 = 34.
    CGFloat x = columnRect.minX() + intercellSpacing().width / 2 + CGFloat(node->level) * indentation_;
    return CGRect(x, rowRect.minY(), disclosureWidth, rowRect.size.height);
}

// Autosave

std::string NSOutlineView::autosaveKey() const { return "NSOutlineView Items " + autosaveName_; }

void NSOutlineView::setAutosaveExpandedItems(bool autosave)
{
    autosaveExpandedItems_ = autosave;
    if (autosave) restoreExpandedItems();
}

void NSOutlineView::setAutosaveName(std::string name)
{
    autosaveName_ = std::move(name);
    restoreExpandedItems();
}

void NSOutlineView::saveExpandedItems()
{
    // While the saved items are being restored nothing is written, or a half restored tree could
    // replace the saved list.
    if (restoring_ || !autosaveExpandedItems_ || autosaveName_.empty() || !outlineDataSource_) return;
    AnyArray saved;
    std::function<void(Node&)> walk = [&](Node& node) {
        for (auto& child : node.children) {
            // Items left expanded under a collapsed one are not saved.
            if (!child->expanded) continue;
            if (NSOutlineItem item = child->item()) {
                Any object = outlineDataSource_->persistentObjectForItem(*this, item);
                // An item without a persistent object is skipped, but the walk still goes on to
                // its children.
                if (!object.isNull()) saved.push_back(std::move(object));
            }
            walk(*child);
        }
    };
    walk(*root_);
    NSUserDefaults::standard()->setObject(Any::array(std::move(saved)), autosaveKey());
}

void NSOutlineView::restoreExpandedItems()
{
    if (!autosaveExpandedItems_ || autosaveName_.empty() || !outlineDataSource_) return;
    auto saved = NSUserDefaults::standard()->arrayForKey(autosaveKey());
    if (!saved) return;
    restoring_ = true;
    bool changed = false;
    // Parents come before their children in the saved order.
    for (const Any& object : *saved) {
        NSOutlineItem item = outlineDataSource_->itemForPersistentObject(*this, object);
        // Null must not reach nodeOf, which would answer with the root. An item whose parent has
        // not been loaded has no node yet and is skipped.
        Node* node = item ? nodeOf(item) : nullptr;
        if (!node || node->expanded) continue;
        if (expandNode(*node, false)) changed = true;
    }
    restoring_ = false;
    // One rebuild serves all the items. The delegate is not told of these expansions, though it
    // could refuse them.
    if (changed) rebuildRows();
}

// What the table asks, by item

long NSOutlineView::rowCountFromDataSource() { return long(shownNodes_.size()); }

NSView* NSOutlineView::cellViewFromDelegate(NSTableColumn* column, long row)
{
    return outlineDelegate_ ? outlineDelegate_->viewForTableColumnItem(*this, column, itemAtRow(row)) : nullptr;
}

NSTableRowView* NSOutlineView::rowViewFromDelegate(long row)
{
    return outlineDelegate_ ? outlineDelegate_->rowViewForItem(*this, itemAtRow(row)) : nullptr;
}

std::optional<CGFloat> NSOutlineView::rowHeightFromDelegate(long row)
{
    return outlineDelegate_ ? outlineDelegate_->heightOfRowByItem(*this, itemAtRow(row)) : std::nullopt;
}

bool NSOutlineView::shouldSelectRowFromDelegate(long row)
{
    // Without a delegate every row may be selected.
    return !outlineDelegate_ || outlineDelegate_->shouldSelectItem(*this, itemAtRow(row));
}

std::optional<NSIndexSet> NSOutlineView::proposedSelectionFromDelegate(const NSIndexSet& proposed)
{
    return outlineDelegate_ ? outlineDelegate_->selectionIndexesForProposedSelection(*this, proposed) : std::nullopt;
}

Any NSOutlineView::objectValueFromDataSource(NSTableColumn* column, long row)
{
    NSOutlineItem item = itemAtRow(row);
    if (!outlineDataSource_ || !item) return {};
    return outlineDataSource_->objectValueForTableColumnByItem(*this, column, item);
}

void NSOutlineView::setObjectValueInDataSource(const Any& value, NSTableColumn* column, long row)
{
    NSOutlineItem item = itemAtRow(row);
    if (outlineDataSource_ && item) outlineDataSource_->setObjectValueForTableColumnByItem(*this, value, column, item);
}

bool NSOutlineView::shouldEditFromDelegate(NSTableColumn* column, long row)
{
    return !outlineDelegate_ || outlineDelegate_->shouldEditTableColumnItem(*this, column, itemAtRow(row));
}

const NSNotificationName& NSOutlineView::selectionDidChangeNotificationName() const
{
    return NSOutlineViewSelectionDidChangeNotification;
}

void NSOutlineView::tellDelegateSelectionDidChange(const NSNotification& notification)
{
    if (outlineDelegate_) outlineDelegate_->outlineViewSelectionDidChange(notification);
}

CGFloat NSOutlineView::indentationOfCell(long column, long row) const
{
    Node* node = nodeAtRow(row);
    if (!node || column != outlineColumnIndex()) return 0;
    // Room for the triangle is left even in rows that have none, so that cells of one level line
    // up.
    return CGFloat(node->level) * indentation_ + disclosureWidth;
}

void NSOutlineView::configureRowView(NSTableRowView& rowView, long row)
{
    Node* node = nodeAtRow(row);
    CGRect triangle = frameOfOutlineCellAtRow(row);
    CGRect rowRect = rectOfRow(row);
    // The triangle is found in the table's coordinates, but the row view needs it relative to its
    // own corner.
    CGRect inRow = triangle.isEmpty() ? CGRect() : triangle.offsetBy(-rowRect.minX(), -rowRect.minY());
    bool expanded = node && node->expanded;
    rowView.setDisclosure({}, inRow, expanded);
}

bool NSOutlineView::handleClick(long row, long, const CGPoint& point, const NSEvent& event)
{
    // Second and later clicks, and clicks beside the triangle, are not handled here.
    if (row < 0 || event.clickCount() >= 2) return false;
    if (!frameOfOutlineCellAtRow(row).contains(point)) return false;
    Node* node = nodeAtRow(row);
    NSOutlineItem item = node->item();
    // With Option held, the whole subtree opens or closes.
    bool all = event.modifierFlags() & NSEvent::ModifierFlags::option;
    if (node->expanded) collapseItem(item, all);
    else expandItem(item, all);
    return true;
}

// Right opens the selected row; Left closes it or, if it is closed already, selects its parent.
// Both arrows count as handled even when they change nothing, as with no selection or Left on a
// closed top item.
bool NSOutlineView::handleKey(const std::string& characters, std::uint64_t)
{
    bool right = characters == rightArrow, left = characters == leftArrow;
    if (!right && !left) return false;
    Node* node = nodeAtRow(selectedRow());
    if (!node) return true;
    NSOutlineItem item = node->item();
    if (right) {
        if (!node->expanded) expandItem(item);
        return true;
    }
    if (node->expanded) {
        collapseItem(item);
    } else if (node->parent && node->parent != root_.get()) {
        long parentRow = rowForItem(node->parent->item());
        if (parentRow >= 0) {
            selectRowIndexes(NSIndexSet::indexSetWithIndex(std::uint64_t(parentRow)), false);
            scrollRowToVisible(parentRow);
        }
    }
    return true;
}
