/*
 * Decides which attributes and children a binding or an array controller accepts, using constant
 * tables that pair a name with the function that makes its property or element. Each override asks
 * its own table first and turns to NonEncodableElement when that gives nothing. The tables are
 * separate, so a name known to one class is not thereby known to the other.
 */
#include "OndrixKit/Parsing/Elements/Connections/BindingElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"

namespace ondrix {

namespace {

// The one maker behind the attribute rows of both tables; the values end up in non-encodable
// properties, so accepting a name here adds no code to the output.
constexpr AttributeMaker kept = attributeOf<NonEncodableAttributeProperty>;

constexpr AttributeRow bindingAttributes[] = {
    {"destination", kept}, {"keyPath", kept}, {"id", kept}, {"name", kept}, {"previousBinding", kept},
};
// The binding's options.
constexpr ChildRow bindingChildren[] = {{"dictionary", makeElementOf<NonProcessibleElement>}};

constexpr AttributeRow arrayControllerAttributes[] = {
    {"id", kept}, {"userLabel", kept}, {"customClass", kept}, {"selectsInsertedObjects", kept},
};
constexpr ChildRow arrayControllerChildren[] = {
    {"declaredKeys", makeElementOf<ArrayControllerElement::DeclaredKeysElement>}};

}  // namespace

std::shared_ptr<Property> BindingElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(bindingAttributes, *this, attribute, value))
        return property;
    return NonEncodableElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> BindingElement::elementForNode(const NodeRef& node)
{
    // The child gets this element's context; a null result means the base class decides about the
    // node.
    if (auto element = elementFromTable(bindingChildren, node, context()))
        return element;
    return NonEncodableElement::elementForNode(node);
}

std::shared_ptr<Property> ArrayControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                       const std::string& value)
{
    if (auto property = propertyFromTable(arrayControllerAttributes, *this, attribute, value))
        return property;
    return NonEncodableElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> ArrayControllerElement::elementForNode(const NodeRef& node)
{
    if (auto element = elementFromTable(arrayControllerChildren, node, context()))
        return element;
    return NonEncodableElement::elementForNode(node);
}

}  // namespace ondrix
