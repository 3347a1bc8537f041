// The event members of NSView: tracking areas, cursor rectangles, gesture recognizers, context menus, and
// Qt's mouse, key and wheel events turned into NSEvents along the responder chain.

#include "AppKitQt/NSView.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSCursor.h"
#include "AppKitQt/NSGestureRecognizer.h"
#include "AppKitQt/NSMenu.h"
#include "AppKitQt/NSTextInputContext.h"
#include "AppKitQt/NSWindow.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

// Makes NSEvents of Qt's mouse, key, wheel and context menu events and hands them to the view's
// own event methods. Presses, drags and releases go to the gesture recognizers of the view and its
// superviews first, and reach the view only if none holds them. Pointer moves go through
// trackPointer, which updates the cursor rectangles and tracking areas of the views in the window,
// not just of the one Qt chose. Handlers may destroy views, so the code checks guarded pointers
// after calling out.
void NSView::addTrackingArea(std::shared_ptr<NSTrackingArea> area)
{
    // An area added twice is still one area, which tells its owner each event once.
    if (!area || std::find(trackingAreas_.begin(), trackingAreas_.end(), area) != trackingAreas_.end()) return;
    // A new area starts from where the pointer is, so that it hears the pointer leave; adding sends nothing.
    NSWindow* shownIn = window();
    // In a view that is not shown the area keeps its initial state, outside.
    if (shownIn && isVisible()) {
        CGPoint point = convertPointFromView(shownIn->mouseLocationOutsideOfEventStream(), nullptr);
        CGRect rect = (area->options() & NSTrackingArea::Options::inVisibleRect) ? visibleRect() : area->rect();
        area->setInside({}, rect.contains(point));
    }
    trackingAreas_.push_back(std::move(area));
    // Without this, Qt reports moves only while a button is down.
    setMouseTracking(true);
}

void NSView::removeTrackingArea(const std::shared_ptr<NSTrackingArea>& area)
{
    std::erase(trackingAreas_, area);
    // A root view keeps hearing moves for the areas of the views it holds.
    if (trackingAreas_.empty() && superview()) setMouseTracking(false);
}

// Compares each area's stored state with `point`, where no point means outside all of them, and
// tells the owners of the difference. Returns true if this view, as an owner, has already heard
// the move, so that the caller does not send it again.
bool NSView::trackMouse(std::optional<CGPoint> point, const NSEvent& event)
{
    CGRect visible = point ? visibleRect() : CGRect();
    bool heardMove = false;
    // Works on a copy, because an owner may add or remove areas when called.
    for (const auto& area : std::vector<std::shared_ptr<NSTrackingArea>>(trackingAreas_)) {
        CGRect rect = (area->options() & NSTrackingArea::Options::inVisibleRect) ? visible : area->rect();
        bool inside = point && rect.contains(*point);
        bool crossed = inside != area->isInside({});
        // Stored before the owner is called, and also for areas without an owner or without the
        // crossing option.
        area->setInside({}, inside);
        NSResponder* owner = area->owner();
        if (!owner) continue;
        if (crossed && (area->options() & NSTrackingArea::Options::mouseEnteredAndExited)) {
            NSEvent crossing(inside ? NSEvent::EventType::mouseEntered : NSEvent::EventType::mouseExited,
                             event.locationInWindow(), event.modifierFlags());
            if (inside) owner->mouseEntered(crossing);
            else owner->mouseExited(crossing);
        }
        // An area just entered by a move gets mouseEntered and then mouseMoved for the same event.
        if (inside && event.type() == NSEvent::EventType::mouseMoved &&
            (area->options() & NSTrackingArea::Options::mouseMoved)) {
            owner->mouseMoved(event);
            if (owner == static_cast<NSResponder*>(this)) heardMove = true;
        }
    }
    return heardMove;
}

void NSView::addCursorRect(const CGRect& rect, std::shared_ptr<NSCursor> cursor)
{
    if (!cursor || rect.isEmpty()) return;
    cursorRects_.push_back({rect, std::move(cursor)});
    // The pointer's moves over the view decide its cursor.
    setMouseTracking(true);
}

void NSView::discardCursorRects() { cursorRects_.clear(); }

void NSView::showCursorOfRects(std::optional<CGPoint> point)
{
    if (!cursorRectsValid_) {
        // Set before the rebuild, which starts from an empty list so that resetCursorRects does
        // not add to old rectangles.
        cursorRectsValid_ = true;
        discardCursorRects();
        resetCursorRects();
    }
    const CursorRect* shown = nullptr;
    if (point)
        for (const CursorRect& cursorRect : cursorRects_)
            if (cursorRect.rect.contains(*point)) {
                // Where rectangles overlap, the one added first wins.
                shown = &cursorRect;
                break;
            }
    if (shown) {
        setCursor(shown->cursor->qtCursor());
        showsRectCursor_ = true;
        NSCursor::noteCurrent({}, shown->cursor);
    } else if (showsRectCursor_) {
        unsetCursor();
        showsRectCursor_ = false;
    }
}

namespace {

// Looks at the superviews too, because hiding a view takes those inside it off the screen as well.
bool isHiddenInTree(const NSView& view)
{
    for (const NSView* shown = &view; shown; shown = shown->superview())
        if (shown->isHidden()) return true;
    return false;
}

}  // namespace

bool NSView::trackPointer(std::optional<CGPoint> point, const NSEvent& event)
{
    NSCursor::restoreSetCursor({});
    NSWindow* shownIn = window();
    // Without a window there are no other views to tell, so only this one is tracked.
    if (!shownIn) {
        showCursorOfRects(point);
        return trackMouse(point, event);
    }
    // An area hears the pointer over views that cover its own, as on the platform.
    std::optional<CGPoint> inWindow;
    // Window coordinates are the common ground from which each view works out its own point.
    if (point) inWindow = convertPointToView(*point, nullptr);
    std::vector<QPointer<NSView>> tracked;
    // NSView declares no meta-object of its own, so widgets are told apart by their C++ class.
    for (QWidget* widget : shownIn->qtWidget()->findChildren<QWidget*>())
        if (auto* view = dynamic_cast<NSView*>(widget)) tracked.emplace_back(view);
    bool heardMove = false;
    for (const QPointer<NSView>& view : tracked) {
        if (!view) continue;
        std::optional<CGPoint> local;
        // A hidden view gets no point, so its areas hear the pointer leave.
        if (inWindow && !isHiddenInTree(*view)) local = view->convertPointFromView(*inWindow, nullptr);
        view->showCursorOfRects(local);
        if (view->trackingAreas_.empty()) continue;
        // trackMouse comes first in the test, so the areas of other views are updated too, though
        // only this view's answer counts.
        if (view->trackMouse(local, event) && view == this) heardMove = true;
    }
    return heardMove;
}

void NSView::addGestureRecognizer(std::shared_ptr<NSGestureRecognizer> recognizer)
{
    if (!recognizer || recognizer->view() == this) return;
    // Must come before setView, since the old view removes only a recognizer that still names it
    // as its view.
    if (NSView* old = recognizer->view()) old->removeGestureRecognizer(recognizer);
    recognizer->setView({}, this);
    recognizers_.push_back(std::move(recognizer));
}

void NSView::removeGestureRecognizer(const std::shared_ptr<NSGestureRecognizer>& recognizer)
{
    if (!recognizer || recognizer->view() != this) return;
    recognizer->setView({}, nullptr);
    std::erase(recognizers_, recognizer);
}

// Goes from this view up through its superviews. Once one recognizer holds the event, the others
// still hear it but may not hold it. Each view's list is copied, and a recognizer that has left
// its view in the meantime is passed over.
bool NSView::offerToGestureRecognizers(const NSEvent& event, bool mayHold)
{
    QPointer<NSView> self(this);
    bool held = false;
    for (NSView* view = this; view && self; view = view->superview())
        for (const auto& recognizer : std::vector<std::shared_ptr<NSGestureRecognizer>>(view->recognizers_))
            if (recognizer->view() == view && recognizer->handle({}, event, this, mayHold && !held)) held = true;
    return held;
}

bool NSView::validateProposedFirstResponder(NSResponder* responder, const NSEvent* event)
{
    // The question climbs to the root view, which agrees, so an override in any superview on the
    // way can refuse.
    return superview() ? superview()->validateProposedFirstResponder(responder, event) : true;
}

// Returning false keeps Qt from moving the focus on Tab, and the key then reaches keyPressEvent.
bool NSView::focusNextPrevChild(bool) { return false; }

std::shared_ptr<NSMenu> NSView::menuForEvent(const NSEvent&) { return menu_; }

void NSView::didCloseMenu(NSMenu&, const NSEvent*) {}

void NSView::contextMenuEvent(QContextMenuEvent* event)
{
    NSEvent click = NSEvent::fromQt(*event, *this);
    std::shared_ptr<NSMenu> shown = menuForEvent(click);
    if (!shown) {
        // Qt offers an ignored event to the parent widget, so a superview may show its menu
        // instead.
        event->ignore();
        return;
    }
    event->accept();
    NSMenu::popUpContextMenu(shown, click, this);
}

void NSView::mousePressEvent(QMouseEvent* event)
{
    // Accepted at once, so that Qt does not also offer the event to the parent widget.
    event->accept();
    if (forwardToTurnedSubview(*event)) return;
    NSEvent e = NSEvent::fromQt(*event, *this);
    // The view takes the focus before the recognizers or mouseDown hear of the press.
    if (acceptsFirstResponder() && validateProposedFirstResponder(this, &e))
        if (NSWindow* w = window()) w->makeFirstResponder(this);
    QPointer<NSView> self(this);
    bool held = offerToGestureRecognizers(e);
    if (!self || held) return;
    if (e.type() == NSEvent::EventType::rightMouseDown) rightMouseDown(e);
    else mouseDown(e);
}

// Qt sends this in place of the second press, which would otherwise be lost.
void NSView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void NSView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (forwardToTurnedSubview(*event)) return;
    NSEvent e = NSEvent::fromQt(*event, *this);
    QPointer<NSView> self(this);
    bool held = offerToGestureRecognizers(e);
    if (self && !held) mouseUp(e);
}

void NSView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    // Moves without a button are not forwarded, as trackPointer below reaches the other views
    // itself.
    if (event->buttons() != Qt::NoButton && forwardToTurnedSubview(*event)) return;
    NSEvent e = NSEvent::fromQt(*event, *this);
    bool heardMove = trackPointer(pointFromWidget(event->position()), e);
    if (e.type() == NSEvent::EventType::mouseMoved) {
        // A view that owns a tracking area may have heard this move already.
        if (!heardMove) mouseMoved(e);
        return;
    }
    QPointer<NSView> self(this);
    bool held = offerToGestureRecognizers(e);
    if (self && !held) mouseDragged(e);
}

void NSView::enterEvent(QEnterEvent* event)
{
    trackPointer(pointFromWidget(event->position()), NSEvent::fromQt(*event, *this));
}

void NSView::leaveEvent(QEvent* event)
{
    NSEvent e = NSEvent::fromQt(*event, *this);
    // Inside the window a move follows and tells every area where the pointer went.
    if (window() && superview()) trackMouse(std::nullopt, e);
    else trackPointer(std::nullopt, e);
}

NSTextInputContext* NSView::inputContext()
{
    // Made on first use, and only for a view that is a text input client; others get null and
    // leave input events to QWidget.
    if (!inputContext_)
        if (auto* client = dynamic_cast<NSTextInputClient*>(this)) inputContext_ = std::make_unique<NSTextInputContext>(*client);
    return inputContext_.get();
}

bool NSView::event(QEvent* event)
{
    bool forInput = event->type() == QEvent::InputMethod || event->type() == QEvent::InputMethodQuery;
    NSTextInputContext* context = forInput ? inputContext() : nullptr;
    if (!context) return QWidget::event(event);
    if (event->type() == QEvent::InputMethod) {
        context->handleInputMethodEvent(static_cast<const QInputMethodEvent&>(*event));
    } else {
        auto& query = static_cast<QInputMethodQueryEvent&>(*event);
        // One query event can ask for several properties, one per bit. With bits 0 and 2 set, two
        // values are filled in and the other bits are skipped.
        for (unsigned bit = 0; bit < 32; ++bit) {
            auto one = Qt::InputMethodQuery(int(query.queries() & (1u << bit)));
            if (!one) continue;
            QVariant answer = context->inputMethodQuery(one);
            // What the context cannot answer is taken from the widget's own default.
            query.setValue(one, answer.isValid() ? answer : inputMethodQuery(one));
        }
    }
    event->accept();
    return true;
}

void NSView::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    NSEvent e = NSEvent::fromQt(*event, *this);
    // A change of modifier keys is told as flagsChanged for press and release alike, never as
    // keyDown.
    if (e.type() == NSEvent::EventType::flagsChanged) flagsChanged(e);
    else keyDown(e);
}

void NSView::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    NSEvent e = NSEvent::fromQt(*event, *this);
    if (e.type() == NSEvent::EventType::flagsChanged) flagsChanged(e);
    else keyUp(e);
}

void NSView::wheelEvent(QWheelEvent* event)
{
    event->accept();
    scrollWheel(NSEvent::fromQt(*event, *this));
}

// For a plain Qt widget inside the view: its position is mapped to this view, so that tracking
// areas and recognizers also work over the widget.
void NSView::offerWidgetMouseEvent(const QWidget& widget, const QMouseEvent& event)
{
    NSEvent e = NSEvent::fromQt(event, widget);
    if (event.type() == QEvent::MouseMove) {
        trackPointer(pointFromWidget(widget.mapTo(this, event.position())), e);
        // A move without a button ends here, as in mouseMoveEvent; recognizers hear only presses,
        // drags and releases.
        if (e.type() == NSEvent::EventType::mouseMoved) return;
    }
    // The widget handles the event whatever the recognizers do, so none holds it back.
    offerToGestureRecognizers(e, false);
}
