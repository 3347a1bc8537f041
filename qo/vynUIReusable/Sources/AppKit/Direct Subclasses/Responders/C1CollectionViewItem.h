#pragma once
// A collection-view item that sends `setupLayoutDefaults` after every layout pass of its view until the view
// first appears, and never after; an item that is reused keeps its gate.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0CollectionViewItem.h"
#include "vynUIReusable/AppKit/Ladder/LayoutGate.h"

namespace qo {

template <class V>
class C1CollectionViewItem : public WithLayoutGate<C0CollectionViewItem<V>> {
public:
    C1CollectionViewItem() = default;
    explicit C1CollectionViewItem(std::unique_ptr<V> view) : WithLayoutGate<C0CollectionViewItem<V>>(std::move(view))
    {
    }
};

}  // namespace qo
