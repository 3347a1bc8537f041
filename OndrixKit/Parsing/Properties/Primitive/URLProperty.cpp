#include "OndrixKit/Parsing/Properties/Primitive/URLProperty.h"

namespace ondrix {

bool URLProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    return storeAttribute(attribute, value, {{"string", &string_}}) ||
           KeyedElementProperty::processAttribute(attribute, value);
}

SourceCode URLProperty::value(const EncodingContext&)
{
    return SourceCode::expand("[*]([*]: [*])", {SourceCode::systemClassName("URL"),
                                                SourceCode::argumentLabel("fileURLWithPath"),
                                                SourceCode::stringValue(string_)});
}

}  // namespace ondrix
