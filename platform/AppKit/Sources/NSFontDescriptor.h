#pragma once
// A font description by attributes: family, traits (the weight) and size, each present or not.

#include "CoreGraphics/CGGeometry.h"

#include <optional>
#include <string>
#include <string_view>

using NSFontWeight = CGFloat;

inline constexpr NSFontWeight NSFontWeightLight = -0.4;
inline constexpr NSFontWeight NSFontWeightRegular = 0.0;
inline constexpr NSFontWeight NSFontWeightMedium = 0.23;
inline constexpr NSFontWeight NSFontWeightSemibold = 0.3;
inline constexpr NSFontWeight NSFontWeightBold = 0.4;

class NSFontDescriptor {
public:
    // The traits attribute (NSFontTraitsAttribute): its weight entry (NSFontWeightTrait).
    struct Traits {
        std::optional<NSFontWeight> weight;
        friend bool operator==(const Traits&, const Traits&) = default;
    };

    // The attributes a descriptor is made from: NSFontFamilyAttribute, NSFontTraitsAttribute and
    // NSFontSizeAttribute.
    struct Attributes {
        std::optional<std::string> family;
        std::optional<Traits> traits;
        std::optional<CGFloat> size;
        friend bool operator==(const Attributes&, const Attributes&) = default;
    };

    NSFontDescriptor() = default;
    static NSFontDescriptor fontDescriptorWithFontAttributes(Attributes attributes) { return NSFontDescriptor(std::move(attributes)); }

    const Attributes& fontAttributes() const { return mAttributes; }
    NSFontDescriptor fontDescriptorWithSize(CGFloat size) const;

    friend bool operator==(const NSFontDescriptor&, const NSFontDescriptor&) = default;

private:
    explicit NSFontDescriptor(Attributes attributes) : mAttributes(std::move(attributes)) {}

    Attributes mAttributes;
};
