#pragma once
// One "action" of a connections tag: a selector sent to a target when the owning control fires. Controls
// and menu items write its target-action code; it produces no property statement.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

#include <optional>
#include <string>
#include <vector>

namespace ondrix {

class ActionProperty : public NonEncodableElementProperty {
public:
    // The attributes an action may have.
    struct Key {
        static constexpr std::string_view selector = "selector";
        static constexpr std::string_view id = "id";
        static constexpr std::string_view destination = "destination";
        static constexpr std::string_view eventType = "eventType";
        static constexpr std::string_view target = "target";
        // AppKit only: "doubleAction" sets the selector as the control's double-click action.
        static constexpr std::string_view trigger = "trigger";
    };

    using NonEncodableElementProperty::NonEncodableElementProperty;

    const std::string& selector() const { return selector_; }
    void setSelector(std::string selector) { selector_ = std::move(selector); }
    const std::string& id() const { return id_; }
    void setID(std::string id) { id_ = std::move(id); }
    // "target" on AppKit, "destination" on UIKit. An AppKit action aimed at the object its file generates
    // targets self; every other one targets nil, the responder chain.
    const std::string& target() const { return target_; }
    void setTarget(std::string target) { target_ = std::move(target); }
    // The UIKit control event, written as its case name.
    const std::optional<std::string>& eventType() const { return eventType_; }
    void setEventType(std::optional<std::string> eventType) { eventType_ = std::move(eventType); }

    // The AppKit member the selector is set on: "action", or "doubleAction" for a control that has one;
    // none for another trigger, whose action then has no code.
    const std::optional<std::string_view>& actionMember() const { return actionMember_; }

    std::vector<AttributeType> acceptedKeys() const override;

    // "target = self" (when the target is the object of `fileObjectID`, the one the file generates) or
    // "target = nil", then "action = Selector(…)" or "doubleAction = Selector(…)" on AppKit;
    // "addTarget(nil, action: Selector(…), for: …)" on the UIKit runtimes. Marked as having errors, so left
    // out, without an event on UIKit or with an unknown trigger on AppKit; each unit tied to the action's node.
    virtual std::vector<CodeUnitPtr> targetActionCode(std::string_view fileObjectID = {}) const;

protected:
    void didValidate() override;

private:
    std::string selector_;
    std::string id_;
    std::string target_;
    std::optional<std::string> eventType_;
    std::optional<std::string_view> actionMember_ = "action";
};

}  // namespace ondrix
