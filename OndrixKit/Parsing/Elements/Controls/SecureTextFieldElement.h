#pragma once
// The AppKit secure text field and its cell; the bullets setting goes through the cell.

#include "OndrixKit/Parsing/Elements/Controls/AKTextFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/TextFieldCellElement.h"

namespace ondrix {

class SecureTextFieldElement : public AK::TextFieldElement {
public:
    using AK::TextFieldElement::TextFieldElement;

    std::string systemClassName() const override { return "NSSecureTextField"; }
    std::string defaultTypeID() const override { return "SecureTextField"; }

    // Adopts a "secureTextFieldCell" child; a plain "textFieldCell" is adopted as a text field's.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

class SecureTextFieldCellElement : public TextFieldCellElement {
public:
    using TextFieldCellElement::TextFieldCellElement;

    std::string systemClassName() const override { return "NSSecureTextFieldCell"; }
    std::string defaultTypeID() const override { return "SecureTextFieldCell"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

}  // namespace ondrix
