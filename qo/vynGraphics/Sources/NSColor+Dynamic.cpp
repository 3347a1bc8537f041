/*
 * Builds colours that are worked out by a callback when AppKit resolves them for an appearance,
 * not when they are made. The callbacks hold their source colours and percentages themselves. The
 * single-percentage forms pass the same number for both appearances.
 */
#include "vynGraphics/NSColor+Dynamic.h"

#include "vynFoundationExtensions/NSAppearance+QOR.h"
#include "vynGraphics/ColorFactory.h"

#include "AppKit/NSAppearance.h"

namespace qo {

NSColor::Ptr dynamic(NSColor::Ptr light, NSColor::Ptr dark) {
    return NSColor::colorWithName(std::nullopt, [light = std::move(light), dark = std::move(dark)](const NSAppearance& appearance) {
        return qor_isDark(appearance) ? dark : light;
    });
}

NSColor::Ptr dynamicHighlight(NSColor::Ptr color, CGFloat light, CGFloat dark) {
    return NSColor::colorWithName(std::nullopt, [color = std::move(color), light, dark](const NSAppearance& appearance) {
        // highlight takes the dark percentage first, the reverse of this function; both are
        // CGFloat, so a swap would still compile.
        return ColorFactory::highlight(*color, appearance, dark, light);
    });
}

NSColor::Ptr dynamicHighlight(NSColor::Ptr color, CGFloat percent) { return dynamicHighlight(std::move(color), percent, percent); }

NSColor::Ptr dynamicDesaturated(NSColor::Ptr color, CGFloat light, CGFloat dark) {
    return NSColor::colorWithName(std::nullopt, [color = std::move(color), light, dark](const NSAppearance& appearance) {
        return ColorFactory::desaturate(color, qor_isDark(appearance) ? dark : light);
    });
}

NSColor::Ptr dynamicDesaturated(NSColor::Ptr color, CGFloat percent) {
    return dynamicDesaturated(std::move(color), percent, percent);
}

}  // namespace qo
