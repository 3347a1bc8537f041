/*
 * Builds the feedback form and ties its controls to the feedback model. Typing puts the message
 * and the address into the model, the button asks the model to submit, and the model's busy, error
 * and completed signals come back to drive the spinner, the failure report and onClose. Views are
 * made by their accessors on first use and then handed to their parents in setupUI(). The font
 * size takes a longer way round: the actions change only the stored setting, and an observer of
 * that setting updates the text view.
 */
#include "OndrixAppUI/Feedback/FeedbackViewController.h"

#include "OndrixAppUI/Common/Controls.h"
#include "OndrixAppUI/Common/Failures.h"

#include "OndrixApp/App.h"
#include "OndrixApp/L10n.h"
#include "OndrixApp/Services/Analytics/AnalyticsModel.h"
#include "OndrixApp/Services/FeedbackModel.h"
#include "OndrixApp/Services/ServiceFactory.h"
#include "OndrixApp/Settings/Persisted/UISettings.h"

#include "Foundation/NSString.h"
#include "vynFoundationExtensions/PlatformColor.h"
#include "vynUI/DynamicColor.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUI/Extensions/LayoutPriority.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/AppKit/Controls/NSButton+Make.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/NSScrollView+Embedding.h"

#include <string>

namespace ondrix {

using qo::PlatformColor;

// An "e" followed by a combining accent counts as one character here, although it takes three
// bytes in UTF-8, so the size of the string must not be used in place of this count.
long characterCount(const std::string& text) { return long(NSString(text).count(NSString::View::characters)); }

FeedbackViewController::FeedbackViewController()
{
    // The three names have to match the selectors that MainMenu::viewMenu() gives its font-size
    // items. Those items have no target and find the action by its name alone.
    implementAction("fontSizeIncrease", [this](NSObject*) { fontSizeIncrease(); });
    implementAction("fontSizeDecrease", [this](NSObject*) { fontSizeDecrease(); });
    implementAction("fontSizeReset", [this](NSObject*) { fontSizeReset(); });
}

qo::StackView& FeedbackViewController::stackView()
{
    return stackView_.get([] { return qo::make<qo::StackView>(NSUserInterfaceLayoutOrientation::vertical); });
}

qo::Label& FeedbackViewController::headerLabel()
{
    return headerLabel_.get([] { return std::make_unique<qo::Label>(); });
}

qo::TextView& FeedbackViewController::textView()
{
    return textView_.get([] { return qo::make<qo::TextView>(); });
}

qo::ScrollView& FeedbackViewController::scrollView()
{
    return scrollView_.get([this] {
        // The call makes the text view, so that release() on the next line has something to hand
        // over. The scroll view owns it from then on, while textView() is still used to reach it.
        textView();
        auto scroll = qo::makeScrollView<qo::ScrollView>(std::unique_ptr<NSTextView>(textView_.release()),
                                                         qo::QORTextViewConfiguration::wrapping);
        // Scrollers only while the message is larger than the view.
        scroll->setAutohidesScrollers(true);
        return scroll;
    });
}

qo::Label& FeedbackViewController::remainingSymbolsLabel()
{
    return remainingSymbolsLabel_.get([] { return std::make_unique<qo::Label>(); });
}

qo::Label& FeedbackViewController::emailLabel()
{
    return emailLabel_.get([] { return std::make_unique<qo::Label>(); });
}

qo::StackView& FeedbackViewController::emailStackView()
{
    return emailStackView_.get([] { return qo::make<qo::StackView>(); });
}

qo::StackView& FeedbackViewController::buttonsStackView()
{
    return buttonsStackView_.get([] { return qo::make<qo::StackView>(); });
}

qo::TextField& FeedbackViewController::emailTextField()
{
    return emailTextField_.get([] { return qo::make<qo::TextField>(); });
}

PrivacyLinkView& FeedbackViewController::privacyLinkView()
{
    return privacyLinkView_.get([] { return qo::make<PrivacyLinkView>(); });
}

qo::ProgressIndicator& FeedbackViewController::progressIndicator()
{
    return progressIndicator_.get([] { return smallSpinner(); });
}

qo::Button& FeedbackViewController::submitButton()
{
    return submitButton_.get([] { return borderedButton(L10n::Common::Action::submit()); });
}

const std::shared_ptr<AnalyticsModel>& FeedbackViewController::analytics()
{
    if (!analytics_) analytics_ = App::shared().serviceFactory()->makeAnalyticsModel();
    return analytics_;
}

const std::shared_ptr<FeedbackModel>& FeedbackViewController::model()
{
    if (!model_) model_ = App::shared().serviceFactory()->makeFeedbackModel();
    return model_;
}

const std::shared_ptr<UISettings>& FeedbackViewController::uiSettings()
{
    if (!uiSettings_) uiSettings_ = std::make_shared<UISettings>();
    return uiSettings_;
}

// An accessor has to run before release() is called on its holder, because the accessor is what
// makes the view. That is why some accessors are called here with their result unused. After the
// release the parent owns the view, and the later accessor calls only configure it.
void FeedbackViewController::setupUI()
{
    qo::View& root = rootView();
    root.setBackgroundColor(NSColor::windowBackgroundColor());
    qo::setAccessibilityID(root, "VM");

    qo::StackView& email = emailStackView();
    emailLabel().setStringValue("E-Mail:");
    emailTextField().setPlaceholderString("name@example.com");
    qo::add(email, emailLabel_.release(), emailTextField_.release());
    email.setSpacing(7);

    qo::StackView& buttons = buttonsStackView();
    privacyLinkView();
    progressIndicator();
    submitButton();
    qo::add(buttons, privacyLinkView_.release(), progressIndicator_.release(), submitButton_.release());
    buttons.setSpacing(8);
    // Spreads the privacy link, the spinner and the button over the row with equal gaps, instead
    // of packing them together at one end.
    buttons.setDistribution(NSStackViewDistribution::equalSpacing);
    buttons.setAlignment(NSStackView::Attribute::centerY);
    qo::setAccessibilityID(buttons, "SVB");

    qo::StackView& stack = stackView();
    headerLabel();
    qo::ScrollView& scroll = scrollView();
    remainingSymbolsLabel();
    qo::add(stack, headerLabel_.release(), scrollView_.release(), remainingSymbolsLabel_.release(),
            emailStackView_.release(), buttonsStackView_.release());
    stack.setSpacing(8);
    // Replaces the gap of 8 below the message with 4, so that the counter sits close to the text
    // it counts.
    stack.setCustomSpacing(4, &scroll);
    // Every row takes the window's width.
    stack.setAlignment(NSStackView::Attribute::width);
    qo::setAccessibilityID(stack, "SVM");
    stackView_.addTo(root);

    qo::Label& header = headerLabel();
    header.setStringValue(L10n::Feedback::h1());
    header.setSelectable(true);
    // A long heading gives way to the width of the window instead of forcing the window to grow.
    qo::setHorizontalCompressionResistance(header, qo::LayoutPriority::belowDefaultLow);

    qo::TextView& text = textView();
    text.setTextContainerInset({0, 4});
    // The model takes the message as a plain string, so formatting in the editor would be lost on
    // sending.
    text.setRichText(false);
    text.setWantsLayer(true);

    qo::Label& remaining = remainingSymbolsLabel();
    remaining.setSelectable(true);
    remaining.setAlignment(NSTextAlignment::right);
    // Low hugging lets the label stretch across the row; the right alignment then puts the number
    // at the right edge.
    qo::setHorizontalHugging(remaining, qo::LayoutPriority::belowDefaultLow);

    // Sets the stored size once at the start. Later changes arrive through the observer in
    // setupHandlers().
    applyFontSize(uiSettings()->fontSize());
}

void FeedbackViewController::setupLayout()
{
    // The stack places the rows itself, so it is the only view pinned here, 10 from each edge of
    // its parent.
    qo::activate(qo::LayoutConstraintPin().edgesInset({&stackView()}, 10));
    qo::activate(qo::LayoutConstraintSize().minimum(rootView(), 320, 200));
}

void FeedbackViewController::setupAppearance(qo::SystemAppearance appearance)
{
    // The colour pair is made on the first call and shared by all instances; the appearance passed
    // in picks one of the two.
    static const qo::DynamicColor border(PlatformColor::rgbD7D7D7(), PlatformColor::rgb444140());
    qo::setBorder(textView(), 1, *border.colorFor(appearance), true);
}

void FeedbackViewController::setupHandlers()
{
    // The controller holds the model, the settings and the views, and these hold the closures
    // below. A strong reference back to the controller would close a cycle and keep all of them
    // alive.
    NSWeakReference<FeedbackViewController> weakSelf(this);
    qo::setHandler(submitButton(), this, [](FeedbackViewController& controller) { controller.model()->submit(); });
    const auto& model = this->model();
    model->onBusy().set(std::nullopt, [weakSelf](const bool& busy) {
        auto* controller = weakSelf.get();
        if (!controller) return;
        if (busy) controller->progressIndicator().startAnimation(nullptr);
        else controller->progressIndicator().stopAnimation(nullptr);
        controller->submitButton().setEnabled(!busy);
    });
    model->onError().set(std::nullopt, [weakSelf](const Failure& failure) {
        if (auto* controller = weakSelf.get()) ondrix::reportFailure(*controller, failure);
    });
    model->onCompleted().set([weakSelf] {
        // The form does not close anything itself: FeedbackWindowController listens to onClose and
        // closes the window.
        if (auto* controller = weakSelf.get()) controller->onClose_.fire();
    });
    textView().onTextDidChange.setCallback([weakSelf](const std::string& text) {
        auto* controller = weakSelf.get();
        if (!controller) return;
        // The model must get the text first, because updateSubmitState() counts the model's
        // message and not the text view's. In the other order the counter would lag one edit
        // behind.
        controller->model()->setMessage(text);
        controller->updateSubmitState();
    });
    emailTextField().onTextDidChange.setCallback([weakSelf](const std::string& text) {
        // The address has no influence on updateSubmitState(), so the form can be sent without
        // one.
        if (auto* controller = weakSelf.get()) controller->model()->setEmail(text);
    });
    uiSettings()->observe(uiSettings()->fontSizeSetting().key(), false, [weakSelf] {
        // Views may be changed only on the main thread, whichever thread reports the change. The
        // size is read when the block runs, so several quick changes end with the newest value.
        DispatchQueue::main().async([weakSelf] {
            if (auto* controller = weakSelf.get()) controller->applyFontSize(controller->uiSettings()->fontSize());
        });
    });
}

void FeedbackViewController::setupDefaults() { updateSubmitState(); }

void FeedbackViewController::onViewDidAppear(bool) { analytics()->track(ScreenAnalyticsEvent("feedback")); }

// These change only the setting; the text view follows through the observer, as it does for a
// change made elsewhere.
void FeedbackViewController::fontSizeIncrease() { uiSettings()->increaseFontSize(); }
void FeedbackViewController::fontSizeDecrease() { uiSettings()->decreaseFontSize(); }
void FeedbackViewController::fontSizeReset() { uiSettings()->resetFontSize(); }

// The text is never cut, so the remaining number can fall below zero: 5000 characters show 0 and
// can still be sent, while 5003 show -3 and disable the button. An empty message shows 5000 and
// disables it too.
void FeedbackViewController::updateSubmitState()
{
    long count = characterCount(model()->message());
    submitButton().setEnabled(count > 0 && count <= maxSymbols);
    remainingSymbolsLabel().setStringValue("Remaining symbols: " + std::to_string(maxSymbols - count));
}

void FeedbackViewController::applyFontSize(CGFloat size)
{
    qo::TextView& text = textView();
    // Derives the new font from the current one, so that only the size changes.
    text.setFont(text.font().fontWithSize(size));
}

}  // namespace ondrix
