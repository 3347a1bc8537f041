#pragma once
// A font as a description: what it was asked for (its descriptor), the installed family that stands for it,
// its weight and size. Font families of the other platform resolve to the stand-ins installed here
// ("Menlo" to DejaVu Sans Mono).

#include "AppKit/NSFontDescriptor.h"

#include <optional>
#include <string>

class NSFont {
public:
    enum class Kind { system, monospacedDigitSystem, family };

    static constexpr CGFloat systemFontSize() { return 13; }

    static NSFont systemFontOfSize(CGFloat size, NSFontWeight weight = NSFontWeightRegular);
    static NSFont boldSystemFontOfSize(CGFloat size) { return systemFontOfSize(size, NSFontWeightBold); }
    static NSFont monospacedDigitSystemFontOfSize(CGFloat size, NSFontWeight weight);
    // The font of the descriptor's family (or its stand-in) when installed, at `size` (or the descriptor's
    // size when `size` is 0, else 12) and the weight of its traits (regular when absent); none when the
    // descriptor has no family or the family is not installed.
    static std::optional<NSFont> fontWithDescriptor(const NSFontDescriptor& descriptor, CGFloat size);

    Kind kind() const { return mKind; }
    // The installed family that draws this font.
    const std::string& familyName() const { return mFamilyName; }
    NSFontWeight weight() const { return mWeight; }
    CGFloat pointSize() const { return mPointSize; }
    // The descriptor the font was made from, with its size.
    const NSFontDescriptor& fontDescriptor() const { return mDescriptor; }

    // The same font at another size.
    NSFont fontWithSize(CGFloat size) const;

    // Line metrics from the installed font provider.
    CGFloat ascender() const;
    CGFloat descender() const;
    CGFloat leading() const;

    friend bool operator==(const NSFont&, const NSFont&) = default;

private:
    NSFont(Kind kind, std::string familyName, NSFontWeight weight, CGFloat size, NSFontDescriptor descriptor)
        : mKind(kind), mFamilyName(std::move(familyName)), mWeight(weight), mPointSize(size),
          mDescriptor(std::move(descriptor)) {}
    static NSFont system(Kind kind, CGFloat size, NSFontWeight weight);

    Kind mKind;
    std::string mFamilyName;
    NSFontWeight mWeight;
    CGFloat mPointSize;
    NSFontDescriptor mDescriptor;
};
