/*
 * Passes events, errors and typed text along the next_ links, and finds the target of an action by
 * walking the same links. Key events become either commands, which look for a responder that
 * implements them, or text, which goes up through insertText. At the end of the chain, unhandled
 * events, text and errors are dropped.
 */
#include "AppKitQt/NSResponder.h"

#include "AppKitQt/NSSound.h"
#include "AppKitQt/NSTextInputContext.h"
#include "AppKitQt/NSView.h"
#include "Foundation/NSString.h"

ActionTarget* NSResponder::targetForAction(const Selector& action)
{
    // The search starts with this responder itself, so its own implementation wins over those
    // further up.
    for (NSResponder* responder = this; responder; responder = responder->next_)
        if (responder->respondsToSelector(action)) return responder;
    return nullptr;
}

#define ONDRIX_FORWARD(name) \
    void NSResponder::name(const NSEvent& event) \
    { \
        if (next_) next_->name(event); \
    }
ONDRIX_FORWARD(mouseDown)
ONDRIX_FORWARD(mouseUp)
ONDRIX_FORWARD(mouseDragged)
ONDRIX_FORWARD(mouseMoved)
ONDRIX_FORWARD(mouseEntered)
ONDRIX_FORWARD(mouseExited)
ONDRIX_FORWARD(rightMouseDown)
ONDRIX_FORWARD(keyDown)
ONDRIX_FORWARD(keyUp)
ONDRIX_FORWARD(flagsChanged)
ONDRIX_FORWARD(scrollWheel)
#undef ONDRIX_FORWARD

void NSResponder::presentError(const NSError& error)
{
    if (next_) next_->presentError(error);
}

void NSResponder::interpretKeyEvents(const std::vector<NSEvent>& events)
{
    auto* view = dynamic_cast<NSView*>(this);
    if (NSTextInputContext* context = view ? view->inputContext() : nullptr) {
        for (const NSEvent& event : events) context->handleEvent(event);
        return;
    }
    for (const NSEvent& event : events) {
        NSTextInputContext::KeyMeaning meaning = NSTextInputContext::interpretKeyEvent(event);
        // A command takes precedence over text; an event with neither is ignored.
        if (meaning.command) doCommandBySelector(*meaning.command);
        else if (!meaning.text.empty()) insertText(Any(NSString(meaning.text)));
    }
}

void NSResponder::doCommandBySelector(const Selector& selector)
{
    if (!tryToPerform(selector, nullptr)) NSSound::beep();
}

void NSResponder::insertText(const Any& string)
{
    if (next_) next_->insertText(string);
}
