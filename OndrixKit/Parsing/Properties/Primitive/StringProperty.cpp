#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

SourceCode StringProperty::value(const EncodingContext&)
{
    // stringValue escapes the text once, backslashes and quotation marks included.
    return SourceCode::stringValue(value());
}

}  // namespace ondrix
