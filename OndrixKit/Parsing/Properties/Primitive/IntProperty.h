#pragma once
// A whole-number attribute, written in canonical decimal form.

#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

#include <cstdint>

namespace ondrix {

class IntProperty : public AttributeProperty {
public:
    // Marked default when the number equals defaultValue. A text that is not a whole number is reported
    // when the value is encoded.
    IntProperty(const Element& element, std::string value, const AttributeType& attribute,
                std::optional<std::string> name = std::nullopt, std::optional<std::int64_t> defaultValue = std::nullopt);

    const std::optional<std::int64_t>& intValue() const { return intValue_; }
    void setIntValue(std::optional<std::int64_t> value) { intValue_ = value; }

    SourceCode value(const EncodingContext& context) override;
    using AttributeProperty::value;

private:
    std::optional<std::int64_t> intValue_;
};

}  // namespace ondrix
