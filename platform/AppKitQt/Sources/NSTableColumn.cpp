/*
 * Stores a column's settings and tells its table, if it has one, when the title, width or hidden
 * state changes.
 */
#include "AppKitQt/NSTableColumn.h"

#include "AppKitQt/NSTableView.h"

#include <algorithm>

NSTableColumn::NSTableColumn(NSUserInterfaceItemIdentifier identifier) : identifier_(std::move(identifier)) {}

void NSTableColumn::changed()
{
    if (tableView_) tableView_->columnsChanged({});
}

void NSTableColumn::setTitle(std::string title)
{
    title_ = std::move(title);
    changed();
}

void NSTableColumn::setWidth(CGFloat width)
{
    // The upper bound is raised to the minimum because std::clamp is undefined when low exceeds
    // high; with limits 50 and 20, any width becomes 50.
    width = std::clamp(width, minWidth_, std::max(minWidth_, maxWidth_));
    if (width == width_) return;
    width_ = width;
    changed();
}

void NSTableColumn::setMinWidth(CGFloat width)
{
    minWidth_ = std::max<CGFloat>(width, 0);
    if (width_ < minWidth_) setWidth(minWidth_);
}

void NSTableColumn::setMaxWidth(CGFloat width)
{
    maxWidth_ = std::max<CGFloat>(width, 0);
    if (width_ > maxWidth_) setWidth(maxWidth_);
}

void NSTableColumn::setHidden(bool hidden)
{
    if (hidden == hidden_) return;
    hidden_ = hidden;
    changed();
}
