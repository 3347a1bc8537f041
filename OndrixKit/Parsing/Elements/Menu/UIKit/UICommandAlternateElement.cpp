/*
 * Reads the alternates of a UIKit command and builds the call that creates each one. The list
 * element accepts "commandAlternate" nodes and makes an element for each. That element keeps its
 * title, action name and modifier flags as it is parsed, and its initializer later reads them back
 * as call arguments. All three properties lose their encodable trait, because the creation call is
 * where they are written.
 */
#include "OndrixKit/Parsing/Elements/Menu/UIKit/UICommandAlternateElement.h"

#include "OndrixKit/Parsing/Elements/Menu/UIKit/UIKitMenuElementElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

namespace {

// The last list differs from the others only in its second name: the "option" flag is written as
// .alternate, so command with option gives [.command, .alternate].
const FlagSetProperty::Members keyModifierFlags{{"command", "option", "shift", "control"},
                                                {"command", "option", "shift", "control"},
                                                FlagSetProperty::Style::list,
                                                false,
                                                {"command", "alternate", "shift", "control"}};

}  // namespace

UIKeyModifierFlagsProperty::UIKeyModifierFlagsProperty(const Element& element, NodeRef node, const std::string& key,
                                                       std::optional<std::string> name)
    : FlagSetProperty(element, std::move(node), key, std::move(name), keyModifierFlags)
{
}

// Other nodes give null and are not passed to the base class.
std::shared_ptr<Element> UICommandAlternativesElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "commandAlternate")
        return nullptr;
    return makeElement<UICommandAlternateElement>(node, context());
}

// Claims the two attributes that the creation call needs and leaves the rest to the base class.
std::shared_ptr<Property> UICommandAlternateElement::propertyForAttribute(const AttributeType& attribute,
                                                                          const std::string& value)
{
    const std::string& name = attribute.attributeName();
    if (name != "actionName" && name != "title")
        return ObjectElement::propertyForAttribute(attribute, value);
    auto property = std::make_shared<StringProperty>(*this, value, attribute);
    // Without this the property would still be marked for encoding on its own, besides being an
    // argument of the creation call.
    clearTrait(*property, PropertyTraits::isEncodableProperty);
    (name == "title" ? title_ : actionName_) = property;
    return property;
}

// Both the tag and the key have to match.
std::shared_ptr<Property> UICommandAlternateElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (node->tag().name() != "keyModifierFlags" || key != "modifierFlags")
        return nullptr;
    modifierFlags_ = makeProperty<UIKeyModifierFlagsProperty>(*this, node, key);
    clearTrait(*modifierFlags_, PropertyTraits::isEncodableProperty);
    return modifierFlags_;
}

// shared_from_this() requires the element to be owned by a shared_ptr already.
std::shared_ptr<InitializerType> UICommandAlternateElement::makeInitializer(const EncodingContext& context)
{
    return std::make_shared<UICommandAlternateInitializer>(
        std::static_pointer_cast<UICommandAlternateElement>(shared_from_this()), context);
}

void UICommandAlternateElement::didProcess()
{
    // The base class runs first, so the names set below are the ones that remain.
    ObjectElement::didProcess();
    setTypeID("CommandAlternate");
    setSuperClass("UICommandAlternate");
}

UICommandAlternateInitializer::UICommandAlternateInitializer(std::shared_ptr<UICommandAlternateElement> alternate,
                                                             const EncodingContext& context)
    : EncodingInitializer(std::move(alternate), context)
{
}

// Collects an argument for each property that was found. They are added as title, action,
// modifierFlags because Swift requires arguments in declaration order.
SourceIdentityPtr UICommandAlternateInitializer::id() const
{
    const auto alternate = elementAs<UICommandAlternateElement>();
    std::vector<SourceCode> arguments;
    if (alternate->title())
        arguments.push_back(labelledArgument("title", alternate->title()->value(context())));
    if (alternate->actionName())
        arguments.push_back(labelledArgument("action", alternate->actionName()->value(context())));
    if (alternate->modifierFlags())
        arguments.push_back(labelledArgument("modifierFlags", alternate->modifierFlags()->value(context())));
    return creationCall(*this, arguments);
}

}  // namespace ondrix
