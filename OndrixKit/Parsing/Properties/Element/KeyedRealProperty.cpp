/*
 * Copies the text of a real number from its node during validation and encodes it later; a missing
 * attribute is reported in the first step.
 */
#include "OndrixKit/Parsing/Properties/Element/KeyedRealProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"

namespace ondrix {

void KeyedRealProperty::didValidate()
{
    // The base validation runs before the attribute is looked up.
    KeyedElementProperty::didValidate();
    if (const std::string* value = node()->attributes().find("value"))
        value_ = *value;
    else
        addProcessingError(
            OndrixError::Kind::UnableToInitializeElement{simpleTypeNameOf(*this), attributeList()},
            "OndrixKit/Parsing/Properties/Complex/KeyedRealProperty", 29);
}

SourceCode KeyedRealProperty::value(const EncodingContext&)
{
    return SourceCode::numericValue(value_);
}

}  // namespace ondrix
