/*
 * Writes a view's hugging and compression resistance priorities as setter calls. The four concrete
 * classes differ only in the axis and setter name they pass to statementForAxis, which renders the
 * call. makeContentPriorityProperty picks the class by attribute name, so the choice of axis and
 * setter is made once, when the property is created.
 */
#include "OndrixKit/Parsing/Properties/Priority/ContentPriorityProperty.h"

namespace ondrix {

namespace {

constexpr std::string_view huggingSetter = "setContentHuggingPriority";
constexpr std::string_view compressionSetter = "setContentCompressionResistancePriority";

}  // namespace

std::string_view rawValue(ContentPriorityProperty::Axis axis)
{
    // The result goes into generated Swift as a case name, so its spelling matters. Whatever is
    // not horizontal reads as vertical, so a new axis would need a branch of its own.
    return axis == ContentPriorityProperty::Axis::horizontal ? "horizontal" : "vertical";
}

SourceCode ContentPriorityProperty::statementForAxis(Axis axis, std::string_view setterName)
{
    const auto priority = priorityCode();
    // Without this exit, a priority that has no code would leave a call lacking its first
    // argument.
    if (priority.isEmpty())
        return SourceCode::empty();
    // The dot is part of the token, so the horizontal axis becomes the single token ".horizontal".
    const auto axisMember = SourceCode::token("." + std::string(rawValue(axis)), SourceCode::ID::enumerationValue);
    return SourceCode::expand("[*]([*], [*]: [*])", {SourceCode::methodName(std::string(setterName)), priority,
                                                     SourceCode::argumentLabel("for"), axisMember});
}

SourceCode HorizontalContentHuggingPriorityProperty::statement(const EncodingContext&)
{
    return statementForAxis(Axis::horizontal, huggingSetter);
}

SourceCode VerticalContentHuggingPriorityProperty::statement(const EncodingContext&)
{
    return statementForAxis(Axis::vertical, huggingSetter);
}

SourceCode HorizontalContentCompressionResistancePriorityProperty::statement(const EncodingContext&)
{
    return statementForAxis(Axis::horizontal, compressionSetter);
}

SourceCode VerticalContentCompressionResistancePriorityProperty::statement(const EncodingContext&)
{
    return statementForAxis(Axis::vertical, compressionSetter);
}

std::shared_ptr<ContentPriorityProperty> makeContentPriorityProperty(const Element& element,
                                                                     const AttributeType& attribute,
                                                                     const std::string& value)
{
    // Names are compared exactly, letter case included. For example, "verticalHuggingPriority"
    // gives the class whose statement calls setContentHuggingPriority with .vertical.
    const std::string& name = attribute.attributeName();
    if (name == "horizontalHuggingPriority")
        return std::make_shared<HorizontalContentHuggingPriorityProperty>(element, value, attribute);
    if (name == "verticalHuggingPriority")
        return std::make_shared<VerticalContentHuggingPriorityProperty>(element, value, attribute);
    if (name == "horizontalCompressionResistancePriority")
        return std::make_shared<HorizontalContentCompressionResistancePriorityProperty>(element, value, attribute);
    if (name == "verticalCompressionResistancePriority")
        return std::make_shared<VerticalContentCompressionResistancePriorityProperty>(element, value, attribute);
    // Callers have to test for null before using the result.
    return nullptr;
}

}  // namespace ondrix
