#include "OndrixKit/Parsing/Properties/Geometry/RangeProperty.h"

namespace ondrix {

bool RangeProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    const auto& name = attribute.attributeName();
    if (name == "location")
        location_ = value;
    else if (name == "length")
        length_ = value;
    else
        return KeyedElementProperty::processAttribute(attribute, value);
    return true;
}

SourceCode RangeProperty::value(const EncodingContext&)
{
    return SourceCode::NSRange(location_, length_);
}

}  // namespace ondrix
