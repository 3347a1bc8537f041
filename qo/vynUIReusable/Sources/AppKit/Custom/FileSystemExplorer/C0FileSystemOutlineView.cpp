/*
 * Holds the root folders and keeps an outline control showing them. Set-up places the control in a
 * scroll view and connects it to this object as data source, delegate and menu provider; the
 * destructor undoes those links. Changing the roots reloads the control, which asks back for
 * counts and children, while the item-level operations only pass single changes on to it. Items
 * are matched by path where object identity may not hold, as when roots are removed or a selection
 * is restored.
 */
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/C0FileSystemOutlineView.h"

#include "vynTypes/AppId.h"
#include "vynUIExtensions/AppKit/Collections/NSOutlineView+Rows.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include <algorithm>
#include <unordered_set>

namespace qo {

namespace {

// The two vectors are unrelated types even though their pointers convert, so the elements are
// copied one by one.
std::vector<NSOutlineItem> outlineItems(const std::vector<C0FileSystemOutlineView::Item>& items)
{
    return std::vector<NSOutlineItem>(items.begin(), items.end());
}

}  // namespace

C0FileSystemOutlineView::C0FileSystemOutlineView(const CGRect& frame)
    : C1View(frame),
      expandedItemsAutosaveName(AppId::shared()->key("restoration", "fileSystemOutline")),
      log_(Logger::create(LogCategory::view, LogLevel::info))
{
}

C0FileSystemOutlineView::~C0FileSystemOutlineView()
{
    // The control outlives this part of the view; it must not call back into it.
    if (_outlineView) {
        // The raw pointer is tested instead of calling outlineView(), which would make a control
        // just to disconnect it.
        _outlineView->setDataSource(nullptr);
        _outlineView->setDelegate(nullptr);
        _outlineView->setMenuProvider(nullptr);
        _outlineView->onDoubleClick.reset();
    }
}

CFileSystemOutlineView& C0FileSystemOutlineView::outlineView()
{
    // The control is released from its unique pointer because set-up hands it to the scroll view
    // as document view; this class keeps only a plain pointer.
    if (!_outlineView) _outlineView = make<CFileSystemOutlineView>(CGRect()).release();
    return *_outlineView;
}

NSScrollView& C0FileSystemOutlineView::scrollView()
{
    if (!_scrollView) _scrollView = &resizingWithSuperview(*new NSScrollView());
    return *_scrollView;
}

void C0FileSystemOutlineView::setupUI()
{
    setWantsLayer(true);
    addSubview(&scrollView());
    NSScrollView& scroll = scrollView();
    scroll.setFrame(bounds());
    scroll.setHasHorizontalRuler(false);
    scroll.setHasVerticalRuler(false);
    scroll.setRulersVisible(false);
    scroll.setBorderType(NSBorderType::noBorder);
    scroll.setHasVerticalScroller(true);
    scroll.setHasHorizontalScroller(true);
    scroll.setDocumentView(&outlineView());
    scroll.setAutohidesScrollers(true);

    CFileSystemOutlineView& outline = outlineView();
    outline.setIndentationPerLevel(6);
    outline.setIndentationMarkerFollowsCell(true);
    outline.setSelectionHighlightStyle(NSTableView::SelectionHighlightStyle::regular);
    // The control does not keep its items alive, so the model must: the roots are held here and
    // the children by their parents. An item dropped from the model has to leave the control as
    // well, by a reload or a removal.
    outline.setStronglyReferencesItems(false);
    outline.setAllowsMultipleSelection(true);
    setupColumns();
}

void C0FileSystemOutlineView::setupHandlers()
{
    CFileSystemOutlineView& outline = outlineView();
    outline.setDataSource(this);
    outline.setDelegate(this);
    outline.setMenuProvider(this);
    outline.onDoubleClick.set(std::nullopt, [view = NSWeakReference<C0FileSystemOutlineView>(this)](const SCellLocation& location) {
        if (auto* self = view.get()) self->_handleDoubleClick(location.row);
    });
}

void C0FileSystemOutlineView::setupColumns() {}

void C0FileSystemOutlineView::didSelectItem(const Item&) {}

void C0FileSystemOutlineView::setRootFileSystemItems(std::vector<Root> roots)
{
    // The order matters. The new roots must be in place before the reload queries them, and before
    // the autosave is turned on, since restoring looks up each saved path among these roots.
    _rootFileSystemItems = std::move(roots);
    outlineView().reloadData();
    outlineView().setAutosaveExpandedItems(true);
    outlineView().setAutosaveName(expandedItemsAutosaveName);
}

void C0FileSystemOutlineView::addRootFileSystemItems(const std::vector<Root>& roots)
{
    _rootFileSystemItems.insert(_rootFileSystemItems.end(), roots.begin(), roots.end());
    outlineView().reloadData();
}

void C0FileSystemOutlineView::removeRootFileSystemItems(const std::vector<Root>& roots)
{
    std::unordered_set<std::string> paths;
    for (const Root& root : roots) paths.insert(root->path());
    std::erase_if(_rootFileSystemItems, [&](const Root& root) { return paths.contains(root->path()); });
    outlineView().reloadData();
}

void C0FileSystemOutlineView::unhideAllItems() { unhideAllHiddenRows(outlineView(), false); }

void C0FileSystemOutlineView::hideItems(const std::vector<Item>& hiding, const std::vector<Item>& unhiding)
{
    hideRows(outlineView(), outlineItems(hiding), outlineItems(unhiding), false);
}

C0FileSystemOutlineView::Item C0FileSystemOutlineView::selectedFileSystemItem() const
{
    // Reads the pointer directly, as a const method cannot make the control; before it exists
    // there is no selection.
    return std::dynamic_pointer_cast<CFileSystemItem>(_outlineView ? _outlineView->itemAtRow(_outlineView->selectedRow()) : nullptr);
}

void C0FileSystemOutlineView::performBatchUpdates(const std::function<void()>& updates)
{
    // Item-level operations called inside the updates are grouped into one change of the table.
    // The function must return normally, or endUpdates is not reached.
    outlineView().beginUpdates();
    updates();
    outlineView().endUpdates();
}

void C0FileSystemOutlineView::_handleDoubleClick(long row)
{
    if (row < 0) return;
    auto item = std::dynamic_pointer_cast<CFileSystemItem>(outlineView().itemAtRow(row));
    if (!item) return;
    log_->verboseValues("doubleAction", {{"path", item->path()}});
    onHandleDoubleClickSelection.fire(item);
}

std::vector<C0FileSystemOutlineView::Item> C0FileSystemOutlineView::allFileSystemItems() const
{
    std::vector<Item> items;
    for (const Root& root : _rootFileSystemItems) {
        auto registered = root->allFileSystemItems();
        items.insert(items.end(), registered.begin(), registered.end());
    }
    return items;
}

C0FileSystemOutlineView::Root C0FileSystemOutlineView::rootMatching(const CFileSystemItem& item) const
{
    std::string path = item.path();
    auto found = std::find_if(_rootFileSystemItems.begin(), _rootFileSystemItems.end(),
                              [&](const Root& root) { return root->path() == path; });
    return found == _rootFileSystemItems.end() ? nullptr : *found;
}

void C0FileSystemOutlineView::reload()
{
    CFileSystemOutlineView& outline = outlineView();
    std::unordered_set<std::string> paths;
    // Paths are remembered, not items or row numbers, because the reload may shift rows and the
    // model may hold new objects for the same paths.
    for (const auto& item : selectedItems<CFileSystemItem>(outline)) paths.insert(item->path());
    outline.reloadData();
    std::vector<long> found;
    for (const Item& item : allFileSystemItems())
        if (paths.contains(item->path()))
            if (long row = outline.rowForItem(item); row >= 0) found.push_back(row);
    // Items inside collapsed folders have no row and are already left out, so if two paths were
    // selected and one has no row now, a single row is selected again.
    std::sort(found.begin(), found.end());
    NSIndexSet rows;
    for (long row : found) rows.addIndex(std::uint64_t(row));
    // False replaces the selection instead of extending it.
    outline.selectRowIndexes(rows, false);
}

void C0FileSystemOutlineView::insertItems(const NSIndexSet& indexes, const Item& parent)
{
    // The model has to match the change, as the control queries it for the children at these
    // positions.
    outlineView().insertItemsAtIndexes(indexes, parent, NSTableView::AnimationOptions::effectFade);
}

void C0FileSystemOutlineView::removeItems(const NSIndexSet& indexes, const Item& parent)
{
    outlineView().removeItemsAtIndexes(indexes, parent, NSTableView::AnimationOptions::effectFade);
}

void C0FileSystemOutlineView::moveItem(long from, const Item& oldParent, long to, const Item& newParent)
{
    outlineView().moveItemAtIndex(from, oldParent, to, newParent);
}

void C0FileSystemOutlineView::reloadItem(const Item& item)
{
    CFileSystemOutlineView& outline = outlineView();
    if (!item || outline.rowForItem(item) < 0) return;
    outline.reloadItem(item, outline.isItemExpanded(item));
}

bool C0FileSystemOutlineView::isItemExpanded(const Item& item) const
{
    return _outlineView && _outlineView->isItemExpanded(item);
}

}  // namespace qo
