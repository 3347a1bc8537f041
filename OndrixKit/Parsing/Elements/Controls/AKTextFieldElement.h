#pragma once
// The AppKit text field (labels and editable fields), and the base of the combo box and of the
// search, secure and token fields, whose child hooks fall back to this one.

#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"

namespace ondrix::AK {

class TextFieldElement : public AKControlElement {
public:
    using AKControlElement::AKControlElement;

    std::string systemClassName() const override { return "NSTextField"; }
    std::string defaultTypeID() const override { return "TextField"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // Adopts a "textFieldCell" child as the field's cell.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

}  // namespace ondrix::AK
