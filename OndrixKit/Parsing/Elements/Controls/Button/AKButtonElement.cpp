/*
 * Reads an NSButton's own few attributes and its tint colour, and adopts the "buttonCell" child
 * that carries the other button settings. Attributes are looked up in a table before
 * AKControlElement sees them, and keyed children in a second table before the general
 * keyed-property maker. Child elements other than the cell go to ViewElement.
 */
#include "OndrixKit/Parsing/Elements/Controls/Button/AKButtonElement.h"

#include "OndrixKit/Parsing/Elements/Controls/Button/ButtonCellElement.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/UserInterfaceItemIdentifierProperty.h"

namespace ondrix::AK {

namespace {

constexpr AttributeRow attributes[] = {
    {"imageHugsTitle", attributeOf<BoolProperty>},
    {"springLoaded", attributeOf<BoolProperty>, "isSpringLoaded"},
    {"identifier", attributeOf<UserInterfaceItemIdentifierProperty>},
};

// A tag and a key select the row, so a "color" child under another key isn't taken as the tint.
constexpr KeyedRow keyedChildren[] = {
    {"color", "contentTintColor", keyedOf<ColorProperty>},
};

}  // namespace

std::shared_ptr<Property> ButtonElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKControlElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> ButtonElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(keyedChildren, *this, node, key))
        return property;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> ButtonElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "buttonCell")
        return adopt(makeElement<ButtonCellElement>(node, context()));
    return ViewElement::elementForNode(node);
}

}  // namespace ondrix::AK
