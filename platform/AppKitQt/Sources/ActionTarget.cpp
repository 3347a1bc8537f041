/*
 * Keeps actions in a map from selector name to function. `tryToPerform` first asks the virtual
 * `targetForAction` which object should act, then runs that object's own action, so a subclass
 * that overrides only the lookup redirects the running as well.
 */
#include "AppKitQt/ActionTarget.h"

#include "AppKitQt/NSMenuItem.h"

void ActionTarget::implementAction(const Selector& action, Action perform)
{
    if (perform) actions_[action] = std::move(perform);
    else actions_.erase(action);
}

bool ActionTarget::performOwnAction(const Selector& action, NSObject* sender)
{
    auto found = actions_.find(action);
    if (found == actions_.end()) return false;
    // A copy, so that the action may replace itself while it runs.
    Action perform = found->second;
    perform(sender);
    return true;
}

bool ActionTarget::tryToPerform(const Selector& action, NSObject* sender)
{
    ActionTarget* target = targetForAction(action);
    return target && target->performOwnAction(action, sender);
}

ActionTarget* ActionTarget::targetForAction(const Selector& action)
{
    return respondsToSelector(action) ? this : nullptr;
}

bool ActionTarget::validateMenuItem(const NSMenuItem& item) { return validateUserInterfaceItem(item); }
