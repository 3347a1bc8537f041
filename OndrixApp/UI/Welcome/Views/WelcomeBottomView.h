#pragma once
// The welcome window's resource links: a group title over two rows of a dot and a borderless link, the
// release notes first, then feedback. The view only reports a click; its owner decides what the link does.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "vynTypes/CompletionHandler.h"

#include "AppKitQt/NSGridView.h"

#include <string>
#include <vector>

namespace ondrix {

class WelcomeBottomView : public qo::View {
public:
    explicit WelcomeBottomView(const CGRect& frame = CGRect()) : View(frame) {}

    qo::CompletionHandler onFeedback;
    qo::CompletionHandler onReleaseNotes;

    // Made on first use.
    qo::Label& headerLabel();
    NSGridView& gridView();
    qo::StackView& stackView();

    // The dot and the link of one row, for the caller to own; a click on the link fires the view's handler,
    // and does nothing once the view is gone.
    std::vector<NSView*> makeLinkRow(const std::string& title, qo::CompletionHandler WelcomeBottomView::*handler);

protected:
    void setupUI() override;
    void setupLayout() override;

private:
    qo::HeldView<qo::Label> headerLabel_;
    qo::HeldView<NSGridView> gridView_;
    qo::HeldView<qo::StackView> stackView_;
};

}  // namespace ondrix
