#pragma once
// The AppKit search field and its cell, whose search settings are written on the field.

#include "OndrixKit/Parsing/Elements/Controls/AKTextFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/TextFieldCellElement.h"

namespace ondrix {

class SearchFieldElement : public AK::TextFieldElement {
public:
    using AK::TextFieldElement::TextFieldElement;

    std::string systemClassName() const override { return "NSSearchField"; }
    std::string defaultTypeID() const override { return "SearchField"; }

    // Adopts a "searchFieldCell" child; a plain "textFieldCell" is adopted as a text field's.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

class SearchFieldCellElement : public TextFieldCellElement {
public:
    using TextFieldCellElement::TextFieldCellElement;

    std::string systemClassName() const override { return "NSSearchFieldCell"; }
    std::string defaultTypeID() const override { return "SearchFieldCell"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

}  // namespace ondrix
