#pragma once
// The foot row of the welcome window's recent documents: "Open Xib or Storyboard file ..." under a
// hairline, on a background that darkens (lightens in a dark appearance) while the pointer is over it. A
// click puts the normal background back, then tells the owner.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TrackableView.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include <functional>
#include <memory>

namespace ondrix {

class WelcomeRecentDocumentsOpenOtherView : public qo::TrackableView {
public:
    explicit WelcomeRecentDocumentsOpenOtherView(unsigned trackingOptions);

    std::function<void()> onOpenDocument;

    // Each made on first use, then kept.
    qo::View& spacer();
    qo::Label& label();
    const std::shared_ptr<NSColor>& defaultBackgroundColor() const { return defaultBackgroundColor_; }

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;

private:
    qo::HeldView<qo::View> spacer_;
    qo::HeldView<qo::Label> label_;
    std::shared_ptr<NSColor> defaultBackgroundColor_;
};

}  // namespace ondrix
