/*
 * Reads an integer's text during validation and writes it as a numeric value later, reporting an
 * absent attribute and an empty text as separate problems.
 */
#include "OndrixKit/Parsing/Properties/Element/KeyedIntegerProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"

namespace ondrix {

namespace {
constexpr const char* keyedIntegerFile = "OndrixKit/Parsing/Properties/Complex/KeyedIntegerProperty";
}  // namespace

void KeyedIntegerProperty::didValidate()
{
    KeyedElementProperty::didValidate();
    if (const std::string* value = node()->attributes().find("value"))
        value_ = *value;
    else
        addProcessingError(OndrixError::Kind::MissedAttribute{"value", node()}, keyedIntegerFile, 29);
}

SourceCode KeyedIntegerProperty::value(const EncodingContext&)
{
    // A tag without "value" also arrives here with empty text, so it gets this encoding error on
    // top of the processing error.
    if (!value_.empty())
        return SourceCode::numericValue(value_);
    addEncodingErrorOnce(*this, OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), ""}, keyedIntegerFile, 37);
    return SourceCode::empty();
}

}  // namespace ondrix
