#include "OndrixKit/Parsing/Elements/Connections/BindingElement.h"

#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace ondrix {

namespace {

// A kept, never emitted property for an attribute of the list; none for any other.
template <std::size_t N>
std::shared_ptr<Property> keptAttribute(const Element& element, const std::array<std::string_view, N>& names,
                                        const AttributeType& attribute, const std::string& value)
{
    if (std::ranges::find(names, attribute.attributeName()) == names.end())
        return nullptr;
    return std::make_shared<NonEncodableAttributeProperty>(element, value, attribute);
}

constexpr std::array<std::string_view, 5> bindingAttributes{"destination", "keyPath", "id", "name",
                                                            "previousBinding"};
constexpr std::array<std::string_view, 4> arrayControllerAttributes{"id", "userLabel", "customClass",
                                                                    "selectsInsertedObjects"};

}  // namespace

std::shared_ptr<Property> BindingElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = keptAttribute(*this, bindingAttributes, attribute, value))
        return property;
    return NonEncodableElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> BindingElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "dictionary")
        return makeElement<NonProcessibleElement>(node, context());
    return NonEncodableElement::elementForNode(node);
}

std::shared_ptr<Property> ArrayControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                       const std::string& value)
{
    if (auto property = keptAttribute(*this, arrayControllerAttributes, attribute, value))
        return property;
    return NonEncodableElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> ArrayControllerElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "declaredKeys")
        return makeElement<DeclaredKeysElement>(node, context());
    return NonEncodableElement::elementForNode(node);
}

}  // namespace ondrix
