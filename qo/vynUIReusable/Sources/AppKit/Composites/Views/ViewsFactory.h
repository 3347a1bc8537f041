#pragma once
// The plain decorative views of the screens: spacers, hairlines and squares. A pixel thickness is one device
// pixel of the screen the new view would show on.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"

#include "AppKit/NSColor.h"

#include <memory>

namespace qo {

struct ViewsFactory {
    // A clear line one pixel high.
    static std::unique_ptr<View> spacer();
    // A clear line one pixel wide.
    static std::unique_ptr<View> verticalSpacer();
    // A line of the colour, one pixel high when `isPixel`, else `thickness` high.
    static std::unique_ptr<View> horizontalLine(CGFloat thickness, bool isPixel, NSColor::Ptr color);
    static std::unique_ptr<View> verticalLine(CGFloat thickness, bool isPixel, NSColor::Ptr color);
    // A square of the colour, one pixel a side when `isPixel`, else `size`.
    static std::unique_ptr<View> square(CGFloat size, bool isPixel, NSColor::Ptr color);
};

}  // namespace qo
