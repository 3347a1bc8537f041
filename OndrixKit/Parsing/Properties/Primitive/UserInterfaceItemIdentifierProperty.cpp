/*
 * Renders an identifier attribute as a typed identifier. The constructor settles whether a
 * statement is made and what it assigns to, and value only supplies the right-hand side.
 */
#include "OndrixKit/Parsing/Properties/Primitive/UserInterfaceItemIdentifierProperty.h"

#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include "Foundation/CharacterSet.h"
#include "Foundation/NSString.h"

namespace ondrix {

UserInterfaceItemIdentifierProperty::UserInterfaceItemIdentifierProperty(const Element& element, std::string value,
                                                                         const AttributeType& attribute,
                                                                         std::optional<std::string> name)
    : AttributeProperty(element, std::move(value), attribute, std::move(name))
{
    // The trimmed copy serves this test alone: value() still returns the untrimmed text, so " a "
    // keeps its spaces in the output.
    const auto trimmed = NSString(this->value()).stringByTrimmingCharactersInSet(CharacterSet::whitespacesAndNewlines());
    if (trimmed.utf8().empty())
        clearTrait(*this, PropertyTraits::isEncodableProperty);
    // Set after the base has received the name, so the target is the same whatever name was
    // passed.
    setExpression(Expression::property("identifier"));
}

SourceCode UserInterfaceItemIdentifierProperty::value(const EncodingContext&)
{
    return SourceCode::expand("[*]([*])", {SourceCode::systemClassName("NSUserInterfaceItemIdentifier"),
                                           SourceCode::stringValue(value())});
}

}  // namespace ondrix
