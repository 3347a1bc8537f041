#pragma once
// The base of a tab bar's cells: a collection-view item over a layer-backed `C3View` that shows one tab item
// and fires `onClose` when its user asks to close the tab.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1CollectionViewItem.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C3View.h"

#include "vynTypes/CompletionHandler.h"

#include <memory>
#include <optional>

namespace qo {

template <class Item>
class TabBarTabViewItem : public C1CollectionViewItem<C3View> {
public:
    TabBarTabViewItem() = default;
    explicit TabBarTabViewItem(std::unique_ptr<C3View> view) : C1CollectionViewItem(std::move(view)) {}

    // Fired by subclasses; the tab bar binds it to its close event each time it hands the cell out.
    CompletionHandler onClose;

    // Shows the item; nothing here.
    virtual void update(const Item&) {}
    // The width of a cell showing the item in a row of the height; none gives the layout's default width.
    // Subclasses hide it with their own.
    static std::optional<CGFloat> preferredWidth(const Item&, CGFloat /*height*/) { return std::nullopt; }

    void loadView() override
    {
        C1CollectionViewItem::loadView();
        view()->setWantsLayer(true);
    }

protected:
    // The four hooks, then not selected.
    void setup() override
    {
        C1CollectionViewItem::setup();
        setSelected(false);
    }
};

}  // namespace qo
