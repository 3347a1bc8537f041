#include "OndrixAppUI/Report/ReportWindow.h"

#include "OndrixAppUI/Report/ReportViewController.h"

#include "OndrixAppUI/Common/Controls.h"

#include "OndrixApp/AppLog.h"
#include "OndrixApp/L10n.h"

#include "vynUIExtensions/AppKit/Windows/NSWindow+Helpers.h"

namespace ondrix {

namespace {

constexpr unsigned reportStyle =
    NSWindow::StyleMask::titled | NSWindow::StyleMask::closable | NSWindow::StyleMask::resizable;

}  // namespace

std::shared_ptr<ReportWindow> ReportWindow::make(std::shared_ptr<ReportModel> model,
                                                 UReportWindowPresentationMode presentationMode)
{
    auto window = qo::makeWindow<ReportWindow>(CGRect(0, 0, 500, 320), reportStyle);
    auto controller = std::make_shared<ReportViewController>(std::move(model));
    window->viewController_ = controller;
    window->mode_ = presentationMode;
    window->setContentViewController(controller);
    window->setCollectionBehavior(auxiliaryWindowBehavior);
    window->setTitle(L10n::Report::Window::title());
    controller->onClose().set(std::nullopt, [weakWindow = std::weak_ptr<ReportWindow>(window)](const bool& isSent) {
        auto window = weakWindow.lock();
        if (!window) return;
        window->isFinished_ = isSent;
        if (window->mode_ == UReportWindowPresentationMode::windowSheet) window->onClose().fire(isSent);
        else window->performClose();
    });
    if (presentationMode != UReportWindowPresentationMode::windowSheet) window->setDelegate(window.get());
    return window;
}

ReportWindow::ReportWindow(const CGRect& contentRect, unsigned styleMask, BackingStoreType backing, bool defer)
    : NSWindow(contentRect, styleMask, backing, defer)
{
    // Escape cancels, as the Cancel button does.
    implementAction("cancelOperation:", [this](NSObject*) {
        if (viewController_) viewController_->onClose().fire(false);
    });
}

ReportWindow::~ReportWindow() { appLog()->traceDeinit("deinit"); }

qo::EventHandler<bool>& ReportWindow::onClose()
{
    if (!onClose_) onClose_ = std::make_unique<qo::EventHandler<bool>>();
    return *onClose_;
}

void ReportWindow::windowWillClose(NSWindow&) { onClose().fire(isFinished_); }

}  // namespace ondrix
