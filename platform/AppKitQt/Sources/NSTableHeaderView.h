#pragma once
// The header of a table view: the titles of its shown columns, scrolled sideways with the table. A scroll
// view shows it above its clip view when its document view is a table with a header.

#include "AppKitQt/NSView.h"

class NSTableView;

class NSTableHeaderView : public NSView {
public:
    static constexpr CGFloat defaultHeight = 24;

    explicit NSTableHeaderView(const CGRect& frame = CGRect(0, 0, 100, defaultHeight));
    // A header that goes with its scroll view leaves its table without one.
    ~NSTableHeaderView() override;

    bool isFlipped() const override { return true; }
    NSTableView* tableView() const { return tableView_; }

    // The shown column at a point of the header, or -1.
    long columnAtPoint(const CGPoint& point) const;
    // A column's part of the header, in its coordinates.
    CGRect headerRectOfColumn(long column) const;
    // For the table that takes the header, or lets it go (null).
    void setTableView(Badge<NSTableView>, NSTableView* tableView) { tableView_ = tableView; }

    void drawRect(const CGRect& dirtyRect) override;
    // A press on a resizable column's right edge drags the edge; the table hears of the new width.
    void mouseDown(const NSEvent& event) override;
    void mouseDragged(const NSEvent& event) override;
    void mouseUp(const NSEvent& event) override;

private:
    // The table's sideways scroll, which the header follows.
    CGFloat scrollOffset() const;

    NSTableView* tableView_ = nullptr;
    long resizedColumn_ = -1;
    CGFloat dragStartX_ = 0;
    CGFloat startWidth_ = 0;
};
