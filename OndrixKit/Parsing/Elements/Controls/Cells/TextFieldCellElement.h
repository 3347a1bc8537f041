#pragma once
// The cell of AppKit text fields, and the base of the search, secure, token and combo-box cells and of
// table header cells. Text, placeholder, colours, bezel and border, the selectable and editable flags
// and the background flag are control properties, written on the field; the rest go through the cell.

#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"

namespace ondrix {

class TextFieldCellElement : public ActionCellElement {
public:
    // "bezelStyle": only "round" (roundedBezel).
    class BezelStyleProperty : public EnumerationProperty {
    public:
        BezelStyleProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    using ActionCellElement::ActionCellElement;

    std::string systemClassName() const override { return "NSTextFieldCell"; }
    std::string defaultTypeID() const override { return "TextFieldCell"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // An "allowedInputSourceLocales" child.
    std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;
    // A "numberFormatter" child is accepted unread: it writes nothing and records nothing.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // Marks the first bezel and border style and the selectable and editable flags as control properties.
    void didProcess() override;
};

}  // namespace ondrix
