#pragma once
// The library's scroller: made by `make`, which runs the four set-up hooks.

#include "vynUIReusable/AppKit/Ladder/WithSetupSequence.h"

#include "AppKitQt/NSScroller.h"

namespace qo {

class Scroller : public WithSetupSequence<NSScroller> {
public:
    using WithSetupSequence::WithSetupSequence;
};

}  // namespace qo
