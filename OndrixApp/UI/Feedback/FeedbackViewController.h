#pragma once
// The feedback form: a message of at most 5000 characters, an optional e-mail address, and the button that
// sends them through the feedback model.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Button.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ScrollView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TextField.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TextView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "OndrixAppUI/Report/PrivacyLinkView.h"

#include "vynTypes/CompletionHandler.h"
#include "vynUIExtensions/Reporting/FailureReporting.h"

#include <memory>

namespace ondrix {

class AnalyticsModel;
class FeedbackModel;
class UISettings;

class FeedbackViewController : public qo::ViewController, public qo::FailureReporting {
public:
    // The most characters a message may have.
    static constexpr long maxSymbols = 5000;

    FeedbackViewController();

    // Fired once the feedback was sent.
    qo::CompletionHandler& onClose() { return onClose_; }

    // Made on first use.
    virtual qo::StackView& stackView();
    virtual qo::Label& headerLabel();
    virtual qo::TextView& textView();
    virtual qo::ScrollView& scrollView();
    virtual qo::Label& remainingSymbolsLabel();
    virtual qo::Label& emailLabel();
    virtual qo::StackView& emailStackView();
    virtual qo::StackView& buttonsStackView();
    virtual qo::TextField& emailTextField();
    virtual PrivacyLinkView& privacyLinkView();
    virtual qo::ProgressIndicator& progressIndicator();
    virtual qo::Button& submitButton();
    virtual const std::shared_ptr<AnalyticsModel>& analytics();
    virtual const std::shared_ptr<FeedbackModel>& model();
    virtual const std::shared_ptr<UISettings>& uiSettings();

    // The font-size actions of the main menu.
    virtual void fontSizeIncrease();
    virtual void fontSizeDecrease();
    virtual void fontSizeReset();
    // Enables sending for a message of 1 to 5000 characters and shows how many remain.
    virtual void updateSubmitState();

    using FailureReporting::reportFailure;

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;
    void setupDefaults() override;
    void setupAppearance(qo::SystemAppearance appearance) override;
    void onViewDidAppear(bool isAnimated) override;

private:
    void applyFontSize(CGFloat size);

    qo::CompletionHandler onClose_;
    qo::HeldView<qo::StackView> stackView_;
    qo::HeldView<qo::Label> headerLabel_;
    qo::HeldView<qo::TextView> textView_;
    qo::HeldView<qo::ScrollView> scrollView_;
    qo::HeldView<qo::Label> remainingSymbolsLabel_;
    qo::HeldView<qo::Label> emailLabel_;
    qo::HeldView<qo::StackView> emailStackView_;
    qo::HeldView<qo::StackView> buttonsStackView_;
    qo::HeldView<qo::TextField> emailTextField_;
    qo::HeldView<PrivacyLinkView> privacyLinkView_;
    qo::HeldView<qo::ProgressIndicator> progressIndicator_;
    qo::HeldView<qo::Button> submitButton_;
    std::shared_ptr<AnalyticsModel> analytics_;
    std::shared_ptr<FeedbackModel> model_;
    std::shared_ptr<UISettings> uiSettings_;
};

// Characters as the user sees them: extended grapheme clusters.
long characterCount(const std::string& text);

}  // namespace ondrix
