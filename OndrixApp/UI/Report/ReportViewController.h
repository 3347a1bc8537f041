#pragma once
// The content of the report window: the errors found in one document, the choice to attach the document, and
// the buttons that cancel or send the report through its model.
#include "vynUIReusable/AppKit/Composites/Views/ScrollableStackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Button.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/CheckBox.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "OndrixAppUI/Report/PrivacyLinkView.h"

#include "vynTypes/EventHandler.h"
#include "vynUIExtensions/Reporting/FailureReporting.h"

#include <memory>

namespace ondrix {

class AnalyticsModel;
class ReportModel;

class ReportViewController : public qo::ViewController, public qo::FailureReporting {
public:
    explicit ReportViewController(std::shared_ptr<ReportModel> model);
    ~ReportViewController() override;

    // Fired with whether the report was sent.
    qo::EventHandler<bool>& onClose() { return onClose_; }

    // Made on first use.
    virtual qo::Label& errorsLabel();
    virtual qo::StackView& stackView();
    virtual qo::Button& closeButton();
    virtual qo::StackView& attachmentsStackView();
    virtual qo::CheckBox& attachmentsCheckbox();
    virtual qo::Label& attachmentsInfoLabel();
    virtual qo::ScrollableStackView& tableView();
    virtual qo::ProgressIndicator& progressIndicator();
    virtual qo::Button& continueButton();
    virtual PrivacyLinkView& privacyLinkView();
    virtual const std::shared_ptr<AnalyticsModel>& analytics();

    const std::shared_ptr<ReportModel>& model() const { return model_; }

    // While busy the box and the send button are disabled and the spinner turns; cancel stays enabled.
    virtual void setBusy(bool busy);

    using FailureReporting::reportFailure;

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;
    void setupDefaults() override;
    void setupAppearance(qo::SystemAppearance appearance) override;
    void onViewDidAppear(bool isAnimated) override;

private:
    qo::EventHandler<bool> onClose_;
    qo::HeldView<qo::Label> errorsLabel_;
    qo::HeldView<qo::StackView> stackView_;
    qo::HeldView<qo::Button> closeButton_;
    qo::HeldView<qo::StackView> attachmentsStackView_;
    qo::HeldView<qo::CheckBox> attachmentsCheckbox_;
    qo::HeldView<qo::Label> attachmentsInfoLabel_;
    qo::HeldView<qo::ScrollableStackView> tableView_;
    qo::HeldView<qo::ProgressIndicator> progressIndicator_;
    qo::HeldView<qo::Button> continueButton_;
    qo::HeldView<PrivacyLinkView> privacyLinkView_;
    std::shared_ptr<AnalyticsModel> analytics_;
    std::shared_ptr<ReportModel> model_;
};

// The check box's title: "Attach ", the file name in bold, " file."; the name is never read as markup.
NSAttributedString attachmentTitle(const std::string& fileName);

}  // namespace ondrix
