#pragma once
// The AppKit button: a control whose settings sit mostly on its "buttonCell".

#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"

namespace ondrix::AK {

class ButtonElement : public AKControlElement {
public:
    using AKControlElement::AKControlElement;

    std::string systemClassName() const override { return "NSButton"; }
    std::string defaultTypeID() const override { return "Button"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // Adopts a "buttonCell" child as the button's cell.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

}  // namespace ondrix::AK
