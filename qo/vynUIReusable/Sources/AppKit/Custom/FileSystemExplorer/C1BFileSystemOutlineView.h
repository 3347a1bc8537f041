#pragma once
// The view-based file-system outline: each cell is an item cell with an icon, and a name is renamed through
// the cell's name field, which starts editing from the keyboard only and never commits an empty name.

#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/C0FileSystemOutlineView.h"

namespace qo {

class C1BFileSystemOutlineView : public C0FileSystemOutlineView {
public:
    using C0FileSystemOutlineView::C0FileSystemOutlineView;

    // A reused cell is reset first, so no rename of an earlier row reaches a later one.
    NSView* viewForTableColumnItem(NSOutlineView& outline, NSTableColumn* column, const NSOutlineItem& item) override;

protected:
    void setupColumns() override;
};

}  // namespace qo
