#pragma once
// The look the application's tab strips share: tabs 60 to 240 points wide, an arrow at each end while the
// tabs overflow, and the strip's separator and background colours.
#include "CoreGraphics/CGGeometry.h"

namespace qo {
class TabBarViewBase;
}

namespace ondrix {

struct TabStripStyle {
    static constexpr CGFloat minimumTabWidth = 60;
    static constexpr CGFloat maximumTabWidth = 240;

    // After the strip's own set-up.
    static void apply(qo::TabBarViewBase& bar);
};

}  // namespace ondrix
