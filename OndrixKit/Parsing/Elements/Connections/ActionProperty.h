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
    };

    using NonEncodableElementProperty::NonEncodableElementProperty;

    const std::string& selector() const { return selector_; }
    void setSelector(std::string selector) { selector_ = std::move(selector); }
    const std::string& id() const { return id_; }
    void setID(std::string id) { id_ = std::move(id); }
    // "target" on AppKit, "destination" on UIKit; read, never written: generated code targets nil.
    const std::string& target() const { return target_; }
    void setTarget(std::string target) { target_ = std::move(target); }
    // The UIKit control event, written as its case name.
    const std::optional<std::string>& eventType() const { return eventType_; }
    void setEventType(std::optional<std::string> eventType) { eventType_ = std::move(eventType); }

    std::vector<AttributeType> acceptedKeys() const override;

    // "target = nil" and "action = Selector(…)" on AppKit; "addTarget(nil, action: Selector(…), for: …)"
    // on the UIKit runtimes, marked as having errors when there is no event; each unit tied to the action's node.
    virtual std::vector<CodeUnitPtr> targetActionCode() const;

protected:
    void didValidate() override;

private:
    std::string selector_;
    std::string id_;
    std::string target_;
    std::optional<std::string> eventType_;
};

}  // namespace ondrix
