/*
 * Sets a flag from the "value" attribute and leaves other attributes to the base class.
 */
#include "OndrixKit/Parsing/Properties/Primitive/IsElementProperty.h"

#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

namespace ondrix {

bool IsElementProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    if (attribute.attributeName() != "value")
        return KeyedElementProperty::processAttribute(attribute, value);
    // Unlike BoolProperty, an unexpected text such as "1" records no error.
    boolValue_ = isYes(value);
    return true;
}

SourceCode IsElementProperty::value(const EncodingContext&)
{
    return SourceCode::booleanValue(boolValue_);
}

}  // namespace ondrix
