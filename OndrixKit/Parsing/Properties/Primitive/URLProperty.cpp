#include "OndrixKit/Parsing/Properties/Primitive/URLProperty.h"

namespace ondrix {

bool URLProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    if (attribute.attributeName() != "string")
        return KeyedElementProperty::processAttribute(attribute, value);
    string_ = value;
    return true;
}

SourceCode URLProperty::value(const EncodingContext&)
{
    return SourceCode::expand("[*]([*]: [*])", {SourceCode::systemClassName("URL"),
                                                SourceCode::argumentLabel("fileURLWithPath"),
                                                SourceCode::stringValue(string_)});
}

}  // namespace ondrix
