#pragma once
// A transient popover with a short message that closes itself 1.5 seconds after it has shown, unless the
// user closed it before. It is its own delegate. Make it with a shared owner, as a shown popover keeps itself
// alive until it closes.
#include "AppKitQt/NSPopover.h"

#include <string>

namespace ondrix {

class ToastPopOver : public NSPopover, public NSPopoverDelegate {
public:
    explicit ToastPopOver(const std::string& text);

    // Closes the popover 1.5 seconds from now on the main queue, if it still exists and is shown then.
    virtual void scheduleClose();

    void popoverDidShow(const NSNotification& notification) override;
};

}  // namespace ondrix
