#pragma once
// The root of the view ladder: a view built in code whose set-up hooks run once, in order, right after it
// is made by `make`.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Make.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SetupHooks.h"

#include "AppKitQt/NSView.h"

namespace qo {

class C0View : public WithSetupHooks<NSView> {
public:
    explicit C0View(const CGRect& frame = CGRect()) : WithSetupHooks(frame) {}

    // Whether `make` has run the set-up sequence.
    bool isSetUp() const { return isSetUp_; }

protected:
    // Run once by `make`: the four hooks in order. Overrides run their superclass's form.
    virtual void setup() { sendSetupHooks(); }

    // Outside release builds, a view that did not come from `make` stops the process here.
    void viewDidMoveToSuperview() override;

private:
    friend struct ladder_detail::Setup;
    using SetupRoot = C0View;

    bool isSetUp_ = false;
};

}  // namespace qo
