#pragma once
// The strip along the bottom of a document window: the pane buttons on the left; on the right the error
// button, shown while the document has problems, and the privacy button, tinted blue while either privacy
// switch is off. The user's commands go to the owner through `eventHandler`; only the privacy button acts
// by itself, opening the privacy page of the preferences. Main thread only.
#include "OndrixApp/Document/DocumentProcessingModel.h"
#include "OndrixApp/Document/DocumentViewID.h"
#include "OndrixApp/Settings/Persisted/AnalyticsSettings.h"
#include "OndrixAppUI/Document/Views/DocumentStatusBarReportErrorView.h"
#include "OndrixAppUI/Document/Views/DocumentStatusBarWindowLayoutView.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Button.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "vynFoundationObservables/DisposeBag.h"

#include <functional>
#include <memory>

namespace ondrix {

class DocumentStatusBarView : public qo::View {
public:
    class Event {
    public:
        enum class Kind { toggle, reset, showErrors };

        static Event toggle(DocumentViewID view) { return {Kind::toggle, view}; }
        static Event reset() { return {Kind::reset, DocumentViewID::xib}; }
        static Event showErrors() { return {Kind::showErrors, DocumentViewID::xib}; }

        Kind kind() const { return kind_; }
        // Meaningful for toggle.
        DocumentViewID view() const { return view_; }
        bool operator==(const Event&) const = default;

    private:
        Event(Kind kind, DocumentViewID view) : kind_(kind), view_(view) {}

        Kind kind_;
        DocumentViewID view_;
    };

    explicit DocumentStatusBarView(std::shared_ptr<DocumentProcessingModel> model);

    // The owner's command handler.
    std::function<void(const Event&)> eventHandler;

    // Each made on first use, then kept.
    qo::View& topSeparatorLineView();
    DocumentStatusBarWindowLayoutView& windowLayoutView();
    qo::StackView& statusStackView();
    DocumentStatusBarReportErrorView& errorReportView();
    qo::Button& cloudStatusButton();
    AnalyticsSettings& feedbackSettings();
    const std::shared_ptr<DocumentProcessingModel>& model() const { return model_; }

    // Grey while both privacy switches are on, the accent blue otherwise.
    void updateCloudStatus();

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;
    void setupDefaults() override;

private:
    void send(const Event& event) const;
    void showErrorCount();

    qo::HeldView<qo::View> topSeparatorLineView_;
    qo::HeldView<DocumentStatusBarWindowLayoutView> windowLayoutView_;
    qo::HeldView<qo::StackView> statusStackView_;
    qo::HeldView<DocumentStatusBarReportErrorView> errorReportView_;
    qo::HeldView<qo::Button> cloudStatusButton_;
    std::unique_ptr<AnalyticsSettings> feedbackSettings_;
    std::shared_ptr<DocumentProcessingModel> model_;
    qo::DisposeBag bag_;
};

}  // namespace ondrix
