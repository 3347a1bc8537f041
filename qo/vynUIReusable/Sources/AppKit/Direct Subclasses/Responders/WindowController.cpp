/*
 * Builds a standard window around a view controller and places it at the end of set-up, after the
 * inherited steps have run.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/WindowController.h"

#include "vynTypes/BuildInfo.h"
#include "vynUIExtensions/AppKit/Windows/NSWindow+Helpers.h"

namespace qo {

namespace {

constexpr unsigned standardStyle = NSWindow::StyleMask::titled | NSWindow::StyleMask::closable |
                                   NSWindow::StyleMask::miniaturizable | NSWindow::StyleMask::resizable;

}  // namespace

WindowController::WindowController(std::shared_ptr<NSViewController> øviewController, CGSize windowSize)
    : C1WindowController(makeWindow(CGRect(CGPoint(), windowSize), standardStyle), std::move(øviewController))
{
}

void WindowController::setup()
{
    C1WindowController::setup();
    const auto& window = øwindow();
    // A window lying off every screen has a null screen; centring is then skipped, but the move
    // below is still tried.
    if (auto screen = window->screen()) centerWindow(*this, *screen);
    if (!BuildInfo::isRelease()) moveToNextScreen(*window);
}

}  // namespace qo
