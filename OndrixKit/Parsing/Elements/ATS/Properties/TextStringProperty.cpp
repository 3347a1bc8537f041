/*
 * Checks the character content of a string tag and, when the tag is marked as base64, replaces the
 * text with the decoded form.
 */
#include "OndrixKit/Parsing/Elements/ATS/Properties/TextStringProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

namespace ondrix {

namespace {

constexpr std::string_view textStringFile = "OndrixKit/Parsing/Elements/ATS/Properties/TextStringProperty";

}  // namespace

bool TextStringProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    // Claimed without being stored; didValidate() reads it from the node.
    return attribute.attributeName() == "base64-UTF8" || StringTextProperty::processAttribute(attribute, value);
}

void TextStringProperty::didValidate()
{
    // Runs first so that the setText() calls below have the last word.
    StringTextProperty::didValidate();
    const auto content = node()->text();
    if (!content) {
        addProcessingError(OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), "nil"}, std::string(textStringFile),
                           52);
        return;
    }
    const std::string_view* base64 = node()->attributes().find("base64-UTF8");
    if (!base64 || !isYes(*base64))
        return;
    if (auto decoded = decodedBase64Text(*content)) {
        setText(std::move(*decoded));
        return;
    }
    // Cleared so that the undecoded base64 is not written as if it were the string.
    setText("");
    addProcessingError(OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), std::string(*content)}, std::string(textStringFile),
                       61);
}

}  // namespace ondrix
