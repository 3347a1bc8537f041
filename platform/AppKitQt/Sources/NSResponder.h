#pragma once
// The responder chain: events a responder does not handle go to its next responder, and actions sent by
// selector name go to the first responder along the chain that implements them.

#include "Foundation/NSError.h"
#include "Foundation/NSObject.h"

#include <functional>
#include <map>
#include <string>

class NSEvent;

// An action's name as the platform writes a selector, such as "copy:".
using Selector = std::string;

class NSResponder : public NSObject {
public:
    using Action = std::function<void(NSObject* sender)>;

    NSResponder* nextResponder() const { return next_; }
    void setNextResponder(NSResponder* responder) { next_ = responder; }

    virtual bool acceptsFirstResponder() const { return false; }
    virtual bool becomeFirstResponder() { return true; }
    virtual bool resignFirstResponder() { return true; }

    // Whether the responder itself implements the action.
    bool respondsToSelector(const Selector& action) const { return actions_.count(action) != 0; }
    // Runs the action here, else along the chain; false when no responder implements it.
    bool tryToPerform(const Selector& action, NSObject* sender);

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
    virtual void scrollWheel(const NSEvent& event);

    // Hands the error up the chain; the window shows it.
    virtual void presentError(const NSError& error);

protected:
    // Makes the responder implement an action.
    void setAction(const Selector& action, Action perform) { actions_[action] = std::move(perform); }

private:
    NSResponder* next_ = nullptr;
    std::map<Selector, Action> actions_;
};
