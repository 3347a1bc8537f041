#pragma once
// A colour's components in its own model: RGB for the three RGB spaces, white for the three grey spaces.

#include "AppKit/NSColor.h"

#include <variant>

namespace qo {

struct RGBComponents {
    CGFloat r = 0;
    CGFloat g = 0;
    CGFloat b = 0;
    CGFloat alpha = 1;

    friend bool operator==(const RGBComponents&, const RGBComponents&) = default;
};

struct GrayscaleComponents {
    CGFloat white = 0;
    CGFloat alpha = 1;

    friend bool operator==(const GrayscaleComponents&, const GrayscaleComponents&) = default;
};

using ColorComponents = std::variant<RGBComponents, GrayscaleComponents>;

// Catalog colours are read in the form they take under the current drawing appearance; colours without a
// colour space (patterns) read as opaque black.
ColorComponents colorComponents(const NSColor& color);

}  // namespace qo
