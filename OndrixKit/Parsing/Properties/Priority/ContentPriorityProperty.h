#pragma once
// The content hugging and compression resistance priorities of a view: each writes one call of the view's
// priority setter with the priority and an axis, setContentHuggingPriority(.defaultLow, for: .horizontal).

#include "OndrixKit/Parsing/Properties/Priority/LayoutPriorityProperty.h"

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
    using ContentPriorityProperty::ContentPriorityProperty;
};

class HorizontalContentHuggingPriorityProperty : public ContentHuggingPriorityProperty {
public:
    using ContentHuggingPriorityProperty::ContentHuggingPriorityProperty;
    SourceCode statement(const EncodingContext& context) override;
};

class VerticalContentHuggingPriorityProperty : public ContentHuggingPriorityProperty {
public:
    using ContentHuggingPriorityProperty::ContentHuggingPriorityProperty;
    SourceCode statement(const EncodingContext& context) override;
};

class ContentCompressionResistancePriorityProperty : public ContentPriorityProperty {
public:
    using ContentPriorityProperty::ContentPriorityProperty;
};

class HorizontalContentCompressionResistancePriorityProperty : public ContentCompressionResistancePriorityProperty {
public:
    using ContentCompressionResistancePriorityProperty::ContentCompressionResistancePriorityProperty;
    SourceCode statement(const EncodingContext& context) override;
};

class VerticalContentCompressionResistancePriorityProperty : public ContentCompressionResistancePriorityProperty {
public:
    using ContentCompressionResistancePriorityProperty::ContentCompressionResistancePriorityProperty;
    SourceCode statement(const EncodingContext& context) override;
};

// The property of a view's "horizontalHuggingPriority", "verticalHuggingPriority",
// "horizontalCompressionResistancePriority" or "verticalCompressionResistancePriority" attribute, made
// without a name and left encodable; none for other attributes.
std::shared_ptr<ContentPriorityProperty> makeContentPriorityProperty(const Element& element,
                                                                     const AttributeType& attribute,
                                                                     const std::string& value);

}  // namespace ondrix
