/*
 * Reads a text field's own attributes and adopts its "textFieldCell" child as the control's cell.
 * Attributes without a row here go to AKControlElement, and other children go to
 * ViewElement::elementForNode.
 */
#include "OndrixKit/Parsing/Elements/Controls/AKTextFieldElement.h"

#include "OndrixKit/Parsing/Elements/ATS/Properties/TextContentTypeProperty.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/TextFieldCellElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

namespace ondrix::AK {

namespace {

// The last two rows claim their attributes without writing code: one clears the encodable trait,
// the other uses a property type that is not encoded. textCompletion is renamed to
// isAutomaticTextCompletionEnabled.
constexpr AttributeRow attributes[] = {
    {"allowsCharacterPickerTouchBarItem", attributeOf<BoolProperty>},
    {"preferredMaxLayoutWidth", attributeOf<FloatProperty>},
    {"contentType", attributeOf<TextContentTypeProperty>},
    {"textCompletion", attributeOf<BoolProperty>, "isAutomaticTextCompletionEnabled"},
    {"setsMaxLayoutWidthAtFirstLayout", attributeOf<BoolProperty>, {}, {.clearsEncodable = true}},
    {"identifier", attributeOf<NonEncodableAttributeProperty>},
};

}  // namespace

std::shared_ptr<Property> TextFieldElement::propertyForAttribute(const AttributeType& attribute,
                                                                 const std::string& value)
{
    // The table is asked first, so a row here wins over a base class row for the same attribute.
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKControlElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> TextFieldElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "textFieldCell")
        return adopt(makeElement<TextFieldCellElement>(node, context()));
    return ViewElement::elementForNode(node);
}

}  // namespace ondrix::AK
