#pragma once
// The small floating window of the feedback form; it closes once the feedback was sent.
#include "OndrixAppUI/Feedback/FeedbackViewController.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/WindowController.h"

#include "vynTypes/CompletionHandler.h"

namespace ondrix {

class FeedbackWindowController : public qo::WindowController, public NSWindowDelegate {
public:
    // Made through qo::make; 530 × 320, titled, closable and resizable, at the floating level.
    FeedbackWindowController();
    ~FeedbackWindowController() override;

    const std::shared_ptr<FeedbackViewController>& viewController() const { return viewController_; }
    // Fired when the window closes.
    qo::CompletionHandler& onClose() { return onClose_; }

    void windowWillClose(NSWindow& window) override;

protected:
    void setupHandlers() override;

private:
    FeedbackWindowController(std::shared_ptr<FeedbackViewController> controller);

    qo::CompletionHandler onClose_;
    std::shared_ptr<FeedbackViewController> viewController_;
};

}  // namespace ondrix
