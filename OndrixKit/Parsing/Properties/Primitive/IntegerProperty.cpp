/*
 * Copies the "value" attribute during validation and writes it later as a numeric token.
 */
#include "OndrixKit/Parsing/Properties/Primitive/IntegerProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"

namespace ondrix {

namespace {
constexpr const char* integerFile = "OndrixKit/Parsing/Properties/Complex/IntegerProperty";
}  // namespace

void IntegerProperty::didValidate()
{
    ElementProperty::didValidate();
    // An attribute that is present but empty passes this check and is reported by value() instead.
    if (const std::string* value = node()->attributes().find("value"))
        value_ = *value;
    else
        addProcessingError(OndrixError::Kind::MissedAttribute{"value", node()}, integerFile, 29);
}

SourceCode IntegerProperty::value(const EncodingContext&)
{
    // Empty covers both a missing and an empty attribute, so a missing one gives a processing
    // error and, on encoding, an encoding error too.
    if (!value_.empty())
        return SourceCode::numericValue(value_);
    addEncodingErrorOnce(*this, OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), ""}, integerFile, 37);
    return SourceCode::empty();
}

}  // namespace ondrix
