/*
 * Reads a mask's key and its include and exclude children, leaving everything else to the base
 * class.
 */
#include "OndrixKit/Parsing/Properties/Complex/MaskElement.h"

#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

namespace ondrix {

bool MaskElement::ReferenceProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    // Only "reference" is mapped to a field here.
    return storeAttribute(attribute, value, {{"reference", &reference_}});
}

std::shared_ptr<Property> MaskElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (attribute.attributeName() != "key")
        return NonEncodableElement::propertyForAttribute(attribute, value);
    // The same object is kept and returned, so key() gives the property the caller receives; it
    // stays null if the mask has no key.
    key_ = std::make_shared<NonEncodableAttributeProperty>(*this, value, attribute);
    return key_;
}

std::shared_ptr<Property> MaskElement::propertyForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    if (tag == "exclude")
        return makeProperty<ExcludeProperty>(node, context());
    if (tag == "include")
        return makeProperty<IncludeProperty>(node, context());
    return NonEncodableElement::propertyForNode(node);
}

}  // namespace ondrix
