#pragma once
// An item of a toolbar: an identifier, and an action sent to its target or along the responder chain.

#include "AppKitQt/ActionTarget.h"

#include <optional>
#include <string>

using NSToolbarItemIdentifier = std::string;

class NSToolbarItem : public ActionTarget {
public:
    explicit NSToolbarItem(NSToolbarItemIdentifier itemIdentifier);

    const NSToolbarItemIdentifier& itemIdentifier() const { return itemIdentifier_; }

    // Held weakly; none sends the action along the responder chain.
    ActionTarget* target() const { return target_.get(); }
    void setTarget(ActionTarget* target) { target_ = target; }
    std::optional<Selector> action() const { return action_; }
    void setAction(std::optional<Selector> action) { action_ = std::move(action); }

    // Sends the action with the item as the sender, as choosing the item does; false when nothing received it.
    bool sendAction();

private:
    NSToolbarItemIdentifier itemIdentifier_;
    NSWeakReference<ActionTarget> target_;
    std::optional<Selector> action_;
};
