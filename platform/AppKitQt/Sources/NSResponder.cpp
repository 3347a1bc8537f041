#include "AppKitQt/NSResponder.h"

bool NSResponder::tryToPerform(const Selector& action, NSObject* sender)
{
    for (NSResponder* responder = this; responder; responder = responder->next_) {
        auto found = responder->actions_.find(action);
        if (found != responder->actions_.end()) {
            found->second(sender);
            return true;
        }
    }
    return false;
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
ONDRIX_FORWARD(scrollWheel)
#undef ONDRIX_FORWARD

void NSResponder::presentError(const NSError& error)
{
    if (next_) next_->presentError(error);
}
