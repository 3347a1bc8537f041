#pragma once
// A stack view inside a scroll view that fills this view; it scrolls along the stack's orientation only,
// the stack as wide (a column) or as tall (a row) as the clip view. 100 × 100 at first.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ScrollView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

namespace qo {

class ScrollableStackView : public View {
public:
    explicit ScrollableStackView(NSUserInterfaceLayoutOrientation orientation);

    // Made on first use.
    StackView& stackView();
    ScrollView& scrollView();

protected:
    // The view's set-up, then the stack takes the orientation and is embedded.
    void setup() override;
    // Puts the stack into the scroll view and the scroll view into this view.
    virtual void embedStackView();

private:
    NSUserInterfaceLayoutOrientation orientation_;
    HeldView<StackView> stackView_;
    HeldView<ScrollView> scrollView_;
};

}  // namespace qo
