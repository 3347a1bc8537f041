#pragma once
// The window controller every window of the system derives from. Its set-up centres the window on its
// screen and, outside release builds, moves it to the next screen; it never shows the window.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1WindowController.h"

namespace qo {

class WindowController : public C1WindowController<NSWindow, NSViewController> {
public:
    using C1WindowController::C1WindowController;
    // A titled, closable, miniaturizable and resizable window of that content size at the origin.
    WindowController(std::shared_ptr<NSViewController> øviewController, CGSize windowSize);

protected:
    void setup() override;
};

}  // namespace qo
