#pragma once
// The alternates of a UIKit command: each a variable created with
// "UICommandAlternate(title: …, action: "name", modifierFlags: [.command, .alternate])", listed by the
// command's creation call.

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"

namespace ondrix {

// "keyModifierFlags": [.command, .alternate, .shift, .control], "[]" for none.
class UIKeyModifierFlagsProperty : public FlagSetProperty {
public:
    UIKeyModifierFlagsProperty(const Element& element, NodeRef node, const std::string& key,
                               std::optional<std::string> name = std::nullopt);
};

// "alternates": the command's alternates, in document order; nothing else is claimed.
class UICommandAlternativesElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

class UICommandAlternateElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    const std::shared_ptr<StringProperty>& title() const { return title_; }
    void setTitle(std::shared_ptr<StringProperty> title) { title_ = std::move(title); }
    const std::shared_ptr<StringProperty>& actionName() const { return actionName_; }
    void setActionName(std::shared_ptr<StringProperty> name) { actionName_ = std::move(name); }
    const std::shared_ptr<UIKeyModifierFlagsProperty>& modifierFlags() const { return modifierFlags_; }
    void setModifierFlags(std::shared_ptr<UIKeyModifierFlagsProperty> flags) { modifierFlags_ = std::move(flags); }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // Only "keyModifierFlags" with the key "modifierFlags"; no fallback.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;

protected:
    // The type word "CommandAlternate" and the class "UICommandAlternate".
    void didProcess() override;

private:
    std::shared_ptr<StringProperty> title_;
    std::shared_ptr<StringProperty> actionName_;
    std::shared_ptr<UIKeyModifierFlagsProperty> modifierFlags_;
};

// "UICommandAlternate(title: …, action: "…", modifierFlags: […])", each argument only when its source exists.
class UICommandAlternateInitializer : public EncodingInitializer {
public:
    UICommandAlternateInitializer(std::shared_ptr<UICommandAlternateElement> alternate, const EncodingContext& context);

    SourceIdentityPtr id() const override;
};

}  // namespace ondrix
