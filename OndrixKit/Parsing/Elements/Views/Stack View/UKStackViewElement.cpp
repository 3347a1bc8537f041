/*
 * Turns the attributes of a stack view node into properties and prepares the element to write
 * UIStackView code. An attribute is looked up in the shared rows, then in the stack-only rows,
 * then in the base view; a variation skips the middle step. The enumerated settings map their text
 * through row tables, while the spacing type checks its text only to report an error. After the
 * base's processing, didProcess changes how subviews are added and adjusts the initializer trait.
 */
#include "OndrixKit/Parsing/Elements/Views/Stack View/UKStackViewElement.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Views/Stack View/SharedStackView.h"
#include "OndrixKit/Parsing/Encoding/FallbackUnits.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

#include <algorithm>
#include <cctype>

namespace ondrix::UK {

namespace {

constexpr std::string_view stackViewFile = "OndrixKit/Parsing/Elements/Views/Stack View/UKStackViewElement";

using Row = EnumerationProperty::Row;

constexpr Row alignments[] = {{"top", "top"},
                              {"center", "center"},
                              {"bottom", "bottom"},
                              {"firstBaseline", "firstBaseline"},
                              {"lastBaseline", "lastBaseline"}};
// Neither row carries the flag that silences a default, so axis="horizontal" is written, while
// orientation="horizontal" is not.
constexpr Row axes[] = {{"vertical", "vertical"}, {"horizontal", "horizontal"}};

using Stack = StackViewElement;

// The settings a variation may change too.
constexpr AttributeRow sharedRows[] = {
    {"alignment", attributeOf<Stack::AlignmentProperty>},
    {"axis", attributeOf<Stack::AxisProperty>},
    {"baselineRelativeArrangement", attributeOf<BoolProperty>, "isBaselineRelativeArrangement"},
    {"distribution", attributeOf<Shared::StackView::DistributionProperty>},
    {"spacing", attributeOf<FloatProperty>},
};

// The third field is the member the generated code assigns: "spacingType" sets the same `spacing`
// that the number of the "spacing" attribute sets.
constexpr AttributeRow stackOnlyRows[] = {
    // UIStackView names its direction "axis"; horizontal stays unwritten.
    {"orientation", attributeOf<Shared::StackView::OrientationProperty>, "axis"},
    {"spacingType", attributeOf<Stack::SpacingTypeProperty>, "spacing"},
};

bool isStandard(std::string text)
{
    // The text is a by-value copy, so lowering it leaves the caller's string alone. The unsigned
    // char parameter keeps std::tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "standard";
}

}  // namespace

StackViewElement::AlignmentProperty::AlignmentProperty(const Element& element, std::string value,
                                                       const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({alignments, stackViewFile, __LINE__});
}

StackViewElement::AxisProperty::AxisProperty(const Element& element, std::string value,
                                             const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({axes, stackViewFile, __LINE__});
}

StackViewElement::SpacingTypeProperty::SpacingTypeProperty(const Element& element, std::string value,
                                                           const AttributeType& attribute,
                                                           std::optional<std::string> name)
    : AttributeProperty(element, std::move(value), attribute, std::move(name))
{
    // The parameter was moved into the base and its name hides the method, so the text is read
    // back through this->value(). A text such as "tight" records an error but does not stop
    // construction.
    if (!isStandard(this->value()))
        addProcessingError(OndrixError::Kind::UnableToInitialize{simpleTypeNameOf(*this), this->value()},
                           std::string(stackViewFile), __LINE__);
}

SourceCode StackViewElement::SpacingTypeProperty::value(const EncodingContext&)
{
    return SourceCode::systemClassName("UIStackView") + SourceCode::dot() +
           SourceCode::token("spacingUseDefault", SourceCode::ID::propertyValue);
}

std::vector<CodeUnitPtr> StackViewElement::SpacingTypeProperty::codeUnits(const EncodingContext& context)
{
    return fallbackUnits(AttributeProperty::codeUnits(context));
}

std::shared_ptr<Property> StackViewElement::StackViewVariationElement::propertyForAttribute(
    const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(sharedRows, *this, attribute, value))
        return property;
    return ViewVariationElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> StackViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                 const std::string& value)
{
    // The two tables share no name, so their order does not matter. Both must come before the base
    // lookup, so that the stack's reading wins for a name the base also handles.
    if (auto property = propertyFromTable(sharedRows, *this, attribute, value))
        return property;
    if (auto property = propertyFromTable(stackOnlyRows, *this, attribute, value))
        return property;
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> StackViewElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "variation")
        return makeElement<StackViewVariationElement>(node, context());
    return ViewElement::elementForNode(node);
}

void StackViewElement::didProcess()
{
    // The base goes first so that the method name and the traits set below are the last word.
    UKViewElement::didProcess();
    setAddSubelementMethodName("addArrangedSubview");
    // This is a local copy; the removal takes effect only once setTraits stores it back.
    auto traits = this->traits();
    traits.remove(ElementTraits::hasFailableCodingInitializer);
    setTraits(traits);
}

}  // namespace ondrix::UK
