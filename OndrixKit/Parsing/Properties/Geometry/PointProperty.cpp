#include "OndrixKit/Parsing/Properties/Geometry/PointProperty.h"

namespace ondrix {

bool PointProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    const auto& name = attribute.attributeName();
    if (name == "x")
        x_ = value;
    else if (name == "y")
        y_ = value;
    return name == "x" || name == "y" || name == "key";
}

SourceCode PointProperty::value(const EncodingContext&)
{
    return SourceCode::CGPoint(x_, y_);
}

}  // namespace ondrix
