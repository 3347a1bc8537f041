#pragma once
// One row of the acknowledgments list: the component's name over a hairline, on a background that darkens
// (lightens in a dark appearance) while the pointer is over it.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TrackableView.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include <string>

namespace ondrix {

class AcknowledgmentsListItemView : public qo::TrackableView {
public:
    explicit AcknowledgmentsListItemView(std::string title);

    const std::string& title() const { return title_; }
    // Each made on first use, then kept.
    qo::Label& titleLabel();
    qo::View& spacerView();

protected:
    void setupUI() override;
    void setupLayout() override;

private:
    std::string title_;
    qo::HeldView<qo::Label> titleLabel_;
    qo::HeldView<qo::View> spacerView_;
};

}  // namespace ondrix
