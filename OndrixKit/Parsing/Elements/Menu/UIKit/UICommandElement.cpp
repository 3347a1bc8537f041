/*
 * Parses UIKit commands and key commands, and builds the call that creates a key command. Tables
 * map attributes and child nodes to properties. A key command tries its own table first, then that
 * of the plain command, then the base class. Properties needed by the creation call are also kept
 * in members, which the initializer reads once parsing is done. Both element classes set their
 * type names after their base class has processed, so the most derived class decides.
 */
#include "OndrixKit/Parsing/Elements/Menu/UIKit/UICommandElement.h"

#include "OndrixKit/Parsing/Elements/Menu/UIKit/UICommandAlternateElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

const FlagSetProperty::Members elementAttributes{
    {"hidden", "destructive", "disabled"}, {"hidden", "destructive", "disabled"}, FlagSetProperty::Style::list, false};

// Only these two states have a row; other text is a miss, handled in the way the table below
// selects.
constexpr std::array states = {Row{"on", "on"}, Row{"mixed", "mixed"}};
constexpr EnumerationProperty::Table stateTable{states, "OndrixKit/Parsing/Elements/Menu/UIKit/UICommandElement", 37,
                                                EnumerationProperty::Miss::unableToEncodeEnumeration};

// For properties that UIKeyCommandInitializer writes as call arguments; clearing the trait keeps
// them from also being marked as properties to encode.
constexpr TraitEdits kept{.clearsEncodable = true};
constexpr auto iOS15 = AvailabilitySpec::iOS_15_0;

// A name in the third column replaces the attribute's own: "menuElementState" becomes the property
// "state", while "discoverabilityTitle" keeps its name.
constexpr AttributeRow commandAttributes[] = {
    {"discoverabilityTitle", attributeOf<StringProperty>},
    {"propertyListString", attributeOf<StringProperty>, {}, kept},
    {"menuElementState", attributeOf<EnumerationProperty>, "state", {}, &stateTable},
};

// The two automatic behaviours carry an iOS 15 availability; "input" has none and is a creation
// argument.
constexpr AttributeRow keyCommandAttributes[] = {
    {"mirroring", attributeOf<BoolProperty>, "allowsAutomaticMirroring", {}, nullptr, {}, iOS15},
    {"localization", attributeOf<BoolProperty>, "allowsAutomaticLocalization", {}, nullptr, {}, iOS15},
    {"input", attributeOf<StringProperty>, {}, kept},
};

constexpr KeyedRow commandChildren[] = {
    {"menuElementAttributes", "attributes", keyedOf<UIMenuElementAttributesProperty>},
};

}  // namespace

UIMenuElementAttributesProperty::UIMenuElementAttributesProperty(const Element& element, NodeRef node,
                                                                 const std::string& key,
                                                                 std::optional<std::string> name)
    : FlagSetProperty(element, std::move(node), key, std::move(name), elementAttributes)
{
}

// Tries the command table and falls back to the base class when no row matches.
std::shared_ptr<Property> UICommandElement::propertyForAttribute(const AttributeType& attribute,
                                                                 const std::string& value)
{
    auto property = propertyFromTable(commandAttributes, *this, attribute, value);
    if (!property)
        return UIKitMenuElementElement::propertyForAttribute(attribute, value);
    // The cast is unchecked and relies on this attribute's table row making a StringProperty;
    // changing the row's type means changing this too.
    if (attribute.attributeName() == "propertyListString")
        propertyListString_ = std::static_pointer_cast<StringProperty>(property);
    return property;
}

std::shared_ptr<Property> UICommandElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(commandChildren, *this, node, key))
        return property;
    return UIKitMenuElementElement::propertyForKeyedNode(node, key);
}

// Keeps the list of alternates as well as returning it, so that the initializer can reach its
// children later. A second "alternates" node would replace the first in the member.
std::shared_ptr<Element> UICommandElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "alternates")
        return UIKitMenuElementElement::elementForNode(node);
    alternates_ = makeElement<UICommandAlternativesElement>(node, context());
    return alternates_;
}

void UICommandElement::didProcess()
{
    UIKitMenuElementElement::didProcess();
    setTypeID("Command");
    setSuperClass("UICommand");
}

// The key command's rows are tested before the inherited ones, so a name present in both tables
// would be taken from here.
std::shared_ptr<Property> UIKeyCommandElement::propertyForAttribute(const AttributeType& attribute,
                                                                    const std::string& value)
{
    auto property = propertyFromTable(keyCommandAttributes, *this, attribute, value);
    if (!property)
        return UICommandElement::propertyForAttribute(attribute, value);
    // The cast depends on the "input" row making a StringProperty.
    if (attribute.attributeName() == "input")
        input_ = std::static_pointer_cast<StringProperty>(property);
    return property;
}

std::shared_ptr<InitializerType> UIKeyCommandElement::makeInitializer(const EncodingContext& context)
{
    return std::make_shared<UIKeyCommandInitializer>(std::static_pointer_cast<UIKeyCommandElement>(shared_from_this()),
                                                     context);
}

void UIKeyCommandElement::didProcess()
{
    // The base class sets "Command" and "UICommand", so it has to run before the two lines below
    // replace them.
    UICommandElement::didProcess();
    setTypeID("KeyCommand");
    setSuperClass("UIKeyCommand");
}

UIKeyCommandInitializer::UIKeyCommandInitializer(std::shared_ptr<UIKeyCommandElement> command,
                                                 const EncodingContext& context)
    : EncodingInitializer(std::move(command), context)
{
}

// Writes an empty call when none of the four sources exists, and the full initializer otherwise. A
// command with only a title gives title, action and input, with fallback values for the last two.
// The order of the steps is the order of the arguments, which Swift checks.
SourceIdentityPtr UIKeyCommandInitializer::id() const
{
    const auto command = elementAs<UIKeyCommandElement>();
    // UIKeyCommand's only initializer with arguments needs an action and an input; the title, the
    // property list and the alternates are optional.
    if (!command->title() && !command->input() && !command->propertyListString() && !command->alternates())
        return creationCall(*this, {});
    std::vector<SourceCode> arguments;
    if (command->title())
        arguments.push_back(labelledArgument("title", command->title()->value(context())));
    // Action and input are added without a condition, because the initializer with arguments
    // cannot be called without them.
    arguments.push_back(labelledArgument("action", SourceCode::expand("[*]([*])", {SourceCode::systemClassName("Selector"),
                                                                                SourceCode::stringValue("")})));
    arguments.push_back(labelledArgument(
        "input", command->input() ? command->input()->value(context()) : SourceCode::stringValue("")));
    if (command->propertyListString())
        arguments.push_back(labelledArgument("propertyList", command->propertyListString()->value(context())));
    // The test is for the list element, not for its children, so an "alternates" node without any
    // still adds the argument. The alternates are passed as references to their variables, not
    // created inside the call.
    if (command->alternates()) {
        const auto alternates = command->alternates()->elementsFor<UICommandAlternateElement>();
        arguments.push_back(variablesArgument("alternates", {alternates.begin(), alternates.end()}));
    }
    return creationCall(*this, arguments);
}

}  // namespace ondrix
