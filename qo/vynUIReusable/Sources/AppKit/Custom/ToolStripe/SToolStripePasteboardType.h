#pragma once
// The pasteboard type under which a dragged tab travels, and the item types whose tabs can be dragged.

#include "vynUIReusable/AppKit/Custom/ToolStripe/CToolStripeTabItemContentView.h"

#include "AppKit/NSPasteboard.h"

#include <concepts>
#include <memory>
#include <string>

namespace qo {

struct SToolStripePasteboardType {
    // A property-list dictionary describing one tab item.
    inline static const NSPasteboardType tabTarItem = "com.qor.SToolStripePasteboardType.tabTarItem";
};

// A tab item that can be dragged to another stripe: `pasteboardDictionary` describes it as a property list
// that holds its `id` as a text under `pasteboardIdKey`, and `fromPasteboardDictionary` rebuilds an equivalent
// item from such a dictionary, or answers null.
template <class T>
concept PDraggableToolStripeTabItem = PToolStripeTabItem<T> && requires(const T& item, const AnyDictionary& dictionary) {
    { T::fromPasteboardDictionary(dictionary) } -> std::convertible_to<std::shared_ptr<T>>;
    { item.pasteboardDictionary() } -> std::convertible_to<AnyDictionary>;
    { T::pasteboardIdKey() } -> std::convertible_to<std::string>;
};

}  // namespace qo
