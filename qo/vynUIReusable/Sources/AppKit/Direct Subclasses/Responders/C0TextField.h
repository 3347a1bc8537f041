#pragma once
// The base of the library's text fields: made by `make`, which runs `setup()`, empty here.

#include "vynUIReusable/AppKit/Ladder/WithSetupSequence.h"

#include "AppKitQt/NSTextField.h"

namespace qo {

class C0TextField : public WithSetup<NSTextField> {
public:
    using WithSetup::WithSetup;
};

}  // namespace qo
