#pragma once
// The base of the library's table views: made by `make`, which runs `setup()`, empty here.

#include "vynUIReusable/AppKit/Ladder/WithSetupSequence.h"

#include "AppKitQt/NSTableView.h"

namespace qo {

class C0TableView : public WithSetup<NSTableView> {
public:
    using WithSetup::WithSetup;
};

}  // namespace qo
