#include "AppKitQt/NSResponder.h"

ActionTarget* NSResponder::targetForAction(const Selector& action)
{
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
