#pragma once
// What the pieces of NSTableView (NSTableView.cpp and its NSTableView+Topic.cpp files) share: the text cell's
// field and the editing of it. Private to AppKitQt.

#include "AppKitQt/NSTableView.h"

#include "AppKitQt/NSTextField.h"

#include <QPointer>
#include <QTimer>

#include <functional>

namespace ns_table_view_detail {

const NSUserInterfaceItemIdentifier textCellIdentifier("NSTableViewTextCellKey");

// A text cell's label, which tells its table when an edit of it is given up.
class TextCellField : public NSTextField {
public:
    TextCellField()
    {
        setEditable(false);
        setSelectable(false);
        setBezeled(false);
        setDrawsBackground(false);
        setLineBreakMode(NSLineBreakMode::byTruncatingTail);
        setMaximumNumberOfLines(1);
    }
    bool abortEditing() override
    {
        bool aborted = NSTextField::abortEditing();
        if (onAbort) onAbort();
        return aborted;
    }
    std::function<void()> onAbort;
};

} // namespace ns_table_view_detail

using ns_table_view_detail::TextCellField;
using ns_table_view_detail::textCellIdentifier;

// Ends a cell's editing when its field does.
class NSTableView::Editing : public NSControlTextEditingDelegate {
public:
    explicit Editing(NSTableView& table) : table_(table) {}
    void controlTextDidEndEditing(const NSNotification&) override
    {
        QTimer::singleShot(0, &table_, [table = QPointer<NSTableView>(&table_)] {
            if (table) table->endEditing(true);
        });
    }
    NSTextField* field = nullptr;

private:
    NSTableView& table_;
};
