/*
 * Presents a document's errors and lets the user send or cancel a report. `setupUI` builds the
 * view tree, `setupHandlers` ties buttons and box to the model, and `setupDefaults` fills in what
 * depends on the model: the rows and whether attaching is offered. Sending is a round trip: the
 * button only calls `submit`, and the model answers through its busy, error and completed events.
 * Closing is left to the owner, who listens to `onClose`.
 */
#include "OndrixAppUI/Report/ReportViewController.h"

#include "OndrixAppUI/Common/Controls.h"
#include "OndrixAppUI/Common/Failures.h"
#include "OndrixAppUI/Report/ReportErrorView.h"

#include "OndrixApp/App.h"
#include "OndrixApp/AppLog.h"
#include "OndrixApp/L10n.h"
#include "OndrixApp/Services/Analytics/AnalyticsModel.h"
#include "OndrixApp/Services/ReportModel.h"
#include "OndrixApp/Services/ServiceFactory.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "vynFoundationExtensions/PlatformColor.h"
#include "vynUI/DynamicColor.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUI/Extensions/LayoutPriority.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/AppKit/Controls/NSButton+Make.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"
#include "vynUIReusable/AppKit/Composites/Views/ViewsFactory.h"

namespace ondrix {

using qo::PlatformColor;

namespace {

// Built once and kept, so the reference returned stays valid.
const qo::DynamicColor& infoTextColor()
{
    static const qo::DynamicColor color(PlatformColor::rgb333333(), PlatformColor::rgbCBCBCB());
    return color;
}

// Kept as a dynamic colour because `setupAppearance` needs to pick the variant for each
// appearance.
const qo::DynamicColor& tableBorderColor()
{
    static const qo::DynamicColor color(PlatformColor::rgbD7D7D7(), PlatformColor::rgb444140());
    return color;
}

}  // namespace

// Pieces are joined as attributed strings, so characters such as asterisks in a file name stay as
// they are. "Main.xib" gives "Attach Main.xib file."
NSAttributedString attachmentTitle(const std::string& fileName)
{
    const CGFloat size = NSFont::systemFontSize();
    NSMutableAttributedString title(NSString("Attach "), {{NSFontAttributeName, NSFont::systemFontOfSize(size)}});
    // The bold name is set slightly smaller than the text around it: with a system size of 13 it
    // gets 12.65.
    title.appendAttributedString(
        NSAttributedString(NSString(fileName), {{NSFontAttributeName, NSFont::boldSystemFontOfSize(size - 0.35)}}));
    title.appendAttributedString(
        NSAttributedString(NSString(" file."), {{NSFontAttributeName, NSFont::systemFontOfSize(size)}}));
    return title;
}

ReportViewController::ReportViewController(std::shared_ptr<ReportModel> model) : model_(std::move(model))
{
    appLog()->traceInit("init(model:)");
}

ReportViewController::~ReportViewController() { appLog()->traceDeinit("deinit"); }

qo::Label& ReportViewController::errorsLabel()
{
    return errorsLabel_.get([] { return std::make_unique<qo::Label>(); });
}

qo::StackView& ReportViewController::stackView()
{
    return stackView_.get([] { return qo::make<qo::StackView>(NSUserInterfaceLayoutOrientation::vertical); });
}

qo::Button& ReportViewController::closeButton()
{
    return closeButton_.get([] { return borderedButton(L10n::Common::Action::cancel()); });
}

qo::StackView& ReportViewController::attachmentsStackView()
{
    return attachmentsStackView_.get([] { return qo::make<qo::StackView>(); });
}

qo::CheckBox& ReportViewController::attachmentsCheckbox()
{
    return attachmentsCheckbox_.get([] { return std::unique_ptr<qo::CheckBox>(qo::makeCheckbox<qo::CheckBox>("")); });
}

qo::Label& ReportViewController::attachmentsInfoLabel()
{
    return attachmentsInfoLabel_.get([] { return std::make_unique<qo::Label>(); });
}

qo::ScrollableStackView& ReportViewController::tableView()
{
    return tableView_.get([] {
        auto table = qo::make<qo::ScrollableStackView>(NSUserInterfaceLayoutOrientation::vertical);
        // A scroller only while the errors are more than the list shows.
        table->scrollView().setAutohidesScrollers(true);
        return table;
    });
}

qo::ProgressIndicator& ReportViewController::progressIndicator()
{
    return progressIndicator_.get([] { return smallSpinner(); });
}

qo::Button& ReportViewController::continueButton()
{
    return continueButton_.get([] { return borderedButton(L10n::Common::Action::submit()); });
}

PrivacyLinkView& ReportViewController::privacyLinkView()
{
    return privacyLinkView_.get([] { return qo::make<PrivacyLinkView>(); });
}

const std::shared_ptr<AnalyticsModel>& ReportViewController::analytics()
{
    // Asked of the app's service factory on first use only, then kept for later calls. The app
    // must have its factory by then.
    if (!analytics_) analytics_ = App::shared().serviceFactory()->makeAnalyticsModel();
    return analytics_;
}

void ReportViewController::setupUI()
{
    setTitle(L10n::Report::Window::title());
    qo::View& root = rootView();

    auto buttons = qo::make<qo::StackView>();
    // These three calls only make the views, so that each `release` below has one to hand over.
    closeButton();
    progressIndicator();
    continueButton();
    // Cancel comes first and the spinner sits next to the submit button, with the spacer keeping
    // the two sides apart.
    qo::add(*buttons, closeButton_.release(), qo::ViewsFactory::spacer().release(), progressIndicator_.release(),
            continueButton_.release());
    buttons->setSpacing(8);
    buttons->setDistribution(NSStackViewDistribution::equalSpacing);

    auto header = qo::make<qo::StackView>();
    errorsLabel();
    qo::add(*header, errorsLabel_.release(), qo::ViewsFactory::spacer().release());
    header->setDistribution(NSStackViewDistribution::equalSpacing);

    qo::StackView& stack = stackView();
    // The references are taken before the views are released into the stack, because the settings
    // further down still need them.
    qo::ScrollableStackView& table = tableView();
    qo::StackView& attachments = attachmentsStackView();
    qo::Label& info = attachmentsInfoLabel();
    PrivacyLinkView& privacy = privacyLinkView();
    // The order of the arguments is the order from top to bottom.
    qo::add(stack, header.release(), tableView_.release(), attachmentsStackView_.release(),
            attachmentsInfoLabel_.release(), privacyLinkView_.release(), buttons.release());
    stack.setSpacing(8);
    stack.setDistribution(NSStackViewDistribution::fill);
    // The rows, the table and the notes take the window's width.
    stack.setAlignment(NSStackView::Attribute::width);
    table.stackView().setAlignment(NSStackView::Attribute::width);
    // Custom spacing applies after the named view, which must already be in the stack. The gaps
    // below the info text and below the privacy note are 12, the others 8.
    stack.setCustomSpacing(12, &info);
    stack.setCustomSpacing(12, &privacy);
    stackView_.addTo(root);

    qo::CheckBox& checkbox = attachmentsCheckbox();
    checkbox.setAttributedTitle(attachmentTitle(model_->url().lastPathComponent()));

    info.setStringValue("When enabled, the Xib or Storyboard file will be sent to developers. This will help to "
                        "reproduce an error and provide a fix in next application release.");
    info.setSelectable(true);
    // Word wrapping, a line limit of 0, which means no limit, and low compression resistance
    // belong together: the text wraps to the window's width and grows in height. Without the last
    // one, its single-line width could push the window wider.
    info.textFieldCell()->setLineBreakMode(NSLineBreakMode::byWordWrapping);
    info.setMaximumNumberOfLines(0);
    qo::setHorizontalCompressionResistance(info, qo::LayoutPriority::belowDefaultLow);
    info.setTextColor(infoTextColor().dynamic());

    // Ownership passes to the attachments stack here; `checkbox` is the reference taken before.
    attachmentsCheckbox_.release();
    qo::add(attachments, &checkbox, qo::ViewsFactory::square(1, true, nullptr).release());
    attachments.setDistribution(NSStackViewDistribution::fillProportionally);
    attachments.setAlignment(NSStackView::Attribute::centerY);
    qo::setAccessibilityID(attachments, "ASV");

    errorsLabel().setStringValue("The following errors occurred when processing Xib or Storyboard file:");
    errorsLabel().setSelectable(true);


    table.setWantsLayer(true);
    table.setBackgroundColor(qo::DynamicColor(PlatformColor::rgbF2F2F2(), PlatformColor::rgb2E2C2C()).dynamic());
    root.setBackgroundColor(qo::DynamicColor(PlatformColor::rgbEDECEB(), PlatformColor::rgb232120()).dynamic());
}

void ReportViewController::setupLayout()
{
    qo::activate(qo::LayoutConstraintPin().edgesInset({&stackView()}, 10));
    // The list keeps a height of at least 120, even with few or no errors, and may grow with the
    // window.
    qo::activate(qo::LayoutConstraintHeight().constraints(
        {&tableView()}, NSLayoutConstraint::Relation::greaterThanOrEqual, 1, 120));
    // The minimum size holds for the whole content, independent of how many errors there are.
    qo::activate(qo::LayoutConstraintSize().minimum(rootView(), 500, 320));
}

void ReportViewController::setupAppearance(qo::SystemAppearance appearance)
{
    // The border takes one resolved colour rather than a dynamic one, so it has to be set again
    // for each appearance. The backgrounds set in `setupUI` use dynamic colours and need no such
    // step.
    qo::setBorder(tableView(), 1, *tableBorderColor().colorFor(appearance), true);
}

void ReportViewController::setupHandlers()
{
    // Cancel does not go through the model: it reports at once that nothing was sent.
    qo::setHandler(closeButton(), this, [](ReportViewController& controller) { controller.onClose_.fire(false); });
    // The window is not closed here. It stays until the completed event, so after a failure the
    // user can try again.
    qo::setHandler(continueButton(), this, [](ReportViewController& controller) { controller.model_->submit(); });
    // The model is shared and can outlive the controller, so its callbacks check that the
    // controller still exists.
    NSWeakReference<ReportViewController> weakSelf(this);
    model_->onBusy().set(std::nullopt, [weakSelf](const bool& busy) {
        if (auto* controller = weakSelf.get()) controller->setBusy(busy);
    });
    model_->onError().set(std::nullopt, [weakSelf](const Failure& failure) {
        // The qualification is needed: inside the class the plain name finds the member
        // `reportFailure`, which hides the namespace's function.
        if (auto* controller = weakSelf.get()) ondrix::reportFailure(*controller, failure);
    });
    model_->onCompleted().set([weakSelf] {
        // The only place that reports a sent report.
        if (auto* controller = weakSelf.get()) controller->onClose_.fire(true);
    });
    attachmentsCheckbox().setHandler([weakSelf](bool isChecked) {
        if (auto* controller = weakSelf.get()) controller->model_->setShouldAttachFile(isChecked);
    });
}

void ReportViewController::setupDefaults()
{
    attachmentsCheckbox().setChecked(true);
    // Without the document's data there is nothing to attach, so the box and its explanation are
    // both hidden.
    bool hasData = model_->data().has_value();
    attachmentsStackView().setHidden(!hasData);
    attachmentsInfoLabel().setHidden(!hasData);

    std::vector<NSView*> rows;
    const auto& errors = model_->errors();
    for (std::size_t index = 0; index < errors.size(); ++index) {
        // Rows alternate by position: three errors give even, odd, even, with the identifiers
        // "REV-0" to "REV-2".
        auto row = qo::make<ReportErrorView>(index % 2 == 0 ? ReportErrorView::Order::even : ReportErrorView::Order::odd);
        row->label().setStringValue(describing(errors[index]));
        qo::setAccessibilityID(*row, "REV-" + std::to_string(index));
        // The smart pointer gives the row up here. The call after the loop hands the collected
        // rows to the list, so each row must stay in `rows` until then.
        rows.push_back(row.release());
    }
    // Set in one call after the loop, in the order of the model's errors. With no errors the list
    // is empty.
    qo::setArrangedSubviews(tableView().stackView(), rows);
}

void ReportViewController::setBusy(bool busy)
{
    if (busy) progressIndicator().startAnimation(nullptr);
    else progressIndicator().stopAnimation(nullptr);
    // The choice to attach and the submit button are locked together, so neither a changed choice
    // nor a second submit can come from the user while one is running.
    attachmentsCheckbox().setEnabled(!busy);
    continueButton().setEnabled(!busy);
}

void ReportViewController::onViewDidAppear(bool)
{
    // Runs at each appearance of the view, so showing the same controller again is tracked again.
    analytics()->track(ScreenAnalyticsEvent("report"));
}

}  // namespace ondrix
