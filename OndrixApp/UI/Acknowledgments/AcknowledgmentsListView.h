#pragma once
// The acknowledgments list: a column of rows that takes the keyboard, Up and Down moving to the row above or
// below the one selected.
#include "vynUIReusable/AppKit/Composites/Views/ScrollableStackView.h"

#include <functional>

namespace ondrix {

class AcknowledgmentsListView : public qo::ScrollableStackView {
public:
    AcknowledgmentsListView();

    // Called with -1 for Up and 1 for Down.
    std::function<void(long step)> onMove;

    bool acceptsFirstResponder() const override { return true; }
    void keyDown(const NSEvent& event) override;
};

}  // namespace ondrix
