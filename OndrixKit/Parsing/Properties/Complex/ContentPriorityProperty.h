#pragma once
// The content hugging and compression resistance priorities of a view: each writes one call of the view's
// priority setter with the priority and an axis, setContentHuggingPriority(.defaultLow, for: .horizontal).

#include "OndrixKit/Parsing/Properties/Complex/LayoutPriorityProperty.h"

#include <memory>
#include <string>
#include <string_view>

namespace ondrix {

class ContentPriorityProperty : public LayoutPriorityProperty {
public:
    enum class Axis { horizontal, vertical };

    using LayoutPriorityProperty::LayoutPriorityProperty;

    // setterName(priority, for: .axis), without a receiver; empty when the priority cannot be written.
    virtual SourceCode statementForAxis(Axis axis, std::string_view setterName);
};

std::string_view rawValue(ContentPriorityProperty::Axis axis);

class ContentHuggingPriorityProperty : public ContentPriorityProperty {
public:
    static constexpr std::string_view setterName = "setContentHuggingPriority";
    using ContentPriorityProperty::ContentPriorityProperty;
};

class ContentCompressionResistancePriorityProperty : public ContentPriorityProperty {
public:
    static constexpr std::string_view setterName = "setContentCompressionResistancePriority";
    using ContentPriorityProperty::ContentPriorityProperty;
};

// A priority of one family on one axis: its statement is the family's setter call for that axis.
template <class Family, ContentPriorityProperty::Axis axis>
class AxisPriorityProperty : public Family {
public:
    using Family::Family;
    SourceCode statement(const EncodingContext&) override { return this->statementForAxis(axis, Family::setterName); }
};

class HorizontalContentHuggingPriorityProperty
    : public AxisPriorityProperty<ContentHuggingPriorityProperty, ContentPriorityProperty::Axis::horizontal> {
public:
    using AxisPriorityProperty::AxisPriorityProperty;
};

class VerticalContentHuggingPriorityProperty
    : public AxisPriorityProperty<ContentHuggingPriorityProperty, ContentPriorityProperty::Axis::vertical> {
public:
    using AxisPriorityProperty::AxisPriorityProperty;
};

class HorizontalContentCompressionResistancePriorityProperty
    : public AxisPriorityProperty<ContentCompressionResistancePriorityProperty, ContentPriorityProperty::Axis::horizontal> {
public:
    using AxisPriorityProperty::AxisPriorityProperty;
};

class VerticalContentCompressionResistancePriorityProperty
    : public AxisPriorityProperty<ContentCompressionResistancePriorityProperty, ContentPriorityProperty::Axis::vertical> {
public:
    using AxisPriorityProperty::AxisPriorityProperty;
};

// The property of a view's "horizontalHuggingPriority", "verticalHuggingPriority",
// "horizontalCompressionResistancePriority" or "verticalCompressionResistancePriority" attribute, made
// without a name and left encodable; none for other attributes.
std::shared_ptr<ContentPriorityProperty> makeContentPriorityProperty(const Element& element,
                                                                     const AttributeType& attribute,
                                                                     const std::string& value);

}  // namespace ondrix
