#pragma once
// The components of a platform colour in the RGB and HSB models. Reading them never fails: a colour that
// has no such components is reported and reads as opaque black.

#include "AppKit/NSColor.h"

namespace qo {

struct RGBAColor {
    CGFloat red = 0;
    CGFloat green = 0;
    CGFloat blue = 0;
    CGFloat alpha = 1;

    RGBAColor() = default;
    RGBAColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) : red(red), green(green), blue(blue), alpha(alpha) {}
    // Catalog colours are resolved for the current drawing appearance; grey colours are converted to RGB.
    explicit RGBAColor(const NSColor& color);

    friend bool operator==(const RGBAColor&, const RGBAColor&) = default;
};

struct HSBAColor {
    CGFloat hue = 0;
    CGFloat saturation = 0;
    CGFloat brightness = 0;
    CGFloat alpha = 1;

    HSBAColor() = default;
    HSBAColor(CGFloat hue, CGFloat saturation, CGFloat brightness, CGFloat alpha)
        : hue(hue), saturation(saturation), brightness(brightness), alpha(alpha) {}
    explicit HSBAColor(const NSColor& color);

    friend bool operator==(const HSBAColor&, const HSBAColor&) = default;
};

struct GrayscaleColor {
    CGFloat white = 0;
    CGFloat alpha = 1;

    friend bool operator==(const GrayscaleColor&, const GrayscaleColor&) = default;
};

}  // namespace qo

class CGContext;

namespace qo {

// The context's stroke colour from the four components (CGContextSetRGBStrokeColor).
void setStrokeColor(CGContext& context, const RGBAColor& rgba);

}  // namespace qo
