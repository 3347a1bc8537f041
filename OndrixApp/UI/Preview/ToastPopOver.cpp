/*
 * Shows a short text in a popover and closes it after a delay that starts once it has appeared.
 */
#include "OndrixAppUI/Preview/ToastPopOver.h"

#include "OndrixAppUI/Preview/MessageViewController.h"

#include "Dispatch/DispatchQueue.h"
#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"

namespace ondrix {

ToastPopOver::ToastPopOver(const std::string& text)
{
    auto message = std::make_shared<MessageViewController>();
    qo::setText(message->infoLabel(), text);
    setContentViewController(message);
    setBehavior(NSPopoverBehavior::transient);
    setDelegate(this);
}

void ToastPopOver::scheduleClose()
{
    // The weak reference lets the popover be destroyed while the timer runs. It needs a shared
    // owner; without one it would be empty and nothing would close.
    DispatchQueue::main().asyncAfter(DispatchTime::now() + 1.5, [weak = weak_from_this()] {
        if (auto popover = weak.lock(); popover && popover->isShown()) popover->close();
    });
}

void ToastPopOver::popoverDidShow(const NSNotification&) { scheduleClose(); }

}  // namespace ondrix
