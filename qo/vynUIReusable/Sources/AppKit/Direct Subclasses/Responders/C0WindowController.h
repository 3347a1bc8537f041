#pragma once
// The root of the window-controller ladder: a controller of a typed window whose set-up hooks run once,
// right after `make` constructed it.

#include "vynUIReusable/AppKit/Ladder/Make.h"
#include "vynUIReusable/AppKit/Ladder/SetupHooks.h"

#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSWindow.h"

#include <memory>

namespace qo {

template <class W>
class C0WindowController : public WithSetupHooks<NSWindowController> {
public:
    using WindowType = W;

    explicit C0WindowController(std::shared_ptr<W> øwindow)
        : WithSetupHooks<NSWindowController>(øwindow), øwindow_(std::move(øwindow))
    {
    }

    const std::shared_ptr<W>& øwindow() const { return øwindow_; }
    const std::shared_ptr<W>& typedWindow() const { return øwindow_; }

    bool isSetUp() const { return isSetUp_; }

protected:
    // Run once by `make`: the four hooks in order.
    virtual void setup() { this->sendSetupHooks(); }

private:
    friend struct ladder_detail::Setup;
    using SetupRoot = C0WindowController;

    std::shared_ptr<W> øwindow_;
    bool isSetUp_ = false;
};

}  // namespace qo
