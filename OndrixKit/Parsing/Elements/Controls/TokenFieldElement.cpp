/*
 * Reads a token field and its cell. The field adopts a "tokenFieldCell" child, and the cell tries
 * its own table before the text field cell's attributes. Both table rows direct their value to the
 * control.
 */
#include "OndrixKit/Parsing/Elements/Controls/TokenFieldElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

// The first name is the document's, the second the one written: "plain" becomes plainSquared,
// while "rounded" keeps its name.
constexpr std::array tokenStyles = {Row{"plain", "plainSquared"}, Row{"rounded", "rounded"}};
// A style outside the two rows is treated as an enumeration that cannot be encoded.
constexpr EnumerationProperty::Table tokenStyleTable{
    tokenStyles, "OndrixKit/Parsing/Elements/Controls/TokenFieldCellElement", 20,
    EnumerationProperty::Miss::unableToEncodeEnumeration};

constexpr TraitEdits control{.setsControl = true};

// The last field hands tokenStyle its mapping table; completionDelay is a plain number and needs
// none.
constexpr AttributeRow cellAttributes[] = {
    {"completionDelay", attributeOf<FloatProperty>, {}, control},
    {"tokenStyle", attributeOf<EnumerationProperty>, {}, control, &tokenStyleTable},
};

}  // namespace

std::shared_ptr<Element> TokenFieldElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "tokenFieldCell")
        return adopt(makeElement<TokenFieldCellElement>(node, context()));
    return AK::TextFieldElement::elementForNode(node);
}

std::shared_ptr<Property> TokenFieldCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                      const std::string& value)
{
    if (auto property = propertyFromTable(cellAttributes, *this, attribute, value))
        return property;
    return TextFieldCellElement::propertyForAttribute(attribute, value);
}

}  // namespace ondrix
