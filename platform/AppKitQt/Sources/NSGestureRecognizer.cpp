/*
 * Feeds mouse events to gesture recognizers and can hold primary-button events back from the views
 * until a gesture is decided. An event enters through handle, which queues it if it is to be held
 * and passes it to the matching mouse method; a subclass answers there by calling setState. That
 * call drops or replays the queue, sends the action, and resets the recognizer once the gesture is
 * over. The click recognizer follows one button from press to release and fails if the pointer
 * strays.
 */
#include "AppKitQt/NSGestureRecognizer.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSEvent.h"
#include "AppKitQt/NSView.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <cmath>

NSGestureRecognizer::NSGestureRecognizer(ActionTarget* target, std::optional<Selector> action)
    : target_(target), action_(std::move(action))
{
}

void NSGestureRecognizer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // Disabling in mid-gesture cancels it, which also hands any held events to their views.
    if (!enabled && state_ != State::possible) setState(State::cancelled);
}

CGPoint NSGestureRecognizer::locationInView(const NSView* view) const
{
    // The stored location is in window coordinates, so without a view it is returned unchanged.
    return view ? view->convertPointFromView(location_, nullptr) : location_;
}

void NSGestureRecognizer::setDelaysPrimaryMouseButtonEvents(bool delays)
{
    delaysPrimary_ = delays;
    if (!delays) releaseHeldEvents();
}

void NSGestureRecognizer::setState(State state)
{
    state_ = state;
    // A recognized gesture keeps its events; a failed one lets them through.
    if (state == State::began || state == State::ended) {
        holding_ = false;
        held_.clear();
    } else if (state == State::cancelled || state == State::failed) {
        releaseHeldEvents();
    }
    // The action goes out while the state is still the new one, so its receiver can read it. The
    // reset to possible follows, so after an ending state callers of setState find possible.
    bool sends = state == State::began || state == State::changed || state == State::ended;
    if (sends && action_) NSApplication::shared().sendAction(*action_, target(), this);
    if (state == State::ended || state == State::cancelled || state == State::failed) {
        reset();
        state_ = State::possible;
    }
}

bool NSGestureRecognizer::handle(const NSEvent& event, NSView* target, bool mayHold)
{
    if (!enabled_) return false;
    using T = NSEvent::EventType;
    bool primary = event.type() == T::leftMouseDown || event.type() == T::leftMouseDragged ||
                   event.type() == T::leftMouseUp;
    if (event.type() == T::leftMouseDown && delaysPrimary_ && mayHold && state_ == State::possible) {
        // Events left from an earlier press are delivered before the new press starts its own
        // queue.
        releaseHeldEvents();
        holding_ = true;
    }
    bool holds = primary && holding_ && mayHold;
    // The event is queued before it is dispatched, because the mouse method may decide the
    // gesture, and that must drop or replay this event along with the earlier ones.
    if (holds) held_.push_back({target, event});
    switch (event.type()) {
    case T::leftMouseDown: mouseDown(event); break;
    case T::leftMouseDragged: mouseDragged(event); break;
    case T::leftMouseUp: mouseUp(event); break;
    case T::rightMouseDown: rightMouseDown(event); break;
    case T::rightMouseDragged: rightMouseDragged(event); break;
    case T::rightMouseUp: rightMouseUp(event); break;
    case T::otherMouseDown: otherMouseDown(event); break;
    case T::otherMouseDragged: otherMouseDragged(event); break;
    case T::otherMouseUp: otherMouseUp(event); break;
    default: break;
    }
    // Still holding at the release means that nothing was decided, so the views get their events
    // now. The result stays true, as this event has already reached its view through the queue.
    if (holds && holding_ && event.type() == T::leftMouseUp) releaseHeldEvents();
    return holds;
}

void NSGestureRecognizer::releaseHeldEvents()
{
    holding_ = false;
    std::vector<HeldEvent> events;
    // Swapping the queue out first means that a view's handler that leads back here finds it empty
    // and repeats nothing.
    events.swap(held_);
    using T = NSEvent::EventType;
    for (const HeldEvent& held : events) {
        NSView* view = held.view.get();
        // The view may have been destroyed while its events were held.
        if (!view) continue;
        switch (held.event.type()) {
        case T::leftMouseDown: view->mouseDown(held.event); break;
        case T::leftMouseDragged: view->mouseDragged(held.event); break;
        case T::leftMouseUp: view->mouseUp(held.event); break;
        default: break;
        }
    }
}

void NSClickGestureRecognizer::reset()
{
    NSGestureRecognizer::reset();
    pressed_ = 0;
}

void NSClickGestureRecognizer::press(const NSEvent& event, unsigned button)
{
    // One button is followed at a time: further presses are ignored until reset clears pressed_.
    if (!(buttonMask_ & button) || pressed_) return;
    pressed_ = button;
    start_ = event.locationInWindow();
    setLocation(start_);
}

bool NSClickGestureRecognizer::movedAway(const NSEvent& event) const
{
    // As far as a drag would start is no click any more.
    CGPoint p = event.locationInWindow();
    // With a drag distance of 10, a move of 6 across and 8 down measures exactly 10 and already
    // counts as away.
    return std::hypot(p.x - start_.x, p.y - start_.y) >= QGuiApplication::styleHints()->startDragDistance();
}

void NSClickGestureRecognizer::drag(const NSEvent& event)
{
    if (pressed_ && movedAway(event)) setState(State::failed);
}

void NSClickGestureRecognizer::release(const NSEvent& event, unsigned button)
{
    // After a failed drag, reset has set pressed_ to 0, which matches no button, so the late
    // release is ignored.
    if (pressed_ != button) return;
    if (movedAway(event)) {
        setState(State::failed);
        return;
    }
    setLocation(event.locationInWindow());
    setState(recognized);
}
