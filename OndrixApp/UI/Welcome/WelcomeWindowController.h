#pragma once
// The welcome window: 800 × 472 of content that cannot be resized, miniaturised or zoomed, without a title and
// with only the close button, placed a little above the middle of its screen. Closing it fires onClose, through
// which the application lets the controller go; the next welcome window is a new controller.
#include "OndrixAppUI/Welcome/WelcomeViewController.h"

#include "vynTypes/CompletionHandler.h"

#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSWindow.h"

#include <memory>

namespace ondrix {

class WelcomeWindowController : public NSWindowController, public NSWindowDelegate {
public:
    // Builds, sizes and places the window and its content; shows nothing.
    WelcomeWindowController();
    // A window made elsewhere would miss the welcome window's style and placement.
    explicit WelcomeWindowController(std::shared_ptr<NSWindow> window) = delete;
    ~WelcomeWindowController() override;

    // Fired when the window is about to close.
    qo::CompletionHandler onClose;

    // Made on first use: the construction makes it.
    WelcomeViewController& viewController();
    CGSize windowContentSize() const { return windowContentSize_; }
    const std::shared_ptr<NSWindow>& contentWindow() const { return window(); }

    void windowWillClose(NSWindow& window) override;

private:
    // Places the window on its screen: centred across, and up from the middle by 1.3 of the free height.
    void placeOnScreen();

    std::shared_ptr<WelcomeViewController> viewController_;
    CGSize windowContentSize_;
};

}  // namespace ondrix
