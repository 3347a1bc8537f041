// The control's delegate: selection, the one row height and the proposed selection.
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/C0FileSystemOutlineView.h"

#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/CFileSystemItemCellView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableView.h"

#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"

#include <sstream>

namespace qo {

namespace {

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

}  // namespace

void C0FileSystemOutlineView::outlineViewSelectionDidChange(const NSNotification& notification)
{
    // Tables post themselves as the object.
    auto* outline = dynamic_cast<const NSOutlineView*>(static_cast<const NSTableView*>(notification.object()));
    if (!outline) return;
    auto item = std::dynamic_pointer_cast<CFileSystemItem>(outline->itemAtRow(outline->selectedRow()));
    if (!item) return;
    log()->verboseValues("outlineViewSelectionDidChange", {{"path", item->path()}});
    onHandleSelection.fire(item);
    didSelectItem(item);
}

std::optional<CGFloat> C0FileSystemOutlineView::heightOfRowByItem(NSOutlineView& outline, const NSOutlineItem&)
{
    if (_estimatedRowHeight) return _estimatedRowHeight;
    auto* cell = makeReusableView<CFileSystemItemCellView>(outline);
    // A new cell belongs to no one until a row takes it; this one is only measured.
    std::unique_ptr<NSView> owned(cell->superview() ? nullptr : cell);
    setText(cell->textField(), "-");
    _estimatedRowHeight = cell->fittingSize().height;
    return _estimatedRowHeight;
}

std::optional<NSIndexSet> C0FileSystemOutlineView::selectionIndexesForProposedSelection(NSOutlineView& outline,
                                                                                      const NSIndexSet& proposed)
{
    NSIndexSet effective = proposed;
    effective.removeIndexes(outline.hiddenRowIndexes());
    log()->verboseValues("selectionIndexesForProposedSelection",
                         {{"proposedSelectionIndexes", rowList(proposed)}, {"effectiveSelectionIndexes", rowList(effective)}});
    return effective;
}

}  // namespace qo
