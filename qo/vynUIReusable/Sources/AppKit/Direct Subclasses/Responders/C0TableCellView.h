#pragma once
// The base of the library's table cell views: made by `make`, which runs the four set-up hooks.

#include "vynUIReusable/AppKit/Ladder/WithSetupSequence.h"

#include "AppKitQt/NSTableCellView.h"

namespace qo {

class C0TableCellView : public WithSetupSequence<NSTableCellView> {
public:
    using WithSetupSequence::WithSetupSequence;
};

}  // namespace qo
