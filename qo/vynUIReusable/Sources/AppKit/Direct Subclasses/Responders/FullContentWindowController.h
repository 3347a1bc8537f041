#pragma once
// The controller of a `FullContentWindow`: its content view holds a title-bar container, as high as the
// title bar and from the standard buttons' right edge to the trailing edge, and a content container that
// fills the rest below it. In full screen the accessory hides and the title-bar container starts at the
// leading edge. Made with `make`.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/FullContentWindow.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/WindowController.h"

#include <memory>
#include <optional>

namespace qo {

class FullContentWindowController : public WindowController, public NSWindowDelegate {
public:
    FullContentWindowController(const CGRect& contentRect, CGFloat titleBarHeight,
                                std::optional<CGFloat> titleBarLeadingOffset = std::nullopt);
    ~FullContentWindowController() override;

    const std::shared_ptr<FullContentWindow>& fullContentWindow() const { return fullContentWindow_; }
    const std::shared_ptr<ViewController>& fullContentViewController() const { return fullContentViewController_; }
    // Made on first read, with Auto Layout.
    View& titleBarContentContainer();
    View& contentContainer();
    // The title-bar container's leading edge against the content view's.
    const std::shared_ptr<NSLayoutConstraint>& titleOffsetConstraint();

    // The child joins the content view controller, its view filling the container and resizing with it.
    void embedInTitleBar(const std::shared_ptr<NSViewController>& child);
    void embedContent(const std::shared_ptr<NSViewController>& child);

    void windowWillEnterFullScreen(NSWindow& window) override;
    void windowWillExitFullScreen(NSWindow& window) override;

protected:
    // The window controller's set-up, then the controller becomes the window's delegate and lays out the
    // two containers.
    void setup() override;

private:
    // A container held here until the content view takes it.
    struct Container {
        View& get();
        std::unique_ptr<View> held;
        NSWeakReference<View> watched;
    };

    FullContentWindowController(std::shared_ptr<FullContentWindow> window,
                                std::shared_ptr<ViewController> viewController);
    void layoutContainers();

    std::shared_ptr<FullContentWindow> fullContentWindow_;
    std::shared_ptr<ViewController> fullContentViewController_;
    Container titleBarContentContainer_;
    Container contentContainer_;
    std::shared_ptr<NSLayoutConstraint> titleOffsetConstraint_;
};

}  // namespace qo
