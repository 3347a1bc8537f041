#pragma once
// The content of one document tab: a file icon, which gives way to a close button while the pointer is over the
// tab, beside the title on one line, cut at the tail. A selected tab sets its title in a semibold 10-point
// system font, the others in a regular 10.5-point one.
#include "OndrixAppUI/Preview/TabCell.h"

#include "vynUIReusable/AppKit/Custom/TabBar/CTabBarItemCloseButtonView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0TrackingView.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "vynTypes/CompletionHandler.h"

namespace ondrix {

class DocumentTabBarTabView : public TitledTabView {
public:
    static constexpr CGSize iconSize{16, 16};

    DocumentTabBarTabView() = default;

    // Fired by a click on the close button.
    qo::CompletionHandler onClose;

    // Each made on first use, then kept.
    qo::C0TrackingView& trackingView();
    qo::C0StackView& stackView();
    qo::CTabBarTabViewDefaultCloseView& iconAndCloseButtonView();

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;
    void setupDefaults() override;

private:
    qo::HeldView<qo::C0TrackingView> trackingView_;
    qo::HeldView<qo::C0StackView> stackView_;
    qo::HeldView<qo::CTabBarTabViewDefaultCloseView> iconAndCloseButtonView_;
};

}  // namespace ondrix
