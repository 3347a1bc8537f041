#pragma once
// The window of the acknowledgments, titled with the selected component's name. Closing it fires onClose,
// through which its opener lets it go.
#include "OndrixAppUI/Acknowledgments/AcknowledgmentsViewController.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/WindowController.h"

#include "vynTypes/CompletionHandler.h"

#include <memory>
#include <optional>

namespace ondrix {

class AcknowledgmentsWindowController : public qo::WindowController, public NSWindowDelegate {
public:
    // Made through qo::make.
    AcknowledgmentsWindowController();
    ~AcknowledgmentsWindowController() override;

    qo::CompletionHandler onClose;
    AcknowledgmentsViewController& viewController() const { return *viewController_; }

    // The acknowledgments title, followed by ": " and the item's id when there is one.
    void updateTitle(const std::optional<AcknowledgmentItem>& item);

    void windowWillClose(NSWindow& window) override;

protected:
    // The window set up with its content; then titled after the selection, and its delegate.
    void setup() override;

private:
    AcknowledgmentsWindowController(std::shared_ptr<AcknowledgmentsViewController> viewController);

    std::shared_ptr<AcknowledgmentsViewController> viewController_;
};

}  // namespace ondrix
