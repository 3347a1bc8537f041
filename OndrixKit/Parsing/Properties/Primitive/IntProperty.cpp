/*
 * Parses the number on construction and writes the parsed number, not the text; an unreadable text
 * is kept for the error message.
 */
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

namespace ondrix {

IntProperty::IntProperty(const Element& element, std::string value, const AttributeType& attribute,
                         std::optional<std::string> name, std::optional<std::int64_t> defaultValue)
    : AttributeProperty(element, std::move(value), attribute, std::move(name)), intValue_(parseInteger(this->value()))
{
    // The first test matters: two empty optionals compare equal, so without it an unreadable text
    // with no default given would be marked default.
    if (intValue_ && defaultValue == intValue_)
        setTrait(*this, PropertyTraits::isDefaultProperty, true);
}

SourceCode IntProperty::value(const EncodingContext&)
{
    if (intValue_)
        return SourceCode::numericValue(*intValue_);
    // value() without a context is the attribute text, so the error shows what the document held.
    addEncodingErrorOnce(*this, OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), value()},
                         "OndrixKit/Parsing/Properties/Primitive/IntProperty", 34);
    return SourceCode::empty();
}

}  // namespace ondrix
