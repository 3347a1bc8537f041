#pragma once
// Drag and drop as the Qt-free core sees it: operation masks, dragged items, the source's side of a
// dragging session and the dragging information the UI layer hands to drop targets.

#include "AppKit/NSPasteboard.h"
#include "CoreGraphics/CGGeometry.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

class NSImage;
class NSView;
class NSDraggingSession;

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

// Whether a drag is over a destination of the source's own application.
enum class NSDraggingContext : long { outsideApplication = 0, withinApplication = 1 };

// How a session arranges several dragged images.
enum NSDraggingFormation : long {
    NSDraggingFormationDefault = 0,
    NSDraggingFormationNone = 1,
    NSDraggingFormationPile = 2,
    NSDraggingFormationList = 3,
    NSDraggingFormationStack = 4,
};

// One dragged item: `item` is what the source writes (an NSPasteboardItem, a URL or a text), or what a
// destination read; the dragging frame is in the coordinates of the view it was given for, and the contents
// are the image drawn in it.
class NSDraggingItem {
public:
    explicit NSDraggingItem(Any item) : item_(std::move(item)) {}
    const Any& item() const { return item_; }

    const CGRect& draggingFrame() const { return draggingFrame_; }
    void setDraggingFrame(const CGRect& frame) { draggingFrame_ = frame; }
    const std::shared_ptr<NSImage>& imageContents() const { return imageContents_; }
    void setDraggingFrame(const CGRect& frame, std::shared_ptr<NSImage> contents) {
        draggingFrame_ = frame;
        imageContents_ = std::move(contents);
    }

private:
    Any item_;
    CGRect draggingFrame_;
    std::shared_ptr<NSImage> imageContents_;
};

// The object that started a dragging session; it hears how the session goes. Points are in screen
// coordinates.
class NSDraggingSource {
public:
    virtual ~NSDraggingSource() = default;

    // The operations the source allows in that context.
    virtual NSDragOperation draggingSessionSourceOperationMaskFor(NSDraggingSession& session, NSDraggingContext context) = 0;
    virtual void draggingSessionWillBeginAt(NSDraggingSession&, CGPoint) {}
    virtual void draggingSessionMovedTo(NSDraggingSession&, CGPoint) {}
    // With the operation of the destination that took the drop, none when no destination took it.
    virtual void draggingSessionEndedAt(NSDraggingSession&, CGPoint, NSDragOperation) {}
};

// What a drop target is told of the drag over it.
class NSDraggingInfo {
public:
    using Block = std::function<void(NSDraggingItem& item, std::int64_t index, bool& stop)>;

    virtual ~NSDraggingInfo() = default;

    // Calls the block for each dragged item that one of the named classes can read, until the
    // block sets stop. The items' frames are in the view's coordinates; a frame or contents the block
    // sets is what the drag shows from then on.
    virtual void enumerateDraggingItemsWithOptions(NSDraggingItemEnumerationOptions options, NSView* view,
                                                   const std::vector<std::string>& classNames,
                                                   const NSPasteboardReadingOptions& searchOptions,
                                                   const Block& block) = 0;

    // The source of a drag that began in this application; null for one from elsewhere.
    virtual NSDraggingSource* draggingSource() const = 0;
    // The pointer, in the coordinates of the destination's window.
    virtual CGPoint draggingLocation() const = 0;
    virtual const NSPasteboard& draggingPasteboard() const = 0;
};
