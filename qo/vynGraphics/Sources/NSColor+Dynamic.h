#pragma once
// Colours that decide under every appearance they are drawn in whether it is dark (qor_isDark). Percentage
// pairs take the light appearance's percentage first.

#include "AppKit/NSColor.h"

namespace qo {

NSColor::Ptr dynamic(NSColor::Ptr light, NSColor::Ptr dark);
// Lightened by `dark` percent under dark appearances, darkened by `light` percent under the others.
NSColor::Ptr dynamicHighlight(NSColor::Ptr color, CGFloat light, CGFloat dark);
NSColor::Ptr dynamicHighlight(NSColor::Ptr color, CGFloat percent);
// Desaturated by `dark` percent under dark appearances, by `light` percent under the others.
NSColor::Ptr dynamicDesaturated(NSColor::Ptr color, CGFloat light, CGFloat dark);
NSColor::Ptr dynamicDesaturated(NSColor::Ptr color, CGFloat percent);

}  // namespace qo
