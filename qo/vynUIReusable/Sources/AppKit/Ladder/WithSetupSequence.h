#pragma once
// The roots of the view ladders over a platform view class. `WithSetup` runs `setup()` once, right after
// `make` constructed the view; `WithSetupSequence` makes that the four set-up hooks, in order. Outside release
// builds, a ladder view that did not come from `make` stops the process when it is added to a superview.

#include "vynUIReusable/AppKit/Ladder/Make.h"
#include "vynUIReusable/AppKit/Ladder/SetupHooks.h"

class NSView;

namespace qo {

namespace ladder_detail {

void requireMade(const NSView& view, bool isSetUp);

}  // namespace ladder_detail

template <class Base>
class WithSetup : public Base {
public:
    using Base::Base;

    // Whether `make` has run the set-up.
    bool isSetUp() const { return isSetUp_; }

protected:
    // Run once by `make`; empty here, for subclasses. Overrides run their superclass's form.
    virtual void setup() {}

    void viewDidMoveToSuperview() override
    {
        Base::viewDidMoveToSuperview();
        ladder_detail::requireMade(*this, isSetUp_);
    }

private:
    friend struct ladder_detail::Setup;
    using SetupRoot = WithSetup;

    bool isSetUp_ = false;
};

template <class Base>
class WithSetupSequence : public WithSetupHooks<WithSetup<Base>> {
public:
    using WithSetupHooks<WithSetup<Base>>::WithSetupHooks;

protected:
    // The four hooks in order.
    void setup() override { this->sendSetupHooks(); }
};

}  // namespace qo
