#pragma once
// The message of the XML preview's info button: 236 points wide, its text wrapping instead of widening it.
#include "OndrixAppUI/Preview/MessageViewController.h"

namespace ondrix {

class HighlightInfoViewController : public MessageViewController {
public:
    HighlightInfoViewController() = default;

protected:
    void setupUI() override;
    void setupLayout() override;
};

}  // namespace ondrix
