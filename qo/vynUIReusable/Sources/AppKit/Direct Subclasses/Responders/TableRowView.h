#pragma once
// The row view of the library's tables: it draws its own selection and a one-pixel separator along its
// maximum-y edge, and tells the row's `TableRowItemView` cells whether the row is selected.

#include "AppKit/NSColor.h"
#include "AppKitQt/NSTableRowView.h"

namespace qo {

class TableRowView : public NSTableRowView {
public:
    // The separator is one device pixel of the view's screen, the main screen's outside a window.
    explicit TableRowView(const CGRect& frame = CGRect());

    // Each setter marks the view as needing display.
    CGFloat separatorHeight() const { return separatorHeight_; }
    void setSeparatorHeight(CGFloat height);
    const NSColor::Ptr& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(NSColor::Ptr color);
    const NSColor::Ptr& selectionColor() const { return selectionColor_; }
    void setSelectionColor(NSColor::Ptr color);

    // Then each `TableRowItemView` cell, in column order, hears the row's state.
    void setSelected(bool selected) override;

    // Both work from the bounds, whatever rectangle they are given. The selection covers the bounds and
    // `separatorHeight` beyond their maximum-y edge; the separator is the last `separatorHeight` of them.
    void drawSelectionInRect(const CGRect& dirtyRect) override;
    void drawSeparatorInRect(const CGRect& dirtyRect) override;

private:
    CGFloat separatorHeight_ = 1;
    NSColor::Ptr separatorColor_;
    NSColor::Ptr selectionColor_;
};

}  // namespace qo
