#pragma once
// The root of the view ladder: a view built in code whose set-up hooks run once, in order, right after it
// is made by `make`.

#include "vynUIReusable/AppKit/Ladder/WithSetupSequence.h"

#include "AppKitQt/NSView.h"

namespace qo {

class C0View : public WithSetupSequence<NSView> {
public:
    explicit C0View(const CGRect& frame = CGRect()) : WithSetupSequence(frame) {}
};

}  // namespace qo
