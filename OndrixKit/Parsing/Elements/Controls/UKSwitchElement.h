#pragma once
// The "switch" of UIKit documents: a UISwitch with its state, title, style and colours. Its variable is
// never named after the reserved word.

#include "OndrixKit/Parsing/Elements/Controls/UKColorVariationElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UKControlElement.h"

namespace ondrix::UK {

class SwitchElement : public UKControlElement {
public:
    class SwitchElementEncoder : public UKControlElementEncoder {
    public:
        using UKControlElementEncoder::UKControlElementEncoder;
    };

    // Its own "onTintColor" and "thumbTintColor", then the tint and background colours.
    class SwitchVariationElement : public UKColorVariationElement {
    public:
        SwitchVariationElement(NodeRef node, ContextRef context);
    };

    using UKControlElement::UKControlElement;

    std::string systemClassName() const override { return "UISwitch"; }
    std::string defaultTypeID() const override { return "Switch"; }
    // "switchControl" for the type word "Switch".
    std::string customizedVariableID() const override;
    // As a view; a variable named "switch" is then renamed from customizedVariableID, after every object
    // is named, so that two switches are numbered rather than renamed.
    void prepareVariable() override;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;
};

}  // namespace ondrix::UK
