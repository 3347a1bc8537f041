/*
 * Reads a secure text field and its cell: the field adopts a "secureTextFieldCell" child, and the
 * cell adds one attribute of its own to those of a text field cell.
 */
#include "OndrixKit/Parsing/Elements/Controls/SecureTextFieldElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"

namespace ondrix {

namespace {

// No trait edits here, unlike a setting that is written on the control: the value remains the
// cell's own.
constexpr AttributeRow cellAttributes[] = {
    {"echosBullets", attributeOf<BoolProperty>},
};

}  // namespace

std::shared_ptr<Element> SecureTextFieldElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "secureTextFieldCell")
        return adopt(makeElement<SecureTextFieldCellElement>(node, context()));
    return AK::TextFieldElement::elementForNode(node);
}

std::shared_ptr<Property> SecureTextFieldCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                           const std::string& value)
{
    // A null result means that the table has no such attribute, and the text field cell gets its
    // turn.
    if (auto property = propertyFromTable(cellAttributes, *this, attribute, value))
        return property;
    return TextFieldCellElement::propertyForAttribute(attribute, value);
}

}  // namespace ondrix
