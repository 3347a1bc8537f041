/*
 * Reads the application object and sets its main menu apart as a file unit. Other attributes and
 * children go to ObjectElement.
 */
#include "OndrixKit/Parsing/Elements/Menu/AppKit/ApplicationElement.h"

#include "OndrixKit/Parsing/Elements/Menu/AppKit/AppKitMenuElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

namespace {

// The scene member ID is parsed, so it counts as known, but it is barred from the generated code.
constexpr AttributeRow attributes[] = {
    {"sceneMemberID", attributeOf<StringProperty>, {}, {.clearsEncodable = true}},
};

}  // namespace

std::shared_ptr<Property> ApplicationElement::propertyForAttribute(const AttributeType& attribute,
                                                                   const std::string& value)
{
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return ObjectElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> ApplicationElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "menu")
        return ObjectElement::elementForNode(node);
    // makeFileMenu, not a plain makeElement, so that the menu carries definesFileUnit; the pointer
    // is also kept for menu().
    menu_ = makeFileMenu(node, context());
    return menu_;
}

}  // namespace ondrix
