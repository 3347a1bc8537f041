/*
 * Keeps the number as a parsed float beside the attribute text. The float decides the default
 * mark, while the code is written from the text, so its digits do not pass through float rounding.
 */
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

namespace ondrix {

FloatProperty::FloatProperty(const Element& element, std::string value, const AttributeType& attribute,
                             std::optional<std::string> name)
    : AttributeProperty(element, std::move(value), attribute, std::move(name)), floatValue_(parseReal(this->value()))
{
}

FloatProperty::FloatProperty(const Element& element, std::string value, const AttributeType& attribute,
                             std::optional<std::string> name, float defaultValue)
    : FloatProperty(element, std::move(value), attribute, std::move(name))
{
    // The parsed numbers are compared exactly, so "1.0" matches a default of 1. A text that did
    // not parse is not marked default here.
    if (floatValue_ && *floatValue_ == defaultValue)
        setTrait(*this, PropertyTraits::isDefaultProperty, true);
}

SourceCode FloatProperty::value(const EncodingContext&)
{
    return numberCode(*this, zeroNormalized(value()), "OndrixKit/Parsing/Properties/Primitive/FloatProperty", 24);
}

}  // namespace ondrix
