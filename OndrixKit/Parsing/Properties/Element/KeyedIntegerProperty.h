#pragma once
// A keyed "integer" child; a missing "value" is recorded, and an empty one again when encoded.

#include "OndrixKit/Parsing/Properties/Element/ElementProperty.h"

namespace ondrix {

class KeyedIntegerProperty : public KeyedElementProperty {
public:
    using KeyedElementProperty::KeyedElementProperty;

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
