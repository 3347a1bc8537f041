/*
 * Keeps the text of the "value" attribute, leaves other attributes unhandled by returning false,
 * and hands the text on as a numeric literal.
 */
#include "OndrixKit/Parsing/Properties/Primitive/RealProperty.h"

namespace ondrix {

bool RealProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    if (attribute.attributeName() != "value")
        return false;
    value_ = value;
    return true;
}

SourceCode RealProperty::value(const EncodingContext&)
{
    return SourceCode::numericValue(value_);
}

}  // namespace ondrix
