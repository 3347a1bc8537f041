/*
 * Parses the flag once, on construction, and writes the parsed result rather than the text, so a
 * later setBoolValue shows in the output.
 */
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

namespace ondrix {

BoolProperty::BoolProperty(const Element& element, std::string value, const AttributeType& attribute,
                           std::optional<std::string> name)
    : AttributeProperty(element, std::move(value), attribute, std::move(name))
{
    // The parameter was moved into the base class above, so the text must be read back through
    // this->value().
    if (auto flag = parseBool(this->value()))
        boolValue_ = *flag;
    else
        addProcessingError(OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), this->value()},
                           "OndrixKit/Parsing/Properties/Primitive/BoolProperty", 28);
}

SourceCode BoolProperty::value(const EncodingContext&)
{
    return SourceCode::booleanValue(boolValue_);
}

}  // namespace ondrix
