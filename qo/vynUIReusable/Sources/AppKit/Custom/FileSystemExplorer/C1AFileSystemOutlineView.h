#pragma once
// The cell-based file-system outline: name and size columns drawn by the columns' text cells, names edited
// through the platform's cell editing. Every committed string goes to `onRename`; the item model refuses
// names that are not safe.

#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/C0FileSystemOutlineView.h"

namespace qo {

class C1AFileSystemOutlineView : public C0FileSystemOutlineView {
public:
    using C0FileSystemOutlineView::C0FileSystemOutlineView;

    // The localized name, or the size in bytes as an integer; none where the item has no such value.
    Any objectValueForTableColumnByItem(NSOutlineView& outline, NSTableColumn* column, const NSOutlineItem& item) override;
    void setObjectValueForTableColumnByItem(NSOutlineView& outline, const Any& value, NSTableColumn* column,
                                            const NSOutlineItem& item) override;
    // Names but a root's; never sizes.
    bool shouldEditTableColumnItem(NSOutlineView& outline, NSTableColumn* column, const NSOutlineItem& item) override;

protected:
    void setupColumns() override;
};

}  // namespace qo
