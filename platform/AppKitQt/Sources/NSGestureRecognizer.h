#pragma once
// Gesture recognizers: a view offers them its mouse events before handling them itself. A recognizer
// that recognizes its gesture sends its action, then is reset for the next one.

#include "AppKitQt/ActionTarget.h"
#include "AppKitQt/NSEvent.h"
#include "CoreGraphics/CGGeometry.h"
#include "Foundation/Badge.h"

#include <optional>
#include <vector>

class NSView;

class NSGestureRecognizer : public ActionTarget {
public:
    enum class State { possible = 0, began = 1, changed = 2, ended = 3, cancelled = 4, failed = 5 };
    static constexpr State recognized = State::ended;

    // The target is held weakly; none sends the action along the responder chain.
    explicit NSGestureRecognizer(ActionTarget* target = nullptr, std::optional<Selector> action = std::nullopt);

    ActionTarget* target() const { return target_.get(); }
    void setTarget(ActionTarget* target) { target_ = target; }
    std::optional<Selector> action() const { return action_; }
    void setAction(std::optional<Selector> action) { action_ = std::move(action); }

    // The view the recognizer is attached to, or null.
    NSView* view() const { return view_; }
    State state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Where the gesture is, in the view's bounds (or the window without a view).
    CGPoint locationInView(const NSView* view) const;

    // While on, the primary-button events of a gesture are held back from the views under the mouse. They
    // reach them, in order, once the gesture fails or is cancelled (or ends undecided at the release), and
    // never once it is recognized. Off by default.
    bool delaysPrimaryMouseButtonEvents() const { return delaysPrimary_; }
    void setDelaysPrimaryMouseButtonEvents(bool delays);

    // Events offered by the view; subclasses recognize in them. They do nothing here.
    virtual void mouseDown(const NSEvent&) {}
    virtual void mouseDragged(const NSEvent&) {}
    virtual void mouseUp(const NSEvent&) {}
    virtual void rightMouseDown(const NSEvent&) {}
    virtual void rightMouseDragged(const NSEvent&) {}
    virtual void rightMouseUp(const NSEvent&) {}
    virtual void otherMouseDown(const NSEvent&) {}
    virtual void otherMouseDragged(const NSEvent&) {}
    virtual void otherMouseUp(const NSEvent&) {}

    // Back to the start of a gesture; the state is possible again afterwards.
    virtual void reset() {}

protected:
    // Recognized, began and changed send the action; ended, cancelled and failed end the gesture and
    // reset the recognizer.
    void setState(State state);
    void setLocation(CGPoint locationInWindow) { location_ = locationInWindow; }

public:
    // For the view the recognizer is added to (null once it is removed), which offers it the events on their
    // way to it or its subviews.
    void setView(Badge<NSView>, NSView* view) { view_ = view; }
    bool handle(Badge<NSView>, const NSEvent& event, NSView* target, bool mayHold) { return handle(event, target, mayHold); }

private:
    // Offers an event that is on its way to `target`; answers whether the recognizer holds it back, which it
    // may only when `mayHold`.
    bool handle(const NSEvent& event, NSView* target, bool mayHold);
    // Hands the held events to their views, in order.
    void releaseHeldEvents();

    struct HeldEvent {
        NSWeakReference<NSView> view;
        NSEvent event;
    };

    NSWeakReference<ActionTarget> target_;
    std::optional<Selector> action_;
    NSView* view_ = nullptr;
    State state_ = State::possible;
    bool enabled_ = true;
    CGPoint location_;
    bool delaysPrimary_ = false;
    bool holding_ = false;
    std::vector<HeldEvent> held_;
};

// Recognizes a click: a press and a release of a button in the mask, without the pointer moving away
// between them.
class NSClickGestureRecognizer : public NSGestureRecognizer {
public:
    using NSGestureRecognizer::NSGestureRecognizer;

    // Bit 0 the primary button, bit 1 the secondary, bit 2 any other.
    unsigned buttonMask() const { return buttonMask_; }
    void setButtonMask(unsigned mask) { buttonMask_ = mask; }

    void mouseDown(const NSEvent& event) override { press(event, 1); }
    void rightMouseDown(const NSEvent& event) override { press(event, 2); }
    void otherMouseDown(const NSEvent& event) override { press(event, 4); }
    void mouseDragged(const NSEvent& event) override { drag(event); }
    void rightMouseDragged(const NSEvent& event) override { drag(event); }
    void otherMouseDragged(const NSEvent& event) override { drag(event); }
    void mouseUp(const NSEvent& event) override { release(event, 1); }
    void rightMouseUp(const NSEvent& event) override { release(event, 2); }
    void otherMouseUp(const NSEvent& event) override { release(event, 4); }
    void reset() override;

private:
    void press(const NSEvent& event, unsigned button);
    void drag(const NSEvent& event);
    void release(const NSEvent& event, unsigned button);
    bool movedAway(const NSEvent& event) const;

    unsigned buttonMask_ = 1;
    unsigned pressed_ = 0;
    CGPoint start_;
};
