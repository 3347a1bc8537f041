/*
 * Stores the two module attributes of a custom class as properties without the encodable trait and
 * leaves other attributes to the base element.
 */
#include "OndrixKit/Parsing/Elements/Object/ModuleElement.h"

#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

std::shared_ptr<Property> ModuleElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    const auto& name = attribute.attributeName();
    // Points at the member to fill, so both attributes share the code below. Null means the name
    // is neither of them, not that the member is still empty.
    auto* field = name == "customModule" ? &customModule_ : name == "customModuleProvider" ? &customModuleProvider_
                                                                                           : nullptr;
    if (!field)
        return EncodableElement::propertyForAttribute(attribute, value);
    *field = std::make_shared<AttributeProperty>(*this, value, attribute);
    clearTrait(**field, PropertyTraits::isEncodableProperty);
    return *field;
}

}  // namespace ondrix
