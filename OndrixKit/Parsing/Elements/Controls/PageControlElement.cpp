/*
 * Turns the attributes and children of a page control node into properties and elements by looking
 * them up in two constant tables. A lookup that yields null passes the same input on to more
 * general handling, so the tables need to list just what is particular to page controls. The
 * colour table also serves the variation element, which keeps both places reading the same
 * indicator colours.
 */
#include "OndrixKit/Parsing/Elements/Controls/PageControlElement.h"

#include "OndrixKit/Parsing/Elements/Controls/RuntimeClassName.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"

namespace ondrix {

namespace {

constexpr AttributeRow pageControlRows[] = {
    {"currentPage", attributeOf<IntProperty>},
    {"numberOfPages", attributeOf<IntProperty>},
    {"hidesForSinglePage", attributeOf<BoolProperty>},
    {"defersCurrentPageDisplay", attributeOf<BoolProperty>},
};

// Both rows match the tag "color", so the key alone decides which tint is set. A "color" with
// another key, such as "backgroundColor", matches neither row and goes on to makeKeyedProperty.
constexpr KeyedRow indicatorColorRows[] = {
    {"color", "pageIndicatorTintColor", keyedOf<ColorProperty>},
    {"color", "currentPageIndicatorTintColor", keyedOf<ColorProperty>},
};

}  // namespace

std::string PageControlElement::systemClassName() const
{
    return classOnUIKitRuntimes(*this, "UIPageControl");
}

std::shared_ptr<Property> PageControlElement::propertyForAttribute(const AttributeType& attribute,
                                                                 const std::string& value)
{
    if (auto property = propertyFromTable(pageControlRows, *this, attribute, value))
        return property;
    return UKControlElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> PageControlElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto color = propertyFromTable(indicatorColorRows, *this, node, key))
        return color;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> PageControlElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "variation")
        return makeElement<PageControlVariationElement>(node, context());
    return ViewElement::elementForNode(node);
}

// The base class is given the table itself, which has static storage and so outlives the variation
// elements built on it.
PageControlVariationElement::PageControlVariationElement(NodeRef node, ContextRef context)
    : UKColorVariationElement(std::move(node), std::move(context), indicatorColorRows)
{
}

}  // namespace ondrix
