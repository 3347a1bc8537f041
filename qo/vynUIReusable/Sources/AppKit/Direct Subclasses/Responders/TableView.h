#pragma once
// The table view of the library's lists, made by `make`: cells without horizontal spacing, rows one device
// pixel apart, solid horizontal grid lines that stop at the last row, and Auto Layout on; then `setupUI`,
// empty here.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0TableView.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

#include "vynUIExtensions/AppKit/Collections/NSTableView+Reuse.h"

namespace qo {

class TableView : public C0TableView {
public:
    explicit TableView(const CGRect& frame = CGRect()) : C0TableView(frame) {}

    // Within the given rectangle, down to the last row's maximum y; nothing without rows.
    void drawGridInClipRect(const CGRect& clipRect) override;

protected:
    void setup() override;
    virtual void setupUI() {}
};

// A view of the class waiting under the identifier, else a new one made by `makeView` (a ladder view
// through `make`) that carries the identifier; the table's reuse queue in the form ladder views need.
template <class V>
V* makeReusableView(NSTableView& table, const NSUserInterfaceItemIdentifier& identifier = reusableID<V>())
{
    return makeView<V>(table, identifier, [] { return makeView<V>().release(); });
}

}  // namespace qo
