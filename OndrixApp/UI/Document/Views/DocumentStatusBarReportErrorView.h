#pragma once
// The error button of a document's status bar: a red tinted box with the error icon and the number of
// problems, lighter while the pointer is over it. A press on the icon or the text reports.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Button.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TrackableView.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "vynTypes/CompletionHandler.h"

namespace ondrix {

class DocumentStatusBarReportErrorView : public qo::TrackableView {
public:
    using TrackableView::TrackableView;

    qo::CompletionHandler onReport;

    // Each made on first use, then kept.
    qo::View& borderLeft();
    qo::View& borderRight();
    qo::StackView& mainStackView();
    qo::Button& errorImageButton();
    qo::Button& errorButton();

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;

private:
    qo::HeldView<qo::View> borderLeft_;
    qo::HeldView<qo::View> borderRight_;
    qo::HeldView<qo::StackView> mainStackView_;
    qo::HeldView<qo::Button> errorImageButton_;
    qo::HeldView<qo::Button> errorButton_;
};

}  // namespace ondrix
