/*
 * Reads a search field and its cell. The field turns a "searchFieldCell" child into the cell
 * element, and the cell looks up its attributes in a table before the text field cell sees them.
 * Values from the table are marked so that they are written on the control and not on the cell.
 */
#include "OndrixKit/Parsing/Elements/Controls/SearchFieldElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

namespace {

constexpr TraitEdits control{.setsControl = true};

constexpr AttributeRow cellAttributes[] = {
    {"recentsAutosaveName", attributeOf<StringProperty>, {}, control},
    {"maximumRecents", attributeOf<IntProperty>, {}, control},
    {"sendsWholeSearchString", attributeOf<BoolProperty>, {}, control},
    {"sendsSearchStringImmediately", attributeOf<BoolProperty>, {}, control},
};

}  // namespace

std::shared_ptr<Element> SearchFieldElement::elementForNode(const NodeRef& node)
{
    // Only this tag gets the search cell; other children, including a plain "textFieldCell", take
    // the text field's path. Adopting the new cell ties it to this field, which the control rows
    // above rely on.
    if (node->tag().name() == "searchFieldCell")
        return adopt(makeElement<SearchFieldCellElement>(node, context()));
    return AK::TextFieldElement::elementForNode(node);
}

std::shared_ptr<Property> SearchFieldCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                       const std::string& value)
{
    if (auto property = propertyFromTable(cellAttributes, *this, attribute, value))
        return property;
    return TextFieldCellElement::propertyForAttribute(attribute, value);
}

}  // namespace ondrix
