#pragma once
// The title-bar accessory controller of the system's windows: a plain `View` as its content, and
// `setupLayoutDefaults` after every layout pass of that view until it first appears.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0TitlebarAccessoryViewController.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Ladder/LayoutGate.h"

namespace qo {

class TitlebarAccessoryViewController : public WithLayoutGate<C0TitlebarAccessoryViewController<View>> {
public:
    TitlebarAccessoryViewController() = default;
    explicit TitlebarAccessoryViewController(std::unique_ptr<View> contentView)
        : WithLayoutGate(std::move(contentView))
    {
    }
};

}  // namespace qo
