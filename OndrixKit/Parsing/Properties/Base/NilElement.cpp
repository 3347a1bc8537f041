/*
 * Keeps a nil child's "name" and "key" as properties that produce no code, and gives null for
 * other attributes.
 */
#include "OndrixKit/Parsing/Properties/Base/NilElement.h"

#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

namespace ondrix {

std::shared_ptr<Property> NilElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    const std::string& name = attribute.attributeName();
    if (name != "name" && name != "key")
        return nullptr;
    auto property = std::make_shared<AttributeProperty>(*this, value, attribute);
    auto traits = property->traits();
    // Removes one trait only; NonEncodableAttributeProperty would also lose isDefinesProperty.
    traits.remove(PropertyTraits::isEncodableProperty);
    property->setTraits(traits);
    return property;
}

}  // namespace ondrix
