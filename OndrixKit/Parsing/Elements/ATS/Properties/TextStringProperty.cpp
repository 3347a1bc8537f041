#include "OndrixKit/Parsing/Elements/ATS/Properties/TextStringProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include "Crypto/Base64.h"
#include "Foundation/Data.h"

#include <algorithm>
#include <cctype>

namespace ondrix {

namespace {

constexpr std::string_view textStringFile = "OndrixKit/Parsing/Elements/ATS/Properties/TextStringProperty";

// The UTF-8 text of base64 content; none when it is not base64 or not UTF-8. Documents may break the
// content into lines.
std::optional<std::string> decodedContent(std::string_view content)
{
    std::string packed(content);
    std::erase_if(packed, [](unsigned char c) { return std::isspace(c) != 0; });
    const auto data = base64Decoded(packed);
    if (!data)
        return std::nullopt;
    return makeString(*data, NSStringEncoding::utf8);
}

}  // namespace

bool TextStringProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    return attribute.attributeName() == "base64-UTF8" || StringTextProperty::processAttribute(attribute, value);
}

void TextStringProperty::didValidate()
{
    StringTextProperty::didValidate();
    const auto content = node()->text();
    if (!content) {
        addProcessingError(OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), "nil"}, std::string(textStringFile),
                           52);
        return;
    }
    const std::string* base64 = node()->attributes().find("base64-UTF8");
    if (!base64 || !isYes(*base64))
        return;
    if (auto decoded = decodedContent(*content)) {
        setText(std::move(*decoded));
        return;
    }
    setText("");
    addProcessingError(OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), *content}, std::string(textStringFile),
                       61);
}

}  // namespace ondrix
