/*
 * Parses an AppKit tab view controller. Attributes and keyed children are tried against tables
 * first, then handed to a fallback, while the tab view is adopted once the base processing is
 * done. Encoding uses the plain generic controller encoder.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/TabViewControllerElement.h"

#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/FreeformSizeProperty.h"
#include "OndrixKit/Parsing/Elements/Views/TabView/TabViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

// Only "bottom" changes its name, to segmentedControlOnBottom; the other two styles are written as
// they are read.
constexpr std::array tabStyles = {Row{"bottom", "segmentedControlOnBottom"}, Row{"unspecified", "unspecified"},
                                  Row{"toolbar", "toolbar"}};
constexpr EnumerationProperty::Table tabStyleTable{
    tabStyles, "OndrixKit/Parsing/Elements/ViewControllers/TabViewControllerElement", 17,
    EnumerationProperty::Miss::unableToEncodeEnumeration};

// "nibName" has a row so that it is recognized here, but its property type produces no code.
constexpr AttributeRow attributes[] = {
    {"selectedTabViewItemIndex", attributeOf<IntProperty>},
    {"canPropagateSelectedChildViewControllerTitle", attributeOf<BoolProperty>},
    {"tabStyle", attributeOf<EnumerationProperty>, {}, {}, &tabStyleTable},
    {"nibName", attributeOf<NonEncodableAttributeProperty>},
};

constexpr KeyedRow keyedChildren[] = {
    {"viewControllerTransitionOptions", "transitionOptions", keyedOf<TabViewControllerElement::TransitionOptions>},
};

const FlagSetProperty::Members transitionOptions{
    {"crossfade", "allowUserInteraction", "slideLeft", "slideRight", "slideForward", "slideBackward", "slideUp",
     "slideDown"},
    {"crossfade", "allowUserInteraction", "slideLeft", "slideRight", "slideForward", "slideBackward", "slideUp",
     "slideDown"},
    FlagSetProperty::Style::list,
    false};

}  // namespace

// Supplies the fixed member list to the base class, so the keyed table can create this type from
// just the element, node, key and name.
TabViewControllerElement::TransitionOptions::TransitionOptions(const Element& element, NodeRef node,
                                                               const std::string& key, std::optional<std::string> name)
    : FlagSetProperty(element, std::move(node), key, std::move(name), transitionOptions)
{
}

// A null from the table means no property was made, and the attribute then goes to the generic
// controller.
std::shared_ptr<Property> TabViewControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                         const std::string& value)
{
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return GenericControllerElement::propertyForAttribute(attribute, value);
}

// The transition options are tried first, then the shared canvas size. Any other keyed node ends
// as null, since no base class is asked.
std::shared_ptr<Property> TabViewControllerElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(keyedChildren, *this, node, key))
        return property;
    return freeformSizeProperty(node, key, *this);
}

// "tabViewItems" is claimed here as a non-processible element, which keeps it away from the base
// class's handling of child nodes.
std::shared_ptr<Element> TabViewControllerElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "tabViewItems")
        return makeElement<NonProcessibleElement>(node, context());
    return AKViewControllerElement::elementForNode(node);
}

// The base class processes first; then the tab view found among the children is taken as the
// controller's own "tabView".
void TabViewControllerElement::didProcess()
{
    AKViewControllerElement::didProcess();
    adoptOwnView(elementFor<TabViewElement>(), "tabView");
}

// The cast restores the controller type that shared_from_this does not return, and it requires the
// element to be owned by a shared pointer already.
std::shared_ptr<ElementEncoderType> TabViewControllerElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<GenericControllerElementEncoder>(
        std::static_pointer_cast<GenericControllerElement>(shared_from_this()), context);
}

}  // namespace ondrix
