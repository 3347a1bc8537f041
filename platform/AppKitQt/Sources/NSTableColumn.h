#pragma once
// One column of a table view: its identifier, header title and width within its limits.

#include "AppKit/NSUserInterfaceItemIdentifier.h"
#include "CoreGraphics/CGGeometry.h"
#include "Foundation/Badge.h"
#include "Foundation/NSObject.h"

#include <memory>
#include <string>

class NSTableView;

class NSTableColumn : public NSObject {
public:
    struct ResizingOptions {
        static constexpr unsigned noResizing = 0;
        static constexpr unsigned autoresizingMask = 1;
        static constexpr unsigned userResizingMask = 2;
    };

    explicit NSTableColumn(NSUserInterfaceItemIdentifier identifier);

    const NSUserInterfaceItemIdentifier& identifier() const { return identifier_; }
    void setIdentifier(NSUserInterfaceItemIdentifier identifier) { identifier_ = std::move(identifier); }
    // Shown in the table's header.
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::string& headerToolTip() const { return headerToolTip_; }
    void setHeaderToolTip(std::string toolTip) { headerToolTip_ = std::move(toolTip); }

    // Kept between the minimum and the maximum width.
    CGFloat width() const { return width_; }
    void setWidth(CGFloat width);
    CGFloat minWidth() const { return minWidth_; }
    void setMinWidth(CGFloat width);
    CGFloat maxWidth() const { return maxWidth_; }
    void setMaxWidth(CGFloat width);
    unsigned resizingMask() const { return resizingMask_; }
    void setResizingMask(unsigned mask) { resizingMask_ = mask; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    // Cell-based tables ask the delegate whether to edit only the cells of editable columns.
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

    // The table the column was added to, or null.
    NSTableView* tableView() const { return tableView_; }
    // For the table that takes the column, or lets it go (null), and that fits its columns to its width: the
    // width it gives is within the limits, and it tells itself once for all the columns.
    void setTableView(Badge<NSTableView>, NSTableView* tableView) { tableView_ = tableView; }
    void setWidth(Badge<NSTableView>, CGFloat width) { width_ = width; }

private:
    // Tells the table to show the change.
    void changed();

    NSUserInterfaceItemIdentifier identifier_;
    std::string title_;
    std::string headerToolTip_;
    CGFloat width_ = 100;
    CGFloat minWidth_ = 10;
    CGFloat maxWidth_ = 100000;
    unsigned resizingMask_ = ResizingOptions::autoresizingMask | ResizingOptions::userResizingMask;
    bool hidden_ = false;
    bool editable_ = true;
    NSTableView* tableView_ = nullptr;
};
