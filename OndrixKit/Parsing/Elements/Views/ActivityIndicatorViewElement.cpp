/*
 * Maps an activity indicator's attributes and colour to properties, with two of them departing
 * from a plain assignment. Animation becomes a method call, and the style settles its enumeration
 * value when built but its member name only when encoded, since that depends on the Swift version.
 * The element and its variations read one colour table, so "color" is recognised in the same way
 * in both. After the inherited processing the element also drops the failable mark from its coding
 * initializer.
 */
#include "OndrixKit/Parsing/Elements/Views/ActivityIndicatorViewElement.h"

#include "OndrixKit/Parsing/Elements/Controls/RuntimeClassName.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Encoding/EncodingContext.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"

namespace ondrix {

namespace {

constexpr std::string_view indicatorFile = "OndrixKit/Parsing/Elements/Views/ActivityIndicatorViewElement";

using Row = EnumerationProperty::Row;

// The document's values and the enumeration members have the same names here, so the table serves
// to say which styles are known.
constexpr Row styles[] = {
    {"gray", "gray"}, {"white", "white"}, {"whiteLarge", "whiteLarge"}, {"large", "large"}, {"medium", "medium"}};

constexpr AttributeRow indicatorRows[] = {
    {"animating", attributeOf<ActivityIndicatorViewElement::AnimatingProperty>},
    {"hidesWhenStopped", attributeOf<BoolProperty>},
    {"style", attributeOf<ActivityIndicatorViewElement::StyleProperty>},
};

// Handed to the variation's base as well as used by the element; a row added here takes effect in
// both.
constexpr KeyedRow colorRows[] = {
    {"color", "color", keyedOf<ColorProperty>},
};

}  // namespace

ActivityIndicatorViewElement::AnimatingProperty::AnimatingProperty(const Element& element, std::string value,
                                                                   const AttributeType& attribute,
                                                                   std::optional<std::string> name)
    : BoolProperty(element, std::move(value), attribute, std::move(name))
{
    // statement() ignores the value and would write startAnimating() even for false, so a stopped
    // indicator relies on this default mark to stay unwritten.
    if (!boolValue())
        setTrait(*this, PropertyTraits::isDefaultProperty, true);
}

SourceCode ActivityIndicatorViewElement::AnimatingProperty::statement(const EncodingContext&)
{
    return SourceCode::methodName("startAnimating") + SourceCode::parentheses();
}

ActivityIndicatorViewElement::StyleProperty::StyleProperty(const Element& element, std::string value,
                                                           const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // The value must be mapped first, because the checks below compare the mapped member and not
    // the document's text.
    mapValue({styles, indicatorFile, __LINE__, Miss::unableToInitialize});
    const auto& style = enumerationValue();
    if (style == "gray" || style == "white" || style == "whiteLarge")
        setTrait(*this, PropertyTraits::isSoftDeprecatedProperty, true);
    // Comes after the deprecation check, so on tvOS "gray" is written as "medium" and still
    // carries the soft-deprecated trait.
    if (style == "gray" && element.context()->runtime() == TargetRuntime::tvOS)
        setEnumerationValue("medium");
}

std::vector<CodeUnitPtr> ActivityIndicatorViewElement::StyleProperty::codeUnits(const EncodingContext& context)
{
    // The expression has to be set before the base builds its code units from it. The comparison
    // is with exactly 4.0.0; every other version gets "style".
    setExpression(Expression::property(context.swiftVersion() == SwiftVersion::v4_0_0 ? "activityIndicatorViewStyle"
                                                                                       : "style"));
    return EnumerationProperty::codeUnits(context);
}

std::string ActivityIndicatorViewElement::systemClassName() const
{
    return classOnUIKitRuntimes(*this, "UIActivityIndicatorView");
}

std::shared_ptr<Property> ActivityIndicatorViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                           const std::string& value)
{
    if (auto property = propertyFromTable(indicatorRows, *this, attribute, value))
        return property;
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> ActivityIndicatorViewElement::propertyForKeyedNode(const NodeRef& node,
                                                                           const std::string& key)
{
    if (auto color = propertyFromTable(colorRows, *this, node, key))
        return color;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> ActivityIndicatorViewElement::elementForNode(const NodeRef& node)
{
    // A variation gets the indicator's own class, which knows the "color" key. Other tags go to
    // ViewElement's hook directly, past any override in UKViewElement.
    if (node->tag().name() == "variation")
        return makeElement<ActivityIndicatorVariationElement>(node, context());
    return ViewElement::elementForNode(node);
}

void ActivityIndicatorViewElement::didProcess()
{
    // The base step runs first, so that a failable mark it may set is removed afterwards and does
    // not come back. The traits are edited in a local variable and take effect through
    // setTraits().
    UKViewElement::didProcess();
    auto traits = this->traits();
    traits.remove(ElementTraits::hasFailableCodingInitializer);
    setTraits(traits);
}

ActivityIndicatorVariationElement::ActivityIndicatorVariationElement(NodeRef node, ContextRef context)
    : UKColorVariationElement(std::move(node), std::move(context), colorRows)
{
}

}  // namespace ondrix
