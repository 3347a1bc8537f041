#pragma once
// The base of the library's outline views: made by `make`, which runs `setup()`, empty here.

#include "vynUIReusable/AppKit/Ladder/WithSetupSequence.h"

#include "AppKitQt/NSOutlineView.h"

namespace qo {

class C0OutlineView : public WithSetup<NSOutlineView> {
public:
    using WithSetup::WithSetup;
};

}  // namespace qo
