/*
 * Collects accessibility settings while parsing and turns them into statements when encoding. The
 * five texts are stored in fields and stop being encodable, because their member names depend on
 * the platform and the encoder writes them itself. The element flag and the traits remain ordinary
 * properties, which the encoder fetches through encodableProperties. Both groups end up in one
 * list that is sorted before it is returned.
 */
#include "OndrixKit/Parsing/Elements/Accessibility/AccessibilityElement.h"

#include "OndrixKit/Parsing/Elements/Accessibility/AccessibilityTraitsProperty.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Properties/Primitive/IsElementProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

std::shared_ptr<Property> AccessibilityElement::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    const std::string& name = attribute.attributeName();
    if (name == "key")
        return std::make_shared<NonEncodableAttributeProperty>(*this, value, attribute);
    // Points at the member that belongs to the name, so one assignment below serves all five
    // texts. The stored and the returned pointer share the same property.
    std::shared_ptr<StringProperty>* field = name == "identifier"    ? &identifier_
                                             : name == "label"       ? &label_
                                             : name == "hint"        ? &hint_
                                             : name == "help"        ? &help_
                                             : name == "description" ? &description_
                                                                     : nullptr;
    if (!field)
        return nullptr;
    *field = std::make_shared<StringProperty>(*this, value, attribute);
    // Without this the text would appear twice: once from the encoder's own statements and once
    // among the encodable properties.
    clearTrait(**field, PropertyTraits::isEncodableProperty);
    return *field;
}

std::shared_ptr<Property> AccessibilityElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // Tag and key must both fit; a "bool" with another key falls through to the null at the end.
    const std::string& tag = node->tag().name();
    if (tag == "bool" && key == "isElement") {
        auto property = makeProperty<IsElementProperty>(*this, node, key, "isAccessibilityElement");
        // AppKit's member is read-only; its setter is a method.
        if (property && context()->runtime() == TargetRuntime::macOS)
            property->setExpression(Property::Expression::method("setAccessibilityElement"));
        return property;
    }
    if (tag == "accessibilityTraits" && key == "traits")
        return makeProperty<AccessibilityTraitsProperty>(*this, node, key, "accessibilityTraits");
    return nullptr;
}

// shared_from_this requires that a shared_ptr already owns the element; otherwise it throws
// std::bad_weak_ptr. The static cast is sound because the object is this very element.
std::shared_ptr<PropertyEncoderType> AccessibilityElement::makeEncoder(const EncodingContext& context)
{
    return std::make_shared<AccessibilityEncoder>(
        context, std::static_pointer_cast<AccessibilityElement>(shared_from_this()));
}

AccessibilityEncoder::AccessibilityEncoder(const EncodingContext& context, std::shared_ptr<AccessibilityElement> element)
    : PropertyEncoder(context, std::move(element))
{
}

std::vector<CodeUnitPtr> AccessibilityEncoder::encodeUnits()
{
    const auto accessibility = elementAs<AccessibilityElement>();
    struct Statement {
        std::shared_ptr<StringProperty> text;
        const char* member;
    };
    std::vector<Statement> statements;
    bool isMethod = false;
    // The platform decides which texts are used at all: hint and label are passed over on macOS,
    // help and description on iOS and tvOS. On macOS "description" supplies the accessibility
    // label.
    switch (accessibility->context()->runtime()) {
    case TargetRuntime::iOS:
    case TargetRuntime::tvOS:
        statements = {{accessibility->identifier(), "accessibilityIdentifier"},
                      {accessibility->label(), "accessibilityLabel"},
                      {accessibility->hint(), "accessibilityHint"}};
        break;
    case TargetRuntime::macOS:
        isMethod = true;
        statements = {{accessibility->identifier(), "setAccessibilityIdentifier"},
                      {accessibility->help(), "setAccessibilityHelp"},
                      {accessibility->description(), "setAccessibilityLabel"}};
        break;
    // The list stays empty here, but properties that are still encodable are added further down.
    case TargetRuntime::wOS:
        break;
    }

    std::vector<CodeUnitPtr> units;
    for (const auto& [text, member] : statements) {
        // A field is null when its attribute did not occur. An attribute present with empty text
        // still has a property and therefore yields a statement.
        if (!text)
            continue;
        const auto value = text->value(context());
        // For a label text "Close", iOS gets accessibilityLabel = "Close"; on macOS a description
        // of "Close" gives setAccessibilityLabel("Close").
        auto code = isMethod ? SourceCode::methodName(member) + SourceCode::leftParenthesis() + value +
                                   SourceCode::rightParenthesis()
                             : SourceCode::expand("[*] = [*]", {SourceCode::propertyName(member), value});
        // These units all carry the node ID of the accessibility element, not one of their own.
        units.push_back(std::make_shared<CodeUnit>(SourceIdentity::make(accessibility->nodeID(), std::move(code))));
    }
    for (const auto& property : accessibility->encodableProperties()) {
        auto propertyUnits = property->codeUnits(context());
        units.insert(units.end(), propertyUnits.begin(), propertyUnits.end());
    }
    // Sorting comes last because it has to cover the text statements and the property units
    // together.
    sortCodeUnits(units);
    return units;
}

}  // namespace ondrix
