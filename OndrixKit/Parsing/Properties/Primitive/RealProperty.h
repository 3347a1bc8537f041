#pragma once
// A "real" child read by its owner; a missing "value" renders empty.

#include "OndrixKit/Parsing/Properties/Element/ElementProperty.h"

namespace ondrix {

class RealProperty : public ElementProperty {
public:
    using ElementProperty::ElementProperty;

    const std::string& value() const { return value_; }
    void setValue(std::string value) { value_ = std::move(value); }

    bool processAttribute(const AttributeType& attribute, const std::string& value) override;
    SourceCode value(const EncodingContext& context) override;

private:
    std::string value_;
};

}  // namespace ondrix
