#pragma once
// Ready-made values.

#include "CoreGraphics/CGGeometry.h"

namespace qo {

struct QORFactory {
    struct Size {
        // 640 × 480.
        static const CGSize& standard();
    };
};

} // namespace qo
