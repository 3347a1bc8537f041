/*
 * Gathers the coordinates of a point from its attributes and passes their texts straight to the
 * point expression.
 */
#include "OndrixKit/Parsing/Properties/Geometry/PointProperty.h"

namespace ondrix {

bool PointProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    // "key" is accepted without being stored.
    return storeAttribute(attribute, value, {{"x", &x_}, {"y", &y_}}) || attribute.attributeName() == "key";
}

SourceCode PointProperty::value(const EncodingContext&)
{
    return SourceCode::CGPoint(x_, y_);
}

}  // namespace ondrix
