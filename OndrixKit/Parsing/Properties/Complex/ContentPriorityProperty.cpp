/*
 * Turns a view's hugging and compression resistance attributes into priority setter calls. The
 * factory picks a class by attribute name, and that class fixes the axis and setter name handed to
 * statementForAxis. The priority text itself comes from the inherited priorityCode.
 */
#include "OndrixKit/Parsing/Properties/Complex/ContentPriorityProperty.h"

namespace ondrix {

// The text becomes the member after the dot in the generated call, so it must match the toolkit's
// axis names exactly.
std::string_view rawValue(ContentPriorityProperty::Axis axis)
{
    return axis == ContentPriorityProperty::Axis::horizontal ? "horizontal" : "vertical";
}

SourceCode ContentPriorityProperty::statementForAxis(Axis axis, std::string_view setterName)
{
    const auto priority = priorityCode();
    // Without a priority there is no call to write, so the whole statement is dropped instead of
    // leaving an empty argument.
    if (priority.isEmpty())
        return SourceCode::empty();
    const auto axisMember = SourceCode::token("." + std::string(rawValue(axis)), SourceCode::ID::enumerationValue);
    return SourceCode::expand("[*]([*], [*]: [*])", {SourceCode::methodName(std::string(setterName)), priority,
                                                     SourceCode::argumentLabel("for"), axisMember});
}

std::shared_ptr<ContentPriorityProperty> makeContentPriorityProperty(const Element& element,
                                                                     const AttributeType& attribute,
                                                                     const std::string& value)
{
    const std::string& name = attribute.attributeName();
    if (name == "horizontalHuggingPriority")
        return std::make_shared<HorizontalContentHuggingPriorityProperty>(element, value, attribute);
    if (name == "verticalHuggingPriority")
        return std::make_shared<VerticalContentHuggingPriorityProperty>(element, value, attribute);
    if (name == "horizontalCompressionResistancePriority")
        return std::make_shared<HorizontalContentCompressionResistancePriorityProperty>(element, value, attribute);
    if (name == "verticalCompressionResistancePriority")
        return std::make_shared<VerticalContentCompressionResistancePriorityProperty>(element, value, attribute);
    // Null tells the caller that the attribute is not a content priority.
    return nullptr;
}

}  // namespace ondrix
