#pragma once
// The three pane buttons of a document's status bar, left to right: let the XML pane fill the window, put
// the divider back in the middle, let the files pane fill the window.
#include "OndrixApp/Document/DocumentViewID.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Button.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "vynTypes/CompletionHandler.h"
#include "vynTypes/EventHandler.h"

namespace ondrix {

class DocumentStatusBarWindowLayoutView : public qo::View {
public:
    using View::View;

    qo::CompletionHandler onReset;
    // Fired with the pane to collapse or expand.
    qo::EventHandler<DocumentViewID> onReveal;

    // Each made on first use, then kept.
    qo::StackView& stackView();
    qo::Button& revealTopViewButton();
    qo::Button& resetButton();
    qo::Button& revealBottomViewButton();

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;

private:
    qo::HeldView<qo::StackView> stackView_;
    qo::HeldView<qo::Button> revealTopViewButton_;
    qo::HeldView<qo::Button> resetButton_;
    qo::HeldView<qo::Button> revealBottomViewButton_;
};

}  // namespace ondrix
