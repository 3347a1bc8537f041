#pragma once
// A real-number attribute, written as in the document except that "0.0" is written "0"; a text that is not
// a number records unableToEncode when encoded and gives empty code.

#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

namespace ondrix {

class FloatProperty : public AttributeProperty {
public:
    // A text that is not a number leaves floatValue none.
    FloatProperty(const Element& element, std::string value, const AttributeType& attribute,
                  std::optional<std::string> name = std::nullopt);
    // Marked default when the number equals defaultValue.
    FloatProperty(const Element& element, std::string value, const AttributeType& attribute,
                  std::optional<std::string> name, float defaultValue);

    const std::optional<float>& floatValue() const { return floatValue_; }
    void setFloatValue(std::optional<float> value) { floatValue_ = value; }

    SourceCode value(const EncodingContext& context) override;
    using AttributeProperty::value;

private:
    std::optional<float> floatValue_;
};

}  // namespace ondrix
