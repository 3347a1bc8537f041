#pragma once
// The AppKit token field and its cell, whose completion delay and token style are written on the field.

#include "OndrixKit/Parsing/Elements/Controls/AKTextFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/TextFieldCellElement.h"

namespace ondrix {

class TokenFieldElement : public AK::TextFieldElement {
public:
    using AK::TextFieldElement::TextFieldElement;

    std::string systemClassName() const override { return "NSTokenField"; }
    std::string defaultTypeID() const override { return "TokenField"; }

    // Adopts a "tokenFieldCell" child; a plain "textFieldCell" is adopted as a text field's.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

class TokenFieldCellElement : public TextFieldCellElement {
public:
    using TextFieldCellElement::TextFieldCellElement;

    std::string systemClassName() const override { return "NSTokenFieldCell"; }
    std::string defaultTypeID() const override { return "TokenFieldCell"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

}  // namespace ondrix
