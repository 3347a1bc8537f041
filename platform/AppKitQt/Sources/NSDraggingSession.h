#pragma once
// A drag that a view began: its items, the source that hears how it goes, and the images of the items, which
// follow the pointer in an overlay of our own since a QDrag pixmap cannot change during the drag. The drag
// itself is Qt's: the items travel to the destinations as the drag's mime data.

#include "AppKit/NSDragging.h"
#include "AppKitQt/NSDraggingPasteboard.h"
#include "Foundation/Badge.h"

#include <QPointF>
#include <QPointer>
#include <QtCore/qnamespace.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class NSEvent;
class QDrag;
class QMimeData;
class QObject;
class QWidget;

// The operations as Qt's drop actions: copy, link, and the others (move, generic, private, delete) as move.
Qt::DropActions qtDropActions(NSDragOperation mask);
// One action for one operation; move goes before copy and link when several are given.
Qt::DropAction qtDropAction(NSDragOperation operation);
NSDragOperation dragOperationFromQt(Qt::DropActions actions);

class NSDraggingSession {
public:
    ~NSDraggingSession();
    NSDraggingSession(const NSDraggingSession&) = delete;
    NSDraggingSession& operator=(const NSDraggingSession&) = delete;

    // Whether the images slide back to where they started when no destination takes the drop; true at first.
    bool animatesToStartingPositionsOnCancelOrFail() const { return animatesBack_; }
    void setAnimatesToStartingPositionsOnCancelOrFail(bool animates) { animatesBack_ = animates; }
    // Kept for the source; the images are drawn at their own frames whatever it is.
    NSDraggingFormation draggingFormation() const { return formation_; }
    void setDraggingFormation(NSDraggingFormation formation) { formation_ = formation; }

    // The pointer, in screen coordinates.
    CGPoint draggingLocation() const;
    // What the items wrote, as the destinations read it.
    const NSDraggingPasteboard& draggingPasteboard() const { return pasteboard_; }
    NSDraggingSource& source() const { return *source_; }
    // The window that shows the images while the drag runs; null before.
    QWidget* imagesWindow() const;
    // The mime data the drag carries; the destinations know the drag by it.
    const QMimeData* mimeData() const { return mimeData_; }

    // The walk of NSDraggingInfo over the session's items, with their frames in the view's coordinates; a
    // frame or contents the block sets moves or redraws that item's image from then on.
    void enumerateDraggingItemsWithOptions(NSDraggingItemEnumerationOptions options, NSView* view,
                                           const std::vector<std::string>& classNames,
                                           const NSPasteboardReadingOptions& searchOptions, const NSDraggingInfo::Block& block);

    // The session begun and not yet ended, if any.
    static NSDraggingSession* current();

    // Runs the platform's drag and answers the action it ended with: `QDrag::exec` unless replaced. Tests put
    // in its place a loop that hands the destinations Qt drag events carrying the drag's mime data. Answers
    // the loop it replaced; an empty one restores `QDrag::exec`.
    using DragLoop = std::function<Qt::DropAction(QDrag& drag, Qt::DropActions supported)>;
    static DragLoop setDragLoop(DragLoop loop);

    // For the view that starts a drag, and the destinations that follow the pointer and take the drop.
    static NSDraggingSession* begin(Badge<NSView>, std::vector<NSDraggingItem> items, const NSEvent& event,
                                    NSView& view, NSDraggingSource& source)
    {
        return begin(std::move(items), event, view, source);
    }
    void movePointer(Badge<NSView>, QPointF global) { movePointer(global); }
    void noteDrop(Badge<NSView>, NSDragOperation operation) { noteDrop(operation); }

private:
    struct Item;
    class Overlay;

    NSDraggingSession(std::vector<NSDraggingItem> items, const NSEvent& event, NSView& view, NSDraggingSource& source);

    // The drag starts once the event that began it has been handled; null while another one is under way.
    static NSDraggingSession* begin(std::vector<NSDraggingItem> items, const NSEvent& event, NSView& view,
                                    NSDraggingSource& source);
    static void run();
    // The pointer moved to a global (Qt) position.
    void movePointer(QPointF global);
    // A destination of this application took the drop with that operation.
    void noteDrop(NSDragOperation operation) { droppedOperation_ = operation; }
    void showImages();

    std::vector<Item> items_;
    QPointer<NSView> view_;
    NSDraggingSource* source_;
    // Until the drag runs, which takes it; the destinations know the drag by its mime data.
    std::unique_ptr<QMimeData> ownedMimeData_;
    const QMimeData* mimeData_;
    NSDraggingPasteboard pasteboard_;
    QPointF pointer_;
    QPointF startPointer_;
    bool animatesBack_ = true;
    NSDraggingFormation formation_ = NSDraggingFormationDefault;
    std::optional<NSDragOperation> droppedOperation_;
    std::unique_ptr<QObject> context_;
    QPointer<Overlay> overlay_;
};
