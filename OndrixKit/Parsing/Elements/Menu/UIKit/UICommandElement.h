#pragma once
// The commands of UIKit menus. Every "command" tag is a UIKeyCommandElement: a variable created with
// "UIKeyCommand(title: …, action: Selector(""), input: …, propertyList: …, alternates: […])", followed by
// its discoverability title, state, attributes and the two iOS 15.0 switches.

#include "OndrixKit/Parsing/Elements/Menu/UIKit/UIKitMenuElementElement.h"
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"

namespace ondrix {

class UICommandAlternativesElement;

// "menuElementAttributes": attributes = [.hidden, .destructive, .disabled], "[]" for none.
class UIMenuElementAttributesProperty : public FlagSetProperty {
public:
    UIMenuElementAttributesProperty(const Element& element, NodeRef node, const std::string& key,
                                    std::optional<std::string> name = std::nullopt);
};

class UICommandElement : public UIKitMenuElementElement {
public:
    using UIKitMenuElementElement::UIKitMenuElementElement;

    const std::shared_ptr<StringProperty>& propertyListString() const { return propertyListString_; }
    void setPropertyListString(std::shared_ptr<StringProperty> property) { propertyListString_ = std::move(property); }
    // The last "alternates" child.
    const std::shared_ptr<UICommandAlternativesElement>& alternates() const { return alternates_; }
    void setAlternates(std::shared_ptr<UICommandAlternativesElement> alternates) { alternates_ = std::move(alternates); }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // The type word "Command" and the class "UICommand".
    void didProcess() override;

private:
    std::shared_ptr<StringProperty> propertyListString_;
    std::shared_ptr<UICommandAlternativesElement> alternates_;
};

class UIKeyCommandElement : public UICommandElement {
public:
    using UICommandElement::UICommandElement;

    const std::shared_ptr<StringProperty>& input() const { return input_; }
    void setInput(std::shared_ptr<StringProperty> input) { input_ = std::move(input); }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;

protected:
    // The type word "KeyCommand" and the class "UIKeyCommand".
    void didProcess() override;

private:
    std::shared_ptr<StringProperty> input_;
};

// The creation of a command: "UIKeyCommand()" without settings, otherwise the title, the empty selector
// as its action, the input ("" when the document has none), the property list and the alternates.
class UIKeyCommandInitializer : public EncodingInitializer {
public:
    UIKeyCommandInitializer(std::shared_ptr<UIKeyCommandElement> command, const EncodingContext& context);

    SourceIdentityPtr id() const override;
};

}  // namespace ondrix
