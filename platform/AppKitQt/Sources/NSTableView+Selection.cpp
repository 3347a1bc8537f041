// The selection of NSTableView: selecting and deselecting rows, what the delegate allows, and the mouse and
// keys that change the selection.

#include "AppKitQt/NSTableView_p.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSWindow.h"

#include <algorithm>
#include <string>

namespace {

// The characters of the arrow keys, as key events carry them.
const std::string upArrow = "\xEF\x9C\x80";
const std::string downArrow = "\xEF\x9C\x81";

// Includes both ends and takes them in either order: 5 and 2 give the four rows 2 to 5.
NSIndexSet rangeSet(long from, long to)
{
    if (from > to) std::swap(from, to);
    return NSIndexSet::indexSetWithIndexesInRange({std::uint64_t(from), std::uint64_t(to - from + 1)});
}

} // namespace

long NSTableView::selectedRow() const
{
    // Prefers the row selected most recently; once that one is deselected, the highest selected
    // row takes its place.
    if (lastSelected_ >= 0 && isRowSelected(lastSelected_)) return lastSelected_;
    auto last = selection_.lastIndex();
    return last ? long(*last) : -1;
}

void NSTableView::refreshSelectionInRows()
{
    // Loops over a copy, since setSelected is virtual and an override that alters rows_ would
    // upset iteration over the map itself.
    for (auto& [row, rowView] : std::map<long, NSTableRowView*>(rows_)) {
        bool selected = isRowSelected(row);
        if (rowView->isSelected() != selected) rowView->setSelected(selected);
    }
}

// Applies a selection that the callers have already checked, then updates the row views, the
// delegate and the observers in that order. It asks for no permission.
void NSTableView::changeSelection(NSIndexSet rows)
{
    NSIndexSet added = rows;
    added.removeIndexes(selection_);
    // The highest newly added row becomes the latest one: going from {1, 2} to {2, 4, 6} gives 6.
    // A change that only removes rows keeps the old one if it is still selected.
    if (auto last = added.lastIndex()) lastSelected_ = long(*last);
    selection_ = std::move(rows);
    if (!isRowSelected(lastSelected_)) lastSelected_ = -1;
    refreshSelectionInRows();
    NSNotification notification(selectionDidChangeNotificationName(), this);
    // The delegate may delete the table, so the notification is posted only if the table survived
    // the call.
    QPointer<NSTableView> self(this);
    tellDelegateSelectionDidChange(notification);
    if (self) NSNotificationCenter::defaultCenter()->postNotification(notification);
}

void NSTableView::selectRowIndexes(const NSIndexSet& rows, bool extendSelection)
{
    NSIndexSet selection = extendSelection ? selection_ : NSIndexSet();
    long count = numberOfRows();
    for (std::uint64_t row : rows)
        if (long(row) < count) selection.addIndex(row);
    if (!allowsMultipleSelection_ && selection.count() > 1) {
        std::uint64_t last = *rows.lastIndex();
        // The highest requested row wins over the highest merged one: extending {3} by {1} leaves
        // {1}. If the request ends past the last row, the highest valid merged row is kept.
        selection = NSIndexSet::indexSetWithIndex(long(last) < count ? last : *selection.lastIndex());
    }
    // The anchor moves even when the selection turns out unchanged, so a later shift-click
    // stretches from the row asked for last.
    if (auto last = rows.lastIndex(); last && long(*last) < count) anchor_ = long(*last);
    if (selection == selection_) return;
    changeSelection(std::move(selection));
}

void NSTableView::deselectRow(long row)
{
    if (!isRowSelected(row)) return;
    NSIndexSet selection = selection_;
    selection.removeIndex(std::uint64_t(row));
    changeSelection(std::move(selection));
}

void NSTableView::deselectAll(NSObject*)
{
    if (selection_.isEmpty()) return;
    changeSelection(NSIndexSet());
}

void NSTableView::selectAll(NSObject*)
{
    if (!allowsMultipleSelection_ || numberOfRows() == 0) return;
    NSIndexSet all = rangeSet(0, numberOfRows() - 1);
    all.removeIndexes(hidden_);
    if (all == selection_) return;
    changeSelection(std::move(all));
}

bool NSTableView::isUserSelectable(long row) const
{
    return row >= 0 && row < numberOfRows() && !hidden_.containsIndex(std::uint64_t(row));
}

// No value means the change is refused outright, whereas an empty set is a permitted, empty
// selection. A set proposed by the delegate replaces the row-by-row questions.
std::optional<NSIndexSet> NSTableView::allowedSelection(const NSIndexSet& proposed, const NSIndexSet& added)
{
    if (delegate_ && !delegate_->selectionShouldChangeInTableView(*this)) return std::nullopt;
    if (auto answer = proposedSelectionFromDelegate(proposed)) {
        NSIndexSet allowed = *answer;
        // The delegate may have put hidden rows into its answer.
        allowed.removeIndexes(hidden_);
        return allowed;
    }
    NSIndexSet allowed = proposed;
    for (std::uint64_t row : added)
        if (!shouldSelectRowFromDelegate(long(row))) allowed.removeIndex(row);
    return allowed;
}

void NSTableView::selectByUser(NSIndexSet proposed)
{
    proposed.removeIndexes(hidden_);
    NSIndexSet added = proposed;
    added.removeIndexes(selection_);
    auto allowed = allowedSelection(proposed, added);
    if (!allowed) return;
    // When every row the user added is refused, the selection stays as it was.
    if (!added.isEmpty()) {
        // With {1} selected, a click on row 4 proposes {4}; if 4 is refused, the allowed set is
        // empty and, without this test, row 1 would be deselected.
        NSIndexSet stillAdded = *allowed;
        stillAdded.removeIndexes(selection_);
        if (stillAdded.isEmpty()) return;
    }
    if (allowed->isEmpty() && !allowsEmptySelection_) return;
    if (!allowsMultipleSelection_ && allowed->count() > 1) return;
    if (*allowed == selection_) return;
    changeSelection(std::move(*allowed));
}

void NSTableView::selectRange(long anchor, long row, bool extend)
{
    NSIndexSet proposed = extend ? selection_ : NSIndexSet();
    proposed.addIndexes(rangeSet(anchor, row));
    selectByUser(std::move(proposed));
}

long NSTableView::nextSelectableRow(long from, long step) const
{
    long count = numberOfRows();
    // The search starts one step past the given row, so -1 and the row count are valid starting
    // points for going down and up.
    for (long row = from + step; row >= 0 && row < count; row += step)
        if (isUserSelectable(row)) return row;
    return -1;
}

void NSTableView::sendClickAction(const std::optional<Selector>& action)
{
    if (action) NSApplication::shared().sendAction(*action, target(), this);
}

void NSTableView::mouseDown(const NSEvent& event)
{
    if (NSWindow* w = window()) w->makeFirstResponder(this);
    CGPoint point = convertPointFromView(event.locationInWindow(), nullptr);
    long row = rowAtPoint(point);
    long column = row >= 0 ? columnAtPoint(point) : -1;
    // Stored before any handler or action runs, so that they can ask which cell was clicked.
    clickedRow_ = row;
    clickedColumn_ = column;
    clickIsDrag_ = false;
    QPointer<NSTableView> self(this);
    if (handleClick(row, column, point, event)) return;
    if (event.clickCount() >= 2) {
        if (row >= 0 && column >= 0) editColumn(column, row, &event, true);
        if (self) sendClickAction(doubleAction_);
        // Returning with clickIsDrag_ still false keeps mouseUp from sending the single-click
        // action after a double click.
        return;
    }
    std::uint64_t flags = event.modifierFlags();
    bool shift = flags & NSEvent::ModifierFlags::shift;
    bool command = flags & NSEvent::ModifierFlags::command;
    if (row < 0) {
        if (allowsEmptySelection_ && !selection_.isEmpty() && !command && !shift) selectByUser(NSIndexSet());
    } else if (shift && allowsMultipleSelection_ && anchor_ >= 0 && anchor_ < numberOfRows()) {
        // The anchor stays put, so repeated shift-clicks pivot on it: from anchor 2, row 5 gives 2
        // to 5 and then row 3 gives 2 to 3. With command held, the range joins the existing
        // selection.
        selectRange(anchor_, row, command);
    } else if (command && allowsMultipleSelection_) {
        NSIndexSet proposed = selection_;
        // Toggling off the last selected row proposes an empty set, which selectByUser turns down
        // if empty selections are not allowed.
        if (isRowSelected(row)) proposed.removeIndex(std::uint64_t(row));
        else proposed.addIndex(std::uint64_t(row));
        anchor_ = row;
        selectByUser(std::move(proposed));
    } else if (command && isRowSelected(row)) {
        anchor_ = row;
        selectByUser(NSIndexSet());
    } else {
        anchor_ = row;
        selectByUser(NSIndexSet::indexSetWithIndex(std::uint64_t(row)));
    }
    clickIsDrag_ = true;
}

bool NSTableView::validateProposedFirstResponder(NSResponder* responder, const NSEvent* event)
{
    // Asked by the views inside the table, on their way up.
    if (dynamic_cast<NSTextField*>(responder) && event) {
        long row = rowAtPoint(convertPointFromView(event->locationInWindow(), nullptr));
        // A click on a field in an unselected row does not give it focus; once the row is
        // selected, the usual rules decide.
        if (!isRowSelected(row)) return false;
    }
    return NSView::validateProposedFirstResponder(responder, event);
}

void NSTableView::mouseDragged(const NSEvent& event)
{
    if (!clickIsDrag_ || !allowsMultipleSelection_ || anchor_ < 0) return;
    long row = rowAtPoint(convertPointFromView(event.locationInWindow(), nullptr));
    if (row < 0) return;
    // Each move replaces the selection, so dragging back shrinks it: anchor 4 to row 7 gives 4 to
    // 7, then row 5 gives 4 to 5.
    selectRange(anchor_, row, false);
    scrollRowToVisible(row);
}

void NSTableView::mouseUp(const NSEvent&)
{
    if (!clickIsDrag_) return;
    clickIsDrag_ = false;
    sendClickAction(action_);
}

void NSTableView::keyDown(const NSEvent& event)
{
    const std::string& characters = event.charactersIgnoringModifiers();
    std::uint64_t flags = event.modifierFlags();
    if (handleKey(characters, flags)) return;
    if ((event.keyCode() == 36 || event.keyCode() == 76) && editFieldOfSelectedRow()) return;
    long step = characters == upArrow ? -1 : characters == downArrow ? 1 : 0;
    if (step == 0) {
        NSView::keyDown(event);
        return;
    }
    long current = selectedRow();
    // With nothing selected, down begins before the first row and up begins after the last, so the
    // first press reaches the first or last visible row.
    long next = current < 0 ? nextSelectableRow(step > 0 ? -1 : numberOfRows(), step) : nextSelectableRow(current, step);
    if (next < 0) return;
    if ((flags & NSEvent::ModifierFlags::shift) && allowsMultipleSelection_ && anchor_ >= 0) {
        NSIndexSet proposed = rangeSet(anchor_, next);
        proposed.removeIndexes(hidden_);
        // The delegate called during selectByUser may select rows itself and move the anchor;
        // restoring it keeps the next shift-arrow stretching from the same row.
        long keepAnchor = anchor_;
        selectByUser(std::move(proposed));
        anchor_ = keepAnchor;
        // Keeps the moving end current. With anchor 5 and rows 2 to 5 selected, moving down to 3
        // adds no row, so selectedRow would otherwise answer 5 and the next press would go to 6.
        if (isRowSelected(next)) lastSelected_ = next;
    } else {
        selectByUser(NSIndexSet::indexSetWithIndex(std::uint64_t(next)));
        // If the delegate refused the row, the anchor stays where it was.
        if (isRowSelected(next)) anchor_ = next;
    }
    scrollRowToVisible(next);
}
