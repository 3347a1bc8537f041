#pragma once
// An Auto Layout priority attribute, written as a named priority for the four standard levels and as the
// toolkit's priority type built from the raw value otherwise.

#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

namespace ondrix {

class LayoutPriorityProperty : public AttributeProperty {
public:
    using AttributeProperty::AttributeProperty;

    // .required, .defaultHigh, .defaultLow or .fittingSizeLevel for "1000", "750", "250" and "50";
    // otherwise UILayoutPriority(rawValue: v) or NSLayoutConstraint.Priority(rawValue: v). A value that is
    // not a number, or a watchKit document, records unableToEncode and gives empty code.
    virtual SourceCode priorityCode();

    SourceCode value(const EncodingContext& context) override;
    using AttributeProperty::value;
};

}  // namespace ondrix
