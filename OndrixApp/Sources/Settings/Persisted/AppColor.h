#pragma once
// The application's named colours, each made on first use.
#include "vynUI/DynamicColor.h"

#include "AppKit/NSColor.h"

#include <memory>

namespace ondrix {

class AppColor {
public:
    AppColor() = delete;

    static const std::shared_ptr<NSColor>& background();
    static const qo::DynamicColor& tabBarBackground();
    static const std::shared_ptr<NSColor>& text();
    // Resolved against the appearance it is drawn in.
    static const std::shared_ptr<NSColor>& separator();
    static const qo::DynamicColor& contentBackground();
    static const qo::DynamicColor& accent();
};

// The names the document and welcome windows give two of them: the same colours, made once.
inline const std::shared_ptr<NSColor>& appSeparator() { return AppColor::separator(); }
inline const qo::DynamicColor& appBackground() { return AppColor::contentBackground(); }

}  // namespace ondrix
