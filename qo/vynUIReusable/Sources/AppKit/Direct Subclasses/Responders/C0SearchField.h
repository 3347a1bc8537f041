#pragma once
// The base of the library's search fields: made by `make`, which runs `setup()`, empty here.

#include "vynUIReusable/AppKit/Ladder/WithSetupSequence.h"

#include "AppKitQt/NSTextField.h"

namespace qo {

class C0SearchField : public WithSetup<NSSearchField> {
public:
    using WithSetup::WithSetup;
};

}  // namespace qo
