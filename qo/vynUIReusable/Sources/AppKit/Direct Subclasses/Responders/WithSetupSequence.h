#pragma once
// The root of a view ladder over a platform view class: its set-up hooks run once, in order, right after
// `make` constructed the view. Outside release builds, a ladder view that did not come from `make` stops the
// process when it is added to a superview.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Make.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SetupHooks.h"

class NSView;

namespace qo {

namespace ladder_detail {

void requireMade(const NSView& view, bool isSetUp);

}  // namespace ladder_detail

template <class Base>
class WithSetupSequence : public WithSetupHooks<Base> {
public:
    using WithSetupHooks<Base>::WithSetupHooks;

    // Whether `make` has run the set-up sequence.
    bool isSetUp() const { return isSetUp_; }

protected:
    // Run once by `make`: the four hooks in order. Overrides run their superclass's form.
    virtual void setup() { this->sendSetupHooks(); }

    void viewDidMoveToSuperview() override
    {
        Base::viewDidMoveToSuperview();
        ladder_detail::requireMade(*this, isSetUp_);
    }

private:
    friend struct ladder_detail::Setup;
    using SetupRoot = WithSetupSequence;

    bool isSetUp_ = false;
};

}  // namespace qo
