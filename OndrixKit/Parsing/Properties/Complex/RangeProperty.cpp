/*
 * Stores the two range attributes as text, leaves other attributes to the keyed base class, and
 * builds the range expression once both texts pass as numbers.
 */
#include "OndrixKit/Parsing/Properties/Complex/RangeProperty.h"

#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"

namespace ondrix {

bool RangeProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    return storeAttribute(attribute, value, {{"location", &location_}, {"length", &length_}}) ||
           KeyedElementProperty::processAttribute(attribute, value);
}

SourceCode RangeProperty::value(const EncodingContext&)
{
    const auto numbers =
        writtenNumbers(*this, {location_, length_}, "OndrixKit/Parsing/Properties/Complex/RangeProperty", 13);
    // One unusable text is enough to drop the whole range; no partial call is written.
    return numbers ? SourceCode::NSRange((*numbers)[0], (*numbers)[1]) : SourceCode::empty();
}

}  // namespace ondrix
