#pragma once
// A keyed "bool" child: true when its "value" is "yes" in any letter case, false for any other text.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

namespace ondrix {

class IsElementProperty : public KeyedElementProperty {
public:
    using KeyedElementProperty::KeyedElementProperty;

    bool boolValue() const { return boolValue_; }
    void setBoolValue(bool value) { boolValue_ = value; }

    bool processAttribute(const AttributeType& attribute, const std::string& value) override;
    SourceCode value(const EncodingContext& context) override;

private:
    bool boolValue_ = false;
};

}  // namespace ondrix
