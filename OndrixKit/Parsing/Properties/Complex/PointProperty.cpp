/*
 * Collects the two coordinates of a point tag as text while attributes are processed, and checks
 * them as numbers only when code is written.
 */
#include "OndrixKit/Parsing/Properties/Complex/PointProperty.h"

#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"

namespace ondrix {

bool PointProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    // "key" is accepted but not kept, as this class has no place for it.
    return storeAttribute(attribute, value, {{"x", &x_}, {"y", &y_}}) || attribute.attributeName() == "key";
}

SourceCode PointProperty::value(const EncodingContext&)
{
    const auto numbers = writtenNumbers(*this, {x_, y_}, "OndrixKit/Parsing/Properties/Complex/PointProperty", 12);
    return numbers ? SourceCode::CGPoint((*numbers)[0], (*numbers)[1]) : SourceCode::empty();
}

}  // namespace ondrix
