/*
 * Puts the feedback form into a window of its own and connects the two. When the form reports
 * completion the window is closed, and the closing comes back through the window delegate, which
 * fires onClose. Closing by the title bar button takes the same last step, so owners need to
 * listen in one place only.
 */
#include "OndrixAppUI/Feedback/FeedbackWindowController.h"

#include "OndrixAppUI/Common/Controls.h"

#include "OndrixApp/AppLog.h"
#include "OndrixApp/L10n.h"

namespace ondrix {

FeedbackWindowController::FeedbackWindowController()
    : FeedbackWindowController(std::make_shared<FeedbackViewController>())
{
}

FeedbackWindowController::FeedbackWindowController(std::shared_ptr<FeedbackViewController> controller)
    : WindowController(controller, CGSize{530, 320}), viewController_(std::move(controller))
{
    appLog()->traceInit("init()");
    const auto& window = øwindow();
    window->setTitle(L10n::Welcome::Link::feedback());
    window->setCollectionBehavior(auxiliaryWindowBehavior);
    window->setLevel(NSWindow::Level::floating);
    window->setStyleMask(NSWindow::StyleMask::titled | NSWindow::StyleMask::closable |
                         NSWindow::StyleMask::resizable);
    window->setDelegate(this);
}

FeedbackWindowController::~FeedbackWindowController()
{
    // Clears the delegate only if it is still this object, so one set by other code is left in
    // place.
    if (øwindow()->delegate() == this) øwindow()->setDelegate(nullptr);
    appLog()->traceDeinit("deinit");
}

void FeedbackWindowController::setupHandlers()
{
    WindowController::setupHandlers();
    NSWeakReference<FeedbackWindowController> weakSelf(this);
    viewController_->onClose().set([weakSelf] {
        if (auto* controller = weakSelf.get()) controller->øwindow()->close();
    });
}

void FeedbackWindowController::windowWillClose(NSWindow&) { onClose_.fire(); }

}  // namespace ondrix
