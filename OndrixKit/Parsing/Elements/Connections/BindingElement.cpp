#include "OndrixKit/Parsing/Elements/Connections/BindingElement.h"

#include "OndrixKit/Parsing/Elements/Document/KeptNames.h"

namespace ondrix {

namespace {

constexpr KeptAttributeRow bindingAttributes[] = {
    {"destination", KeptForm::nonEncodable}, {"keyPath", KeptForm::nonEncodable},
    {"id", KeptForm::nonEncodable},          {"name", KeptForm::nonEncodable},
    {"previousBinding", KeptForm::nonEncodable},
};
// The binding's options.
constexpr KeptChildRow bindingChildren[] = {{"dictionary", makeElementOf<NonProcessibleElement>}};

constexpr KeptAttributeRow arrayControllerAttributes[] = {
    {"id", KeptForm::nonEncodable},
    {"userLabel", KeptForm::nonEncodable},
    {"customClass", KeptForm::nonEncodable},
    {"selectsInsertedObjects", KeptForm::nonEncodable},
};
constexpr KeptChildRow arrayControllerChildren[] = {
    {"declaredKeys", makeElementOf<ArrayControllerElement::DeclaredKeysElement>}};

}  // namespace

std::shared_ptr<Property> BindingElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = keptAttributeProperty(bindingAttributes, *this, attribute, value))
        return property;
    return NonEncodableElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> BindingElement::elementForNode(const NodeRef& node)
{
    if (auto element = keptChildElement(bindingChildren, node, context()))
        return element;
    return NonEncodableElement::elementForNode(node);
}

std::shared_ptr<Property> ArrayControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                       const std::string& value)
{
    if (auto property = keptAttributeProperty(arrayControllerAttributes, *this, attribute, value))
        return property;
    return NonEncodableElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> ArrayControllerElement::elementForNode(const NodeRef& node)
{
    if (auto element = keptChildElement(arrayControllerChildren, node, context()))
        return element;
    return NonEncodableElement::elementForNode(node);
}

}  // namespace ondrix
