#pragma once
// A control: a view that sends an action to a target, or along the responder chain when it has none.
// Controls are flipped.

#include "AppKitQt/NSView.h"

#include <optional>

class NSControl : public NSView {
public:
    using NSView::NSView;

    bool isFlipped() const override { return true; }

    // Held weakly.
    ActionTarget* target() const { return target_.get(); }
    void setTarget(ActionTarget* target) { target_ = target; }
    std::optional<Selector> action() const { return action_; }
    void setAction(std::optional<Selector> action) { action_ = std::move(action); }
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }

    // A disabled control ignores the mouse; the flag is the control's own, whatever its superviews are.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Sends the action with this control as the sender; false when nothing received it.
    bool sendAction(const std::optional<Selector>& action, ActionTarget* target);

private:
    NSWeakReference<ActionTarget> target_;
    std::optional<Selector> action_;
    long tag_ = 0;
    bool enabled_ = true;
};

// The size class of a control's look.
enum class NSControlSize : unsigned long { regular = 0, small = 1, mini = 2, large = 3 };
