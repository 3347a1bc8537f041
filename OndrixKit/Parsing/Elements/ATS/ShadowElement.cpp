/*
 * Turns the attributes and keyed children of a shadow into typed properties through two constant
 * tables. Each override passes its table, the element and the incoming name to propertyFromTable,
 * so a further attribute or child needs a new row here and no new branch.
 */
#include "OndrixKit/Parsing/Elements/ATS/ShadowElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

namespace ondrix {

namespace {

constexpr AttributeRow shadowRows[] = {
    {"blurRadius", attributeOf<FloatProperty>, "shadowBlurRadius"},
    {"key", attributeOf<NonEncodableAttributeProperty>},
};

// A row matches on tag and key together, and its last column supplies a different property name: a
// "size" keyed "offset" goes by "shadowOffset".
constexpr KeyedRow shadowKeyedRows[] = {
    {"color", "color", keyedOf<ColorProperty>, "shadowColor"},
    {"size", "offset", keyedOf<SizeProperty>, "shadowOffset"},
};

}  // namespace

std::shared_ptr<Property> ShadowElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    return propertyFromTable(shadowRows, *this, attribute, value);
}

std::shared_ptr<Property> ShadowElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    return propertyFromTable(shadowKeyedRows, *this, node, key);
}

}  // namespace ondrix
