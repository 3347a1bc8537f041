/*
 * Takes the node's text once the base class has validated; a node without text gives an empty
 * literal.
 */
#include "OndrixKit/Parsing/Properties/Primitive/StringTextProperty.h"

namespace ondrix {

void StringTextProperty::didValidate()
{
    KeyedElementProperty::didValidate();
    text_ = node()->text().value_or("");
}

SourceCode StringTextProperty::value(const EncodingContext&)
{
    return SourceCode::stringValue(text_);
}

}  // namespace ondrix
