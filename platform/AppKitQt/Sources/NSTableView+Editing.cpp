// The editing of text cells in NSTableView: starting an edit in a cell's field and ending it.

#include "AppKitQt/NSTableView_p.h"

#include "AppKitQt/NSWindow.h"

namespace {

// Searches depth first and returns the first match in subview order. A hidden view rules out
// everything inside it.
NSTextField* firstEditableField(NSView& view)
{
    if (view.isHidden()) return nullptr;
    if (auto* field = dynamic_cast<NSTextField*>(&view); field && field->isEditable() && field->acceptsFirstResponder())
        return field;
    for (NSView* subview : view.subviews())
        if (NSTextField* field = firstEditableField(*subview)) return field;
    return nullptr;
}

} // namespace

bool NSTableView::editFieldOfSelectedRow()
{
    // With several rows selected there is no single row to edit, so the caller gets false and can
    // treat the key otherwise.
    if (numberOfSelectedRows() != 1) return false;
    long row = selectedRow();
    for (long column = 0; column < numberOfColumns(); ++column) {
        NSView* cell = viewAtColumn(column, row, false);
        NSTextField* field = cell ? firstEditableField(*cell) : nullptr;
        if (!field) continue;
        // The first column with an editable field settles the result; if that field refuses focus,
        // later columns are not tried.
        if (NSWindow* w = window()) return w->makeFirstResponder(field);
        return field->becomeFirstResponder();
    }
    return false;
}

void NSTableView::editColumn(long column, long row, const NSEvent*, bool select)
{
    if (column < 0 || column >= numberOfColumns() || row < 0 || row >= numberOfRows()) return;
    NSTableColumn* tableColumn = columns_[std::size_t(column)].get();
    auto* cell = dynamic_cast<NSTableCellView*>(viewAtColumn(column, row, true));
    // Only cells carrying the table's own text cell identifier are edited here; a cell view of
    // another kind is left alone.
    if (!cell || cell->identifier() != textCellIdentifier || !cell->textField()) return;
    if (!tableColumn->isEditable() || !shouldEditFromDelegate(tableColumn, row)) return;
    if (editing_) endEditing(true);
    if (select && !isRowSelected(row)) selectRowIndexes(NSIndexSet::indexSetWithIndex(std::uint64_t(row)), false);
    editing_ = std::make_unique<Editing>(*this);
    editing_->field = cell->textField();
    editedRow_ = row;
    editedColumn_ = column;
    NSTextField* field = cell->textField();
    field->setEditable(true);
    field->setDelegate(editing_.get());
    // The field may outlive the table, so the callback holds a QPointer and does nothing once the
    // table is gone.
    if (auto* textCellField = dynamic_cast<TextCellField*>(field))
        textCellField->onAbort = [table = QPointer<NSTableView>(this)] {
            if (table) table->endEditing(false);
        };
    if (NSWindow* w = window()) w->makeFirstResponder(field);
    else field->becomeFirstResponder();
}

void NSTableView::endEditing(bool commit)
{
    if (!editing_) return;
    // Taking the state out first makes a nested call return at once, should aborting the edit or
    // moving the focus below lead back here.
    std::unique_ptr<Editing> editing = std::move(editing_);
    long row = editedRow_, column = editedColumn_;
    editedRow_ = editedColumn_ = -1;
    NSTextField* field = editing->field;
    // The text is read before the edit is aborted, so the value to commit does not depend on what
    // the abort leaves in the field.
    std::string text = field->stringValue();
    // The delegate is this edit's own object, which dies with this call; the field must not keep
    // pointing to it.
    field->setDelegate(nullptr);
    if (auto* textCellField = dynamic_cast<TextCellField*>(field)) textCellField->onAbort = nullptr;
    if (field->isEditing()) field->abortEditing();
    field->setEditable(false);
    if (NSWindow* w = window(); w && w->firstResponder() == field) w->makeFirstResponder(this);
    // Rows or columns may have been removed since the edit began, in which case the text has
    // nowhere to go.
    if (!commit || column >= numberOfColumns() || row >= numberOfRows()) return;
    setObjectValueInDataSource(Any(text), columns_[std::size_t(column)].get(), row);
    invalidateRowViews(NSIndexSet::indexSetWithIndex(std::uint64_t(row)));
}
