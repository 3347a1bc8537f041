#pragma once
// The window of one issue report. In the modes none and app-modal it closes itself when the report ends; as a
// sheet it only tells its presenter, which ends the sheet.
#include "OndrixApp/UReportWindowPresentationMode.h"

#include "AppKitQt/NSWindow.h"
#include "vynTypes/EventHandler.h"

#include <memory>

namespace ondrix {

class ReportModel;
class ReportViewController;

class ReportWindow : public NSWindow, public NSWindowDelegate {
public:
    // Titled, closable and resizable, 500 × 320, with the report's controller as content.
    static std::shared_ptr<ReportWindow> make(std::shared_ptr<ReportModel> model,
                                              UReportWindowPresentationMode presentationMode);

    // Without a controller, in the mode none, not finished. Escape ends the report unsent, as Cancel does.
    ReportWindow(const CGRect& contentRect, unsigned styleMask, BackingStoreType backing, bool defer);
    ~ReportWindow() override;

    const std::shared_ptr<ReportViewController>& viewController() const { return viewController_; }
    void setViewController(std::shared_ptr<ReportViewController> controller) { viewController_ = std::move(controller); }
    UReportWindowPresentationMode mode() const { return mode_; }
    void setMode(UReportWindowPresentationMode mode) { mode_ = mode; }
    // Fired once the report ends, with whether it was sent.
    qo::EventHandler<bool>& onClose();
    bool isFinished() const { return isFinished_; }
    void setFinished(bool finished) { isFinished_ = finished; }

    // Heard only while the window is its own delegate.
    void windowWillClose(NSWindow& window) override;

private:
    std::shared_ptr<ReportViewController> viewController_;
    UReportWindowPresentationMode mode_ = UReportWindowPresentationMode::none;
    std::unique_ptr<qo::EventHandler<bool>> onClose_;
    bool isFinished_ = false;
};

}  // namespace ondrix
