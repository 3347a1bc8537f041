#pragma once
// The colours of a document's status bar, each made on first use.
#include "vynFoundationExtensions/PlatformColor.h"
#include "vynUI/DynamicColor.h"

namespace ondrix::statusbar {

// The pane buttons, and the privacy button while both switches are on.
inline const qo::DynamicColor& iconTint()
{
    static const qo::DynamicColor color(qo::PlatformColor::rgb787878(), qo::PlatformColor::rgbC1C1C1());
    return color;
}

// The error button's text; its background, hover background and borders are this red with less alpha.
inline NSColor::Ptr errorRed() { return qo::PlatformColor::rgbE85555(); }

}  // namespace ondrix::statusbar
