#pragma once
// A controller that shows one selectable text label, 8 points in from its edges.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

namespace ondrix {

class MessageViewController : public qo::ViewController {
public:
    MessageViewController() = default;

    // Made on first use; its text is the message.
    qo::Label& infoLabel();

protected:
    void setupUI() override;
    void setupLayout() override;

private:
    qo::HeldView<qo::Label> infoLabel_;
};

}  // namespace ondrix
