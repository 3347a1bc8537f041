#pragma once
// Colour arithmetic (lighten, darken, desaturate, highlight) and colours to and from text: "rgb(…)" and
// "rgba(…)" notation and six hexadecimal digits. Percentages are clamped to 0…100.

#include "AppKit/NSAppearance.h"
#include "AppKit/NSColor.h"

#include <optional>
#include <string>
#include <string_view>

namespace qo {

struct ColorFactory {
    ColorFactory() = delete;

    // New RGB colours: each channel moved towards white or black by the percentage; alpha kept.
    static NSColor::Ptr lighten(const NSColor& color, CGFloat percent);
    static NSColor::Ptr darken(const NSColor& color, CGFloat percent);
    // Saturation reduced by the percentage; a percentage of 0 or less answers the colour itself.
    static NSColor::Ptr desaturate(const NSColor::Ptr& color, CGFloat percent);
    // Lightened by `dark` percent under a dark appearance, darkened by `light` percent otherwise.
    static NSColor::Ptr highlight(const NSColor& color, const NSAppearance& appearance, CGFloat dark, CGFloat light);

    // "rgb(255, 0, 0)" for opaque colours, "rgba(128, 128, 128, 0.5)" otherwise.
    static std::string cssString(const NSColor& color);
    // "#FF8000"; alpha is left out.
    static std::string hexString(const NSColor& color);
    // Reads "rgba(r, g, b, a)" only (trimmed, any case); with `divideBy255` the three colour numbers are on
    // the 0…255 scale. None for any other text.
    static NSColor::Ptr color(std::string_view cssString, bool divideBy255);
    // Like QORColorFactory::color, with a clear colour in place of none.
    static NSColor::Ptr colorHex(std::string_view hex);
};

struct QORColorFactory {
    QORColorFactory() = delete;

    // Six hexadecimal digits after at most one "#"; none for any other length. Six characters that are not
    // hexadecimal read as black.
    static NSColor::Ptr color(std::string_view hex);
};

// Lightened or darkened by 20 percent unless told otherwise.
NSColor::Ptr lightened(const NSColor& color, CGFloat percent = 20);
NSColor::Ptr darkened(const NSColor& color, CGFloat percent = 20);
NSColor::Ptr desaturated(const NSColor::Ptr& color, CGFloat percent);
// The colour with no saturation, as an HSB colour.
NSColor::Ptr grayscaled(const NSColor& color);
// Each channel `fraction` of the way towards `other` (not clamped); opaque.
NSColor::Ptr blended(const NSColor& color, const NSColor& other, CGFloat fraction);

}  // namespace qo
