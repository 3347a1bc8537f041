#include "OndrixKit/Parsing/Elements/ATS/ShadowElement.h"

#include "OndrixKit/Parsing/Properties/Color/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Geometry/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Tables/PropertyTables.h"

namespace ondrix {

namespace {

constexpr AttributeRow shadowRows[] = {
    {"blurRadius", attributeOf<FloatProperty>, "shadowBlurRadius"},
    {"key", attributeOf<NonEncodableAttributeProperty>},
};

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
