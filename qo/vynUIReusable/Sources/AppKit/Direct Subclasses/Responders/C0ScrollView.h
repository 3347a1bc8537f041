#pragma once
// The root of the scroll-view ladder: a scroll view built in code whose set-up hooks run once, in order,
// right after it is made by `make`.

#include "vynUIReusable/AppKit/Ladder/WithSetupSequence.h"

#include "AppKitQt/NSScrollView.h"

namespace qo {

class C0ScrollView : public WithSetupSequence<NSScrollView> {
public:
    explicit C0ScrollView(const CGRect& frame = CGRect()) : WithSetupSequence(frame) {}
};

}  // namespace qo
