/*
 * Gathers location and length from the attributes and passes their texts, in that order, to the
 * range expression.
 */
#include "OndrixKit/Parsing/Properties/Geometry/RangeProperty.h"

namespace ondrix {

bool RangeProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    return storeAttribute(attribute, value, {{"location", &location_}, {"length", &length_}}) ||
           KeyedElementProperty::processAttribute(attribute, value);
}

SourceCode RangeProperty::value(const EncodingContext&)
{
    return SourceCode::NSRange(location_, length_);
}

}  // namespace ondrix
