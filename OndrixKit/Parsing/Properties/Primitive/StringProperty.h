#pragma once
// A text attribute written as a Swift string literal.

#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

namespace ondrix {

class StringProperty : public AttributeProperty {
public:
    using AttributeProperty::AttributeProperty;

    SourceCode value(const EncodingContext& context) override;
    using AttributeProperty::value;
};

}  // namespace ondrix
