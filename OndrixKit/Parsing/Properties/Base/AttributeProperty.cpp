/*
 * Builds a property from one attribute's text, taking node and context from the element; the
 * assigned name falls back to the attribute's own.
 */
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

#include "OndrixKit/Parsing/Elements/Base/Element.h"

namespace ondrix {

AttributeProperty::AttributeProperty(const Element& element, std::string value, const AttributeType& attribute,
                                     std::optional<std::string> name)
    : EncodableProperty(element.node(), element.context()), value_(std::move(value))
{
    setAttribute(attribute);
    setExpression(Expression::property(name ? std::move(*name) : attribute.attributeName()));
}

NonEncodableAttributeProperty::NonEncodableAttributeProperty(const Element& element, std::string value,
                                                             const AttributeType& attribute)
    : AttributeProperty(element, std::move(value), attribute)
{
    // The base constructors have already set the encodable trait, so the traits are emptied only
    // here, after them.
    setTraits(PropertyTraits());
}

}  // namespace ondrix
