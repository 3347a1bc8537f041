/*
 * Takes the key equivalent from the tag's text, decoding it first when an attribute marks it as
 * base64. didValidate does this work, and value writes the stored result as a string.
 */
#include "OndrixKit/Parsing/Properties/Primitive/KeyEquivalentProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

namespace ondrix {

namespace {

constexpr std::string_view keyEquivalentFile = "OndrixKit/Parsing/Properties/Primitive/KeyEquivalentProperty";

}  // namespace

bool KeyEquivalentProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    // The attribute is only acknowledged as known here; didValidate reads it from the node, where
    // it is at hand together with the text.
    return attribute.attributeName() == "base64-UTF8" || KeyedElementProperty::processAttribute(attribute, value);
}

void KeyEquivalentProperty::didValidate()
{
    KeyedElementProperty::didValidate();
    const auto& text = node()->text();
    if (!text) {
        addProcessingError(OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), "nil"},
                           std::string(keyEquivalentFile), 25);
        return;
    }
    const std::string_view* base64 = node()->attributes().find("base64-UTF8");
    // Without the attribute, or with a value other than yes, the text is taken as it stands.
    if (!base64 || !isYes(*base64)) {
        keyEquivalent_ = *text;
        return;
    }
    if (auto decoded = decodedBase64Text(*text)) {
        keyEquivalent_ = std::move(*decoded);
        return;
    }
    // An undecodable text is not stored, and the property loses its encodable trait, so the raw
    // base64 does not pass for a key.
    clearTrait(*this, PropertyTraits::isEncodableProperty);
    addProcessingError(OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), std::string(*text)},
                       std::string(keyEquivalentFile), 39);
}

SourceCode KeyEquivalentProperty::value(const EncodingContext&)
{
    return SourceCode::stringValue(keyEquivalent_);
}

}  // namespace ondrix
