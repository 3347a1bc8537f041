/*
 * Maps the border flag and the colour of a colour well to properties through two small tables;
 * other attributes go to AKControlElement and other keyed children to the shared keyed-property
 * maker.
 */
#include "OndrixKit/Parsing/Elements/Controls/ColorWellElement.h"

#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

namespace {

// The row needs no control edit: the well has no cell, so the property already sits on the control
// that it is written to.
constexpr AttributeRow attributes[] = {
    {"bordered", attributeOf<BoolProperty>, "isBordered"},
};

constexpr KeyedRow keyedChildren[] = {
    {"color", "color", keyedOf<ColorProperty>},
};

}  // namespace

std::shared_ptr<Property> ColorWellElement::propertyForAttribute(const AttributeType& attribute,
                                                                 const std::string& value)
{
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKControlElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> ColorWellElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(keyedChildren, *this, node, key))
        return property;
    return makeKeyedProperty(node, key, *this);
}

}  // namespace ondrix
