#pragma once
// The "accessibilityTraits" child of an accessibility element: sixteen flags written as an option set,
// "[.button, .header]", or for Swift 4.0 as the old constants joined by " | ". No trait set writes nothing.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

#include <cstdint>

namespace ondrix {

class AccessibilityTraitsProperty : public KeyedElementProperty {
public:
    // Bits of the set; their order is the order in which the traits are written.
    using AccessibilityTraits = std::uint32_t;

    using KeyedElementProperty::KeyedElementProperty;

    AccessibilityTraits accessibilityTraits() const { return accessibilityTraits_; }
    void setAccessibilityTraits(AccessibilityTraits traits) { accessibilityTraits_ = traits; }

    // The sixteen trait attributes.
    std::vector<AttributeType> acceptedKeys() const override;
    SourceCode value(const EncodingContext& context) override;

protected:
    void didValidate() override;

private:
    AccessibilityTraits accessibilityTraits_ = 0;
};

}  // namespace ondrix
