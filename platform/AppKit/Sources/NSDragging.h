#pragma once
// Drag and drop as the Qt-free core sees it: operation masks, dragged items and the dragging
// information the UI layer hands to drop targets.

#include "AppKit/NSPasteboard.h"

#include <cstdint>
#include <functional>
#include <limits>

class NSView;

enum NSDragOperation : std::uint64_t {
    NSDragOperationNone = 0,
    NSDragOperationCopy = 1,
    NSDragOperationLink = 2,
    NSDragOperationGeneric = 4,
    NSDragOperationPrivate = 8,
    NSDragOperationMove = 16,
    NSDragOperationDelete = 32,
    NSDragOperationEvery = std::numeric_limits<std::uint64_t>::max(),
};

enum NSDraggingItemEnumerationOptions : std::uint64_t {
    NSDraggingItemEnumerationConcurrent = 1ULL << 0,
    NSDraggingItemEnumerationClearNonenumeratedImages = 1ULL << 16,
};

// One dragged item; `item` is the object read from the pasteboard.
class NSDraggingItem {
public:
    explicit NSDraggingItem(Any item) : item_(std::move(item)) {}
    const Any& item() const { return item_; }

private:
    Any item_;
};

class NSDraggingInfo {
public:
    using Block = std::function<void(NSDraggingItem& item, std::int64_t index, bool& stop)>;

    virtual ~NSDraggingInfo() = default;

    // Calls the block for each dragged item that one of the named classes can read, until the
    // block sets stop.
    virtual void enumerateDraggingItemsWithOptions(NSDraggingItemEnumerationOptions options, NSView* view,
                                                   const std::vector<std::string>& classNames,
                                                   const NSPasteboardReadingOptions& searchOptions,
                                                   const Block& block) = 0;
};
