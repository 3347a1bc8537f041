#pragma once
// The view of one row of a table view: it draws the row's background, selection and separator, and holds
// the row's cell views, one per shown column.

#include "AppKit/NSColor.h"
#include "AppKitQt/NSView.h"

#include <vector>

class NSOutlineView;
class NSTableView;

class NSTableRowView : public NSView {
public:
    enum class SelectionHighlightStyle : long { none = -1, regular = 0, sourceList = 1 };

    explicit NSTableRowView(const CGRect& frame = CGRect());

    bool isFlipped() const override { return true; }

    virtual bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    // The selection is drawn in the selected content colour when emphasized (the default), else in grey.
    bool isEmphasized() const { return emphasized_; }
    void setEmphasized(bool emphasized);
    SelectionHighlightStyle selectionHighlightStyle() const { return highlightStyle_; }
    void setSelectionHighlightStyle(SelectionHighlightStyle style);
    // The table's background colour, given whenever the table places the row; none draws no background.
    const NSColor::Ptr& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(NSColor::Ptr color);
    bool isGroupRowStyle() const { return groupRowStyle_; }
    void setGroupRowStyle(bool group) { groupRowStyle_ = group; }

    // The table's shown columns, and the cell view of one of them (null outside them or where there is none).
    long numberOfColumns() const;
    NSView* viewAtColumn(long column) const;

    // The background, then the selection when the row is selected and highlighted, or else the separator
    // when the table draws horizontal grid lines.
    void drawRect(const CGRect& dirtyRect) override;
    virtual void drawBackgroundInRect(const CGRect& dirtyRect);
    virtual void drawSelectionInRect(const CGRect& dirtyRect);
    virtual void drawSeparatorInRect(const CGRect& dirtyRect);

    // The table that shows the row, or null.
    NSTableView* tableView() const { return tableView_; }

    // For the table that places the row: the row's cell views by shown column (null where the delegate gave
    // none), and their frames; a cell that lays itself out by constraints is held there by constraints.
    void setTableView(Badge<NSTableView>, NSTableView* tableView) { tableView_ = tableView; }
    std::vector<NSView*>& cells(Badge<NSTableView>) { return cells_; }
    void placeCell(Badge<NSTableView>, NSView& cell, const CGRect& frame);
    // The constraint that holds a cell at the height it was placed at, or null.
    NSLayoutConstraint* placedHeight(Badge<NSTableView>, const NSView& cell) const;
    // For an outline view: its disclosure triangle, in the row's coordinates (empty for none).
    void setDisclosure(Badge<NSOutlineView>, const CGRect& rect, bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void willRemoveSubview(NSView* view) override;

    bool selected_ = false;
    bool emphasized_ = true;
    bool groupRowStyle_ = false;
    SelectionHighlightStyle highlightStyle_ = SelectionHighlightStyle::regular;
    NSColor::Ptr backgroundColor_;
    NSTableView* tableView_ = nullptr;
    // By shown column; null where the delegate gave no view.
    std::vector<NSView*> cells_;
    struct Pin {
        NSView* cell;
        NSLayoutConstraint::List constraints;
    };
    std::vector<Pin> pins_;
    // An outline's disclosure triangle, in the row's coordinates; empty for none.
    CGRect disclosureRect_;
    bool disclosureExpanded_ = false;
};
