#pragma once
// Readable drag-operation masks and a typed walk over dragged items.

#include "AppKit/NSDragging.h"

#include <string>

namespace qo {

// "every" for the all-operations mask; otherwise the names of the set bits ("copy", "link",
// "generic", "private", "move", "delete") sorted, joined with "|" and braced: "{copy|move}", "{}".
std::string description(NSDragOperation operation);

// Calls the closure for each dragged item whose object is a T, with its index and the stop flag;
// items of other types are skipped.
template <class T, class F>
void enumerateDraggingItems(NSDraggingInfo& info, NSDraggingItemEnumerationOptions options, NSView* view,
                            const std::vector<std::string>& classNames, const NSPasteboardReadingOptions& searchOptions,
                            F&& body) {
    info.enumerateDraggingItemsWithOptions(options, view, classNames, searchOptions,
                                           [&body](NSDraggingItem& item, std::int64_t index, bool& stop) {
                                               auto object = item.item().as<T>();
                                               if (object) body(item, *object, index, stop);
                                           });
}

}  // namespace qo
