#pragma once
// An object that implements actions by selector name, as target-action needs: responders, and the senders
// that are their own targets (controls, menu items, gesture recognizers).

#include "Foundation/NSObject.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

// An action's name as the platform writes a selector, such as "copy:".
using Selector = std::string;

// What a validator is told about the item it enables: its action and tag.
class NSValidatedUserInterfaceItem {
public:
    virtual ~NSValidatedUserInterfaceItem() = default;
    virtual std::optional<Selector> action() const = 0;
    virtual long tag() const = 0;
};

class NSMenuItem;

class ActionTarget : public NSObject {
public:
    using Action = std::function<void(NSObject* sender)>;

    // Whether the object itself implements the action.
    bool respondsToSelector(const Selector& action) const { return actions_.count(action) != 0; }
    // Makes the object implement the action; an empty function removes it.
    void implementAction(const Selector& action, Action perform);
    // Runs the action here (responders: else along their chain); false when nothing implements it.
    virtual bool tryToPerform(const Selector& action, NSObject* sender);
    // The object that `tryToPerform` would run the action on, or null.
    virtual ActionTarget* targetForAction(const Selector& action);

    // Asked, on the object that would receive an item's action, whether the item is enabled. The menu
    // item form asks the general one unless overridden.
    virtual bool validateMenuItem(const NSMenuItem& item);
    virtual bool validateUserInterfaceItem(const NSValidatedUserInterfaceItem&) { return true; }

protected:
    // Runs the action if this object implements it.
    bool performOwnAction(const Selector& action, NSObject* sender);

private:
    std::map<Selector, Action> actions_;
};
