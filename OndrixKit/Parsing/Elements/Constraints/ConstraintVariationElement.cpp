/*
 * Makes the constant of a constraint's variation a number property and leaves the other attributes
 * to the base class.
 */
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintVariationElement.h"

#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

namespace ondrix {

std::shared_ptr<Property> ConstraintVariationElement::propertyForAttribute(const AttributeType& attribute,
                                                                           const std::string& value)
{
    // No field here keeps the property; it is only handed to the caller.
    if (attribute.attributeName() == "constant")
        return std::make_shared<FloatProperty>(*this, value, attribute);
    return VariationElement::propertyForAttribute(attribute, value);
}

}  // namespace ondrix
