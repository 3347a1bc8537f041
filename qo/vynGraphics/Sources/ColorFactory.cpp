/*
 * Changes colours by arithmetic on their RGB or HSB components, writes them as text and parses
 * text into new colours. The percentage functions first turn the percentage into a fraction, then
 * build a colour from the changed components. Both writers share one conversion from components to
 * bytes. The parsers trim the text and fix its case before they scan it.
 */
#include "vynGraphics/ColorFactory.h"

#include "vynDrawing/Colors/ColorComponents.h"
#include "vynDrawing/Colors/RGBAColor.h"
#include "vynFoundationExtensions/NSAppearance+QOR.h"
#include "vynFoundationExtensions/QORScanner.h"
#include "vynGraphicsExtensions/NSColor+Hex.h"

#include "Foundation/CharacterSet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace qo {

namespace {

// Turns a percentage into 0 to 1: 20 gives 0.2, 150 gives 1 and -10 gives 0.
CGFloat fraction(CGFloat percent) { return percent < 0 ? 0 : std::min<CGFloat>(percent, 100) / 100; }

// Clamped so that components outside 0…1 still give a well-formed byte.
unsigned channelByte(CGFloat component) {
    // Rounds to the nearest whole number, halves away from zero: 0.5 * 255 is 127.5 and gives 128.
    // The clamp comes before the cast because a negative value would wrap to a huge unsigned one.
    long byte = std::lround(component * 255);
    return unsigned(std::clamp(byte, 0L, 255L));
}

// Hands back alpha through the reference; a grayscale colour repeats its one white value in the
// three channels, so its text has the same form as that of an RGB colour.
std::array<unsigned, 3> channelBytes(const NSColor& color, CGFloat& alpha) {
    auto components = colorComponents(color);
    if (auto* rgb = std::get_if<RGBComponents>(&components)) {
        alpha = rgb->alpha;
        return {channelByte(rgb->r), channelByte(rgb->g), channelByte(rgb->b)};
    }
    const auto& gray = std::get<GrayscaleComponents>(components);
    alpha = gray.alpha;
    unsigned white = channelByte(gray.white);
    return {white, white, white};
}

NSString trimmed(std::string_view text) {
    return NSString(text).stringByTrimmingCharactersInSet(CharacterSet::whitespacesAndNewlines());
}

}  // namespace

NSColor::Ptr ColorFactory::lighten(const NSColor& color, CGFloat percent) {
    CGFloat f = fraction(percent);
    RGBAColor c(color);
    // Moves the channel over the fraction of its distance to 1: 0.2 at 20 percent becomes 0.2 +
    // 0.8 * 0.2 = 0.36, and 100 percent reaches 1.
    auto up = [f](CGFloat value) { return value + (1 - value) * f; };
    return NSColor::colorWithRed(up(c.red), up(c.green), up(c.blue), c.alpha);
}

NSColor::Ptr ColorFactory::darken(const NSColor& color, CGFloat percent) {
    CGFloat f = fraction(percent);
    RGBAColor c(color);
    auto down = [f](CGFloat value) { return value - f * value; };
    return NSColor::colorWithRed(down(c.red), down(c.green), down(c.blue), c.alpha);
}

NSColor::Ptr ColorFactory::desaturate(const NSColor::Ptr& color, CGFloat percent) {
    CGFloat f = fraction(percent);
    // Returning the same pointer avoids a trip through HSB, which would build a new colour object.
    if (f == 0) return color;
    HSBAColor c(*color);
    return NSColor::colorWithHue(c.hue, c.saturation * (1 - f), c.brightness, c.alpha);
}

NSColor::Ptr ColorFactory::highlight(const NSColor& color, const NSAppearance& appearance, CGFloat dark, CGFloat light) {
    return qor_isDark(appearance) ? lighten(color, dark) : darken(color, light);
}

std::string ColorFactory::cssString(const NSColor& color) {
    CGFloat alpha = 1;
    auto bytes = channelBytes(color, alpha);
    char text[96];
    if (alpha == 1) {
        std::snprintf(text, sizeof text, "rgb(%u, %u, %u)", bytes[0], bytes[1], bytes[2]);
    } else {
        std::snprintf(text, sizeof text, "rgba(%u, %u, %u, %g)", bytes[0], bytes[1], bytes[2], double(alpha));
    }
    return text;
}

std::string ColorFactory::hexString(const NSColor& color) {
    CGFloat alpha = 1;
    auto bytes = channelBytes(color, alpha);
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", bytes[0], bytes[1], bytes[2]);
    return text;
}

NSColor::Ptr ColorFactory::color(std::string_view cssString, bool divideBy255) {
    QORScanner scanner(std::make_shared<NSScanner>(trimmed(cssString).lowercased()));
    if (!scanner.scanString("rgba(")) return nullptr;
    std::array<CGFloat, 4> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        auto number = scanner.scanFloat();
        if (!number) return nullptr;
        numbers[i] = *number;
        // A comma must follow the first three numbers and the closing parenthesis the fourth.
        // Scanning ends there, so text behind it is ignored.
        if (!scanner.scanString(i + 1 < numbers.size() ? "," : ")")) return nullptr;
    }
    // Alpha, at index 3, stays as read, since the notation gives it on the 0 to 1 scale.
    if (divideBy255) {
        for (size_t i = 0; i < 3; ++i) numbers[i] /= 255;
    }
    return NSColor::colorWithRed(numbers[0], numbers[1], numbers[2], numbers[3]);
}

NSColor::Ptr ColorFactory::colorHex(std::string_view hex) {
    auto color = QORColorFactory::color(hex);
    return color ? color : NSColor::clearColor();
}

NSColor::Ptr QORColorFactory::color(std::string_view hex) {
    NSString text = trimmed(hex).uppercased();
    // One mark is removed, so "##FF8000" keeps seven characters and fails the length test below.
    if (text.hasPrefix("#")) text = text.substringWithRange({1, text.length() - 1});
    if (text.length() != 6) return nullptr;
    NSScanner scanner(text);
    return colorWithRGBHex(scanner.scanHexInt().value_or(0));
}

NSColor::Ptr lightened(const NSColor& color, CGFloat percent) { return ColorFactory::lighten(color, percent); }

NSColor::Ptr darkened(const NSColor& color, CGFloat percent) { return ColorFactory::darken(color, percent); }

NSColor::Ptr desaturated(const NSColor::Ptr& color, CGFloat percent) { return ColorFactory::desaturate(color, percent); }

NSColor::Ptr grayscaled(const NSColor& color) {
    // The grey comes from HSB brightness, the largest channel, not from perceived lightness: pure
    // red (1, 0, 0) turns white.
    HSBAColor c(color);
    return NSColor::colorWithHue(c.hue, 0, c.brightness, c.alpha);
}

NSColor::Ptr blended(const NSColor& color, const NSColor& other, CGFloat fraction) {
    RGBAColor own(color), theirs(other);
    auto mix = [fraction](CGFloat a, CGFloat b) { return b * fraction + a * (1 - fraction); };
    return NSColor::colorWithRed(mix(own.red, theirs.red), mix(own.green, theirs.green), mix(own.blue, theirs.blue), 1);
}

}  // namespace qo
