#pragma once
// The overlay over a document window while its document is processed. It shows one face: a spinner with
// "Loading...", the failure's text with "Report...", or the notice for watchOS documents. It follows its
// model's presentation events by itself: it appears, opaque, when processing starts, and fades out and leaves
// its container when a result comes; a failure or an unsupported runtime keeps it in place. The notice's face is
// made only when shown or asked for. A hide asked for
// within `showDuration` of the show waits until then. Main thread only.
//
// The overlay adds itself to its container and removes itself; its owner holds it in a qo::StandaloneViewHolder.
#include "OndrixApp/Document/DocumentProcessingModel.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Button.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "vynFoundationObservables/DisposeBag.h"
#include "vynTypes/CompletionHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace ondrix {

class DocumentLoadingView : public qo::View {
public:
    static constexpr double showDuration = 0.15;
    static constexpr double hideDuration = 0.3;

    // The notice for documents made for watchOS.
    static const std::string& compatibilityText();

    explicit DocumentLoadingView(std::shared_ptr<DocumentProcessingModel> model);

    // Each made on first use, then kept.
    qo::ImageView& errorImage();
    qo::Label& errorLabel();
    qo::StackView& errorLabelStackView();
    qo::Button& errorButton();
    qo::StackView& errorStackView();
    qo::StackView& compatibilityLabelStackView();
    qo::StackView& compatibilityStackView();
    qo::Label& compatibilityLabel();
    qo::ImageView& compatibilityImage();
    qo::StackView& loadingStackView();
    qo::ProgressIndicator& progressView();
    qo::Label& loadingLabel();
    qo::StackView& stackView();

    bool isShowAnimationCompleted() const { return isShowAnimationCompleted_; }
    bool isHidePending() const { return isHidePending_; }
    const std::shared_ptr<DocumentProcessingModel>& model() const { return model_; }

    // The view the overlay covers; held weakly.
    NSView* container() const { return container_.get(); }
    void setContainer(NSView* container) { container_ = container; }

    // Fired at each press of "Report...".
    qo::CompletionHandler onReport;

    // Joins the container, pinned to its edges, opaque at once; nothing without a container.
    void show();
    // Fades out and leaves the container; within `showDuration` of the show, only notes the hide for then.
    void hide();

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;
    void setupDefaults() override;

private:
    void apply(const DocumentProcessingModel::PresentationEvent& event);
    void showLoadingFace();
    void showFailureFace(const std::string& description);
    void showCompatibilityFace();
    std::vector<NSView*> madeCompatibilityFace() const;
    void layoutFace();

    qo::HeldView<qo::ImageView> errorImage_;
    qo::HeldView<qo::Label> errorLabel_;
    qo::HeldView<qo::StackView> errorLabelStackView_;
    qo::HeldView<qo::Button> errorButton_;
    qo::HeldView<qo::StackView> errorStackView_;
    qo::HeldView<qo::StackView> compatibilityLabelStackView_;
    qo::HeldView<qo::StackView> compatibilityStackView_;
    qo::HeldView<qo::Label> compatibilityLabel_;
    qo::HeldView<qo::ImageView> compatibilityImage_;
    qo::HeldView<qo::StackView> loadingStackView_;
    qo::HeldView<qo::ProgressIndicator> progressView_;
    qo::HeldView<qo::Label> loadingLabel_;
    qo::HeldView<qo::StackView> stackView_;

    bool isShowAnimationCompleted_ = false;
    bool isHidePending_ = false;
    // Counts the fades begun; a fade's end that a later fade overtook changes nothing.
    unsigned fadeRun_ = 0;
    qo::DisposeBag bag_;
    std::shared_ptr<DocumentProcessingModel> model_;
    NSWeakReference<NSView> container_;
};

}  // namespace ondrix
