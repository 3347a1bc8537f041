#pragma once
// A window controller with a typed content view controller, installed before the hooks run: the hooks find
// the content controller loaded, set up and sized to the window's content rectangle.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0WindowController.h"

#include "AppKitQt/NSView.h"

namespace qo {

template <class W, class VC>
class C1WindowController : public C0WindowController<W> {
public:
    using ViewControllerType = VC;

    C1WindowController(std::shared_ptr<W> øwindow, std::shared_ptr<VC> viewController)
        : C0WindowController<W>(std::move(øwindow)), øviewController_(std::move(viewController))
    {
    }

    const std::shared_ptr<VC>& øviewController() const { return øviewController_; }

protected:
    // Sizing the content controller's view loads it, which runs the controller's set-up.
    virtual void installContentViewController()
    {
        const auto& window = this->øwindow();
        CGRect content = window->contentRectForFrameRect(window->frame());
        øviewController_->view()->setFrameSize(content.size);
        this->setContentViewController(øviewController_);
    }
    void setup() override
    {
        installContentViewController();
        C0WindowController<W>::setup();
    }

private:
    std::shared_ptr<VC> øviewController_;
};

}  // namespace qo
