/*
 * Collects a rectangle's coordinates from its attributes and hands the element to an encoder that
 * writes them. Each coordinate stays null until its attribute is read, which is how the encoder
 * recognises a missing one.
 */
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"

#include "OndrixKit/Parsing/Properties/Complex/Elements/RectPropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

std::shared_ptr<Property> RectElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    const auto& name = attribute.attributeName();
    if (name == "key")
        return std::make_shared<StringProperty>(*this, value, attribute);
    auto* field = name == "x" ? &x_ : name == "y" ? &y_ : name == "width" ? &width_ : name == "height" ? &height_
                                                                                                         : nullptr;
    // Names other than the four coordinates go to the base class, and no coordinate changes.
    if (!field)
        return PropertyElement::propertyForAttribute(attribute, value);
    *field = std::make_shared<FloatProperty>(*this, value, attribute);
    return *field;
}

std::shared_ptr<PropertyEncoderType> RectElement::makeEncoder(const EncodingContext& context)
{
    // shared_from_this needs the element to be owned by a shared_ptr already; the encoder then
    // shares that ownership.
    return std::make_shared<RectPropertyEncoder>(context, std::static_pointer_cast<RectElement>(shared_from_this()),
                                                 propertyName());
}

}  // namespace ondrix
