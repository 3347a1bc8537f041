#pragma once
// A keyed "string" child holding a longer text (a text view's text, a fragment's content, a title):
// its content as a Swift string literal. Content marked "base64-UTF8" is decoded first.

#include "OndrixKit/Parsing/Properties/Primitive/StringTextProperty.h"

namespace ondrix {

class TextStringProperty : public StringTextProperty {
public:
    using StringTextProperty::StringTextProperty;

    // "key" and "base64-UTF8".
    bool processAttribute(const AttributeType& attribute, const std::string& value) override;

protected:
    // A tag without text records unableToEncode with "nil"; content that does not decode records
    // unableToEncode with the content. Either leaves the text empty.
    void didValidate() override;
};

}  // namespace ondrix
