#pragma once
// The responder chain: events a responder does not handle go to its next responder, and actions sent by
// selector name go to the first responder along the chain that implements them.

#include "AppKitQt/ActionTarget.h"
#include "Foundation/Any.h"
#include "Foundation/NSError.h"

#include <vector>

class NSEvent;

class NSResponder : public ActionTarget {
public:
    NSResponder* nextResponder() const { return next_; }
    void setNextResponder(NSResponder* responder) { next_ = responder; }

    virtual bool acceptsFirstResponder() const { return false; }
    virtual bool becomeFirstResponder() { return true; }
    virtual bool resignFirstResponder() { return true; }

    // The first responder from here along the chain that implements the action, or null.
    ActionTarget* targetForAction(const Selector& action) override;

    // Pass the event on to the next responder unless overridden.
    virtual void mouseDown(const NSEvent& event);
    virtual void mouseUp(const NSEvent& event);
    virtual void mouseDragged(const NSEvent& event);
    virtual void mouseMoved(const NSEvent& event);
    virtual void mouseEntered(const NSEvent& event);
    virtual void mouseExited(const NSEvent& event);
    virtual void rightMouseDown(const NSEvent& event);
    virtual void keyDown(const NSEvent& event);
    virtual void keyUp(const NSEvent& event);
    // A modifier key alone went down or up.
    virtual void flagsChanged(const NSEvent& event);
    virtual void scrollWheel(const NSEvent& event);

    // Key downs through the key bindings: a view with an input context hands them to it; any other
    // responder gets their commands as `doCommandBySelector` and their text as `insertText`.
    virtual void interpretKeyEvents(const std::vector<NSEvent>& events);
    // Runs the command on the first responder along the chain that implements it; beeps when none does.
    virtual void doCommandBySelector(const Selector& selector);
    // Typed text that no one here takes; passed on to the next responder.
    virtual void insertText(const Any& string);

    // Hands the error up the chain; the window shows it.
    virtual void presentError(const NSError& error);

private:
    NSResponder* next_ = nullptr;
};
