// The drag-and-drop members of NSView: the destination calls over Qt's drag events, and the start of a drag.

#include "AppKitQt/NSView.h"

#include "AppKitQt/NSDraggingPasteboard.h"
#include "AppKitQt/NSDraggingSession.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include <algorithm>

// Turns Qt's drag events into the destination calls of a view, and passes on the drags a view is
// not registered for. A view that takes a drag keeps its state here from the enter to the leave or
// drop, and `inside` decides whether later events are its own. Each event builds a short-lived
// QtDraggingInfo, asks the view's dragging method and writes the operation back into the event.
// Otherwise the view acts as router: it notes itself and the real destination in one shared Route,
// and calls the destination's handlers directly. The enter must come first, since moves, leave and
// drop rely on what it stored.
struct NSView::DragDestination {
    std::vector<NSPasteboardType> types;
    // The drag over the view, while it is.
    bool inside = false;
    // Becomes null when the mime data is destroyed, so the timer and the leave test it before they
    // build an info from it.
    QPointer<const QMimeData> mimeData;
    QPointF position;
    // The last answer of the destination: the default draggingUpdated repeats it, and a drop is
    // carried out with it.
    NSDragOperation operation = NSDragOperationNone;
    // Runs from the enter to the leave or drop, so that the destination hears updates while the
    // pointer rests.
    QTimer periodic;
};

namespace {

// In milliseconds, as QTimer counts: 50 gives about 20 updates a second.
constexpr int periodicUpdateInterval = 50;

// What a destination is told of the drag over it: a session of this application when the drag carries its
// mime data, else only what the mime data holds; the items of such a drag stand at the pointer.
class QtDraggingInfo : public NSDraggingInfo {
public:
    QtDraggingInfo(NSView& view, const QMimeData* data, QPointF position)
        : view_(view), pasteboard_(nullptr), position_(position)
    {
        NSDraggingSession* current = NSDraggingSession::current();
        // The same mime data object, compared by address, marks a drag as the session's own; a
        // drag from elsewhere gets no session even while one is current.
        session_ = current && data && current->mimeData() == data ? current : nullptr;
        if (!session_) pasteboard_ = NSDraggingPasteboard(data);
    }

    NSDraggingSession* session() const { return session_; }

    // Without a session, each pasteboard item is read as one of `classNames`; the options are not
    // used then. An item that cannot be read is skipped but keeps its index: if the second of
    // three fails, the block gets 0 and 2.
    void enumerateDraggingItemsWithOptions(NSDraggingItemEnumerationOptions options, NSView* view,
                                           const std::vector<std::string>& classNames,
                                           const NSPasteboardReadingOptions& searchOptions, const Block& block) override
    {
        if (session_) {
            session_->enumerateDraggingItemsWithOptions(options, view, classNames, searchOptions, block);
            return;
        }
        // Without a view the location stays in window coordinates.
        CGPoint location = view ? view->convertPointFromView(draggingLocation(), nullptr) : draggingLocation();
        bool stop = false;
        const std::vector<NSPasteboardItem>& items = pasteboard_.pasteboardItems();
        for (std::size_t i = 0; i < items.size() && !stop; ++i) {
            auto object = readPasteboardObject(Any(items[i]), classNames);
            if (!object) continue;
            NSDraggingItem item(std::move(*object));
            item.setDraggingFrame(CGRect(location, CGSize()));
            block(item, std::int64_t(i), stop);
        }
    }

    NSDraggingSource* draggingSource() const override { return session_ ? &session_->source() : nullptr; }
    // `position_` is in the view's widget coordinates, so it goes to bounds coordinates first and
    // from there to the window's.
    CGPoint draggingLocation() const override { return view_.convertPointToView(view_.pointFromWidget(position_), nullptr); }
    const NSPasteboard& draggingPasteboard() const override
    {
        // Without a session the reference points into this object, so it must not be kept beyond
        // the call that was given the info.
        return session_ ? static_cast<const NSPasteboard&>(session_->draggingPasteboard()) : pasteboard_;
    }

private:
    NSView& view_;
    NSDraggingSession* session_;
    NSDraggingPasteboard pasteboard_;
    QPointF position_;
};

bool holdsOneOf(const QMimeData* data, const std::vector<NSPasteboardType>& types)
{
    for (const NSPasteboardType& type : NSDraggingPasteboard(data).types())
        if (std::find(types.begin(), types.end(), type) != types.end()) return true;
    return false;
}

}  // namespace

void NSView::registerForDraggedTypes(const std::vector<NSPasteboardType>& types)
{
    // The state and its timer are made at the first registration; later ones only add types, so
    // {A, B} followed by {B, C} leaves A, B, C.
    if (!dragDestination_) {
        dragDestination_ = std::make_shared<DragDestination>();
        dragDestination_->periodic.setInterval(periodicUpdateInterval);
        QObject::connect(&dragDestination_->periodic, &QTimer::timeout, this, [this] {
            DragDestination& drag = *dragDestination_;
            // The timer has no event to read, so it reports the stored position and data again.
            if (!drag.inside || !drag.mimeData) return;
            QtDraggingInfo info(*this, drag.mimeData, drag.position);
            drag.operation = draggingUpdated(info);
        });
    }
    for (const NSPasteboardType& type : types)
        if (std::find(dragDestination_->types.begin(), dragDestination_->types.end(), type) == dragDestination_->types.end())
            dragDestination_->types.push_back(type);
}

void NSView::unregisterDraggedTypes()
{
    // Only the types go. A drag already inside still gets its moves, leave and drop, because those
    // test `inside` and not the types.
    if (dragDestination_) dragDestination_->types.clear();
}

std::vector<NSPasteboardType> NSView::registeredDraggedTypes() const
{
    return dragDestination_ ? dragDestination_->types : std::vector<NSPasteboardType>();
}

NSDragOperation NSView::draggingEntered(NSDraggingInfo&) { return NSDragOperationNone; }

NSDragOperation NSView::draggingUpdated(NSDraggingInfo&)
{
    // Repeats the stored answer, so a view that overrides draggingEntered alone keeps that answer
    // for the whole drag.
    return dragDestination_ ? dragDestination_->operation : NSDragOperationNone;
}

void NSView::draggingExited(NSDraggingInfo*) {}
bool NSView::prepareForDragOperation(NSDraggingInfo&) { return true; }
// With this default a drop is ignored and concludeDragOperation is not called.
bool NSView::performDragOperation(NSDraggingInfo&) { return false; }
void NSView::concludeDragOperation(NSDraggingInfo*) {}
void NSView::draggingEnded(NSDraggingInfo&) {}
bool NSView::wantsPeriodicDraggingUpdates() const { return true; }

NSDraggingSession* NSView::beginDraggingSession(std::vector<NSDraggingItem> items, const NSEvent& event,
                                                NSDraggingSource& source)
{
    return NSDraggingSession::begin({}, std::move(items), event, *this, source);
}

namespace {

// Tells Qt the answer: an operation lets the drop happen there, none does not.
void answer(QDragMoveEvent& event, NSDragOperation operation)
{
    if (operation == NSDragOperationNone) {
        event.setDropAction(Qt::IgnoreAction);
        event.ignore();
        return;
    }
    event.setDropAction(qtDropAction(operation));
    event.accept();
}

}  // namespace

namespace {

// Qt gives a drag to the deepest widget under the pointer that accepts drops, and never to a sibling beneath
// it; so every view takes the drags over it, and one that is not their destination passes them to the
// frontmost, deepest view under the pointer that is registered for one of the drag's types, as a window finds
// a drag's destination. The destination hears the drag as if Qt had sent it there, by a direct call: Qt
// would hand a sent move, drop or leave to the widget that took the enter, the router.
bool isDestinationFor(const QWidget* widget, const QMimeData* data)
{
    const auto* view = dynamic_cast<const NSView*>(widget);
    if (!view) return false;
    const std::vector<NSPasteboardType> types = view->registeredDraggedTypes();
    // A view without registered types is settled before the mime data is read.
    return !types.empty() && holdsOneOf(data, types);
}

// Searches depth first, with `position` in the coordinates of `widget`. Qt keeps the topmost child
// last, hence the reverse order, and a match in a child wins over the widget itself. A point (50,
// 40) becomes (20, 30) for a child at (30, 10). A child without a match does not end the search,
// so a sibling beneath it can still be found.
NSView* destinationIn(QWidget& widget, QPoint position, const QMimeData* data)
{
    const QObjectList& children = widget.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // Children can be plain objects such as timers, for which the cast below would be invalid.
        if (!(*child)->isWidgetType()) continue;
        auto* subwidget = static_cast<QWidget*>(*child);
        if (subwidget->isHidden() || subwidget->isWindow() || !subwidget->geometry().contains(position)) continue;
        if (NSView* found = destinationIn(*subwidget, position - subwidget->pos(), data)) return found;
    }
    // The cast holds because isDestinationFor has already found the widget to be an NSView.
    return isDestinationFor(&widget, data) ? static_cast<NSView*>(&widget) : nullptr;
}

// The drag a view passes on, and where it goes; one drag at a time.
struct Route {
    // Both pointers become null if their view is destroyed during the drag.
    QPointer<NSView> router;
    QPointer<NSView> destination;
};

Route& route()
{
    static Route current;
    return current;
}

NSView* destinationUnder(QWidget& router, QPointF position, const QMimeData* data)
{
    // The search starts at the window, so it also reaches views that are neither above nor below
    // the router.
    QWidget* window = router.window();
    const QPoint inWindow = window->mapFromGlobal(router.mapToGlobal(position.toPoint()));
    return destinationIn(*window, inWindow, data);
}

QPointF mapped(QWidget& from, QWidget& to, QPointF position)
{
    return to.mapFromGlobal(from.mapToGlobal(position));
}

}  // namespace

void NSView::leaveDragRoute()
{
    Route& current = route();
    QPointer<NSView> destination = current.destination;
    // Cleared before the leave is delivered, so that code run by the leave finds no route to end a
    // second time.
    current = Route();
    if (!destination) return;
    QDragLeaveEvent leave;
    deliverDragEvent(*destination, leave);
}

// Sends the drag to the view now under the pointer. When that changes, the old destination gets a
// leave and the new one an enter made from this event. If Qt's event was itself an enter, the
// answer to the enter is enough; if it was a move, the new destination gets the move as well.
void NSView::routeDrag(NSView& router, QDragMoveEvent& event, bool entering)
{
    Route& current = route();
    NSView* destination = destinationUnder(router, event.position(), event.mimeData());
    // A new router counts as a change even if the destination is the same, which then hears a
    // leave and a fresh enter.
    if (destination != current.destination || current.router != &router) {
        leaveDragRoute();
        if (!destination) {
            event.ignore();
            return;
        }
        QDragEnterEvent enter(mapped(router, *destination, event.position()).toPoint(), event.possibleActions(),
                              event.mimeData(), event.buttons(), event.modifiers());
        deliverDragEvent(*destination, enter);
        if (!enter.isAccepted()) {
            event.ignore();
            return;
        }
        // `current` refers to the same Route, so the code below sees this assignment.
        route() = Route{&router, destination};
        if (entering) {
            event.setDropAction(enter.dropAction());
            event.setAccepted(true);
            return;
        }
    }
    // Reached with null if the destination was destroyed and nothing took its place: null then
    // equals null above, and no change is noticed.
    if (!current.destination) {
        event.ignore();
        return;
    }
    QDragMoveEvent move(mapped(router, *current.destination, event.position()).toPoint(), event.possibleActions(),
                        event.mimeData(), event.buttons(), event.modifiers());
    deliverDragEvent(*current.destination, move);
    event.setDropAction(move.dropAction());
    event.setAccepted(move.isAccepted());
}

void NSView::deliverDragEvent(NSView& view, QEvent& event)
{
    switch (event.type()) {
    case QEvent::DragEnter: view.dragEnterEvent(static_cast<QDragEnterEvent*>(&event)); break;
    case QEvent::DragMove: view.dragMoveEvent(static_cast<QDragMoveEvent*>(&event)); break;
    case QEvent::DragLeave: view.dragLeaveEvent(static_cast<QDragLeaveEvent*>(&event)); break;
    case QEvent::Drop: view.dropEvent(static_cast<QDropEvent*>(&event)); break;
    default: break;
    }
}

void NSView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!dragDestination_ || !holdsOneOf(event->mimeData(), dragDestination_->types)) {
        routeDrag(*this, *event, true);
        return;
    }
    DragDestination& drag = *dragDestination_;
    drag.inside = true;
    drag.mimeData = event->mimeData();
    drag.position = event->position();
    QtDraggingInfo info(*this, event->mimeData(), event->position());
    // The session learns the pointer's screen position before the destination is asked.
    if (NSDraggingSession* session = info.session()) session->movePointer({}, mapToGlobal(event->position()));
    drag.operation = draggingEntered(info);
    answer(*event, drag.operation);
    // Taken whatever the answer, so that the moves, the exit and the drop still come here.
    event->accept();
    // start() sets the interval running anew; a view that declines periodic updates hears only the
    // moves.
    if (wantsPeriodicDraggingUpdates()) drag.periodic.start();
}

void NSView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!dragDestination_ || !dragDestination_->inside) {
        routeDrag(*this, *event);
        return;
    }
    DragDestination& drag = *dragDestination_;
    drag.position = event->position();
    QtDraggingInfo info(*this, event->mimeData(), event->position());
    if (NSDraggingSession* session = info.session()) session->movePointer({}, mapToGlobal(event->position()));
    drag.operation = draggingUpdated(info);
    answer(*event, drag.operation);
}

void NSView::dragLeaveEvent(QDragLeaveEvent*)
{
    if (!dragDestination_ || !dragDestination_->inside) {
        // Only the router may end the route; a leave sent to another view does not touch it.
        if (route().router == this) leaveDragRoute();
        return;
    }
    DragDestination& drag = *dragDestination_;
    drag.inside = false;
    drag.periodic.stop();
    // The data may be gone before the leave arrives, and the view is then told without an info.
    if (!drag.mimeData) {
        draggingExited(nullptr);
        return;
    }
    // A leave event carries neither data nor position, so the stored ones stand in.
    QtDraggingInfo info(*this, drag.mimeData, drag.position);
    draggingExited(&info);
}

void NSView::dropEvent(QDropEvent* event)
{
    if (!dragDestination_ || !dragDestination_->inside) {
        // The route is copied and cleared before delivery, so the drag is over for the router
        // whatever the destination's handler does.
        Route current = route();
        route() = Route();
        if (current.router != this || !current.destination) {
            event->ignore();
            return;
        }
        QDropEvent drop(mapped(*this, *current.destination, event->position()), event->possibleActions(),
                        event->mimeData(), event->buttons(), event->modifiers());
        deliverDragEvent(*current.destination, drop);
        event->setDropAction(drop.dropAction());
        event->setAccepted(drop.isAccepted());
        return;
    }
    DragDestination& drag = *dragDestination_;
    drag.inside = false;
    drag.periodic.stop();
    drag.position = event->position();
    QtDraggingInfo info(*this, event->mimeData(), event->position());
    NSDraggingSession* session = info.session();
    if (session) session->movePointer({}, mapToGlobal(event->position()));
    // Copied now, since the calls below may destroy the view and `drag` with it.
    NSDragOperation operation = drag.operation;
    QPointer<NSView> self(this);
    bool done = false;
    // A drop on a view that last answered none counts as an exit. Otherwise prepare, perform and
    // conclude follow in that order, each only if the one before returned true and the view still
    // exists.
    if (operation == NSDragOperationNone) draggingExited(&info);
    else if (prepareForDragOperation(info) && self) done = performDragOperation(info);
    if (done && self) concludeDragOperation(&info);
    if (done) {
        // Performing the drop may have ended the session, so the pointer is compared with the
        // current one before it is used.
        if (session && session == NSDraggingSession::current()) session->noteDrop({}, operation);
        event->setDropAction(qtDropAction(operation));
        event->accept();
    } else {
        event->ignore();
    }
    // Comes last after a refused drop as well as a completed one.
    if (self) draggingEnded(info);
}
