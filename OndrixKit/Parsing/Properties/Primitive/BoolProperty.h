#pragma once
// A flag attribute: "YES" or "NO" in any letter case, written as a Swift Boolean.

#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

class BoolProperty : public AttributeProperty {
public:
    // Any other text is recorded as unableToEncode and reads false.
    BoolProperty(const Element& element, std::string value, const AttributeType& attribute,
                 std::optional<std::string> name = std::nullopt);

    // A property of kind T marked default, and so not emitted, when its flag equals defaultValue.
    template <class T = BoolProperty>
    static std::shared_ptr<T> withDefault(const Element& element, std::string value, const AttributeType& attribute,
                                          std::optional<std::string> name, bool defaultValue)
    {
        auto property = std::make_shared<T>(element, std::move(value), attribute, std::move(name));
        setTrait(*property, PropertyTraits::isDefaultProperty, property->boolValue() == defaultValue);
        return property;
    }

    bool boolValue() const { return boolValue_; }
    void setBoolValue(bool value) { boolValue_ = value; }

    SourceCode value(const EncodingContext& context) override;
    using AttributeProperty::value;

private:
    bool boolValue_ = false;
};

}  // namespace ondrix
