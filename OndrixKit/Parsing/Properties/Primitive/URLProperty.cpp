#include "OndrixKit/Parsing/Properties/Primitive/URLProperty.h"

namespace ondrix {

namespace {

bool isASCIILetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether the text starts with a URL scheme and its colon ("file:", "https:"): a letter, then letters,
// digits, "+", "-" or ".".
bool hasScheme(std::string_view text)
{
    if (text.empty() || !isASCIILetter(text.front()))
        return false;
    for (const char c : text.substr(1)) {
        if (c == ':')
            return true;
        if (!isASCIILetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

}  // namespace

bool URLProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    return storeAttribute(attribute, value, {{"string", &string_}}) ||
           KeyedElementProperty::processAttribute(attribute, value);
}

SourceCode URLProperty::value(const EncodingContext&)
{
    // URL(string:) is optional, as the members that take the URL are.
    if (hasScheme(string_))
        return SourceCode::expand("[*]([*]: [*])", {SourceCode::systemClassName("URL"), SourceCode::argumentLabel("string"),
                                                    SourceCode::stringValue(string_)});
    return SourceCode::expand("[*]([*]: [*])", {SourceCode::systemClassName("URL"),
                                                SourceCode::argumentLabel("fileURLWithPath"),
                                                SourceCode::stringValue(string_)});
}

}  // namespace ondrix
