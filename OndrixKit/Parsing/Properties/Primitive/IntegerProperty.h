#pragma once
// An "integer" child read by its owner; a missing "value" is recorded.

#include "OndrixKit/Parsing/Properties/Element/ElementProperty.h"

namespace ondrix {

class IntegerProperty : public ElementProperty {
public:
    using ElementProperty::ElementProperty;

    const std::string& value() const { return value_; }
    void setValue(std::string value) { value_ = std::move(value); }

    std::vector<AttributeType> acceptedKeys() const override { return {"value"}; }
    SourceCode value(const EncodingContext& context) override;

protected:
    void didValidate() override;

private:
    std::string value_;
};

}  // namespace ondrix
