/*
 * Makes the welcome window, fills it and puts it on the screen. The constructor goes in a fixed
 * order: window, content view sized to match, content controller, position, and the delegate last.
 * After that the controller waits for windowWillClose(), which tells the owner through onClose.
 */
#include "OndrixAppUI/Welcome/WelcomeWindowController.h"

#include "OndrixApp/AppLog.h"

#include "vynTypes/BuildInfo.h"
#include "vynUIExtensions/AppKit/Windows/NSWindow+Helpers.h"

#include <source_location>

namespace ondrix {

namespace {

constexpr CGSize contentSize{800, 472};

// The creation line comes before the window, and names the caller.
std::shared_ptr<NSWindow> makeWelcomeWindow(std::source_location where = std::source_location::current())
{
    appLog()->traceInit(where);
    return qo::makeWindow(qo::NSWindowStyle::welcome, CGRect(CGPoint(), contentSize));
}

}  // namespace

WelcomeWindowController::WelcomeWindowController()
    : NSWindowController(makeWelcomeWindow()), windowContentSize_(contentSize)
{
    NSWindow& window = *this->window();
    // Sized before it becomes the content, because AppKit resizes a window to the view of its new
    // content controller. This call also makes viewController_, which is null up to here and is
    // used directly below.
    viewController().view()->setFrameSize(window.contentRectForFrameRect(window.frame()).size);
    using Behavior = NSWindow::CollectionBehavior;
    window.setCollectionBehavior(Behavior::moveToActiveSpace | Behavior::fullScreenAuxiliary |
                                 Behavior::fullScreenDisallowsTiling);
    setContentViewController(viewController_);
    placeOnScreen();
    // Comes after placeOnScreen(), which would otherwise set the origin again.
    if (!qo::BuildInfo::isRelease()) qo::moveToNextScreen(window);
    window.setDelegate(this);
}

WelcomeWindowController::~WelcomeWindowController()
{
    if (window()->delegate() == this) window()->setDelegate(nullptr);
    appLog()->traceDeinit();
}

WelcomeViewController& WelcomeWindowController::viewController()
{
    if (!viewController_) viewController_ = std::make_shared<WelcomeViewController>();
    return *viewController_;
}

void WelcomeWindowController::placeOnScreen()
{
    auto screen = window()->screen();
    if (!screen) return;
    // From the global origin, not the visible frame's.
    const CGSize visible = screen->visibleFrame().size;
    // The origin is the window's lower left corner. With 1600 × 872 visible, x is (1600 - 800) / 2
    // = 400 and y is 1.3 × (872 - 472) / 2 = 260, where 200 would be the exact middle.
    window()->setFrameOrigin({(visible.width - windowContentSize_.width) * 0.5,
                              1.3 * (visible.height - windowContentSize_.height) * 0.5});
}

// The owner may let go of this controller inside fire(), so nothing that uses it can follow.
void WelcomeWindowController::windowWillClose(NSWindow&) { onClose.fire(); }

}  // namespace ondrix
