/*
 * Lays out the bar's two groups and links them to the document's model and the privacy settings.
 * Presses on the pane buttons and the error button become an Event that goes through send() to the
 * owner's `eventHandler`. The model's error list flows the other way, into the error button's
 * title and visibility, while the two privacy switches drive the tint of the privacy button. The
 * callbacks that capture a weak reference do nothing once the bar is gone.
 */
#include "OndrixAppUI/Document/Views/DocumentStatusBarView.h"

#include "OndrixAppUI/Document/Views/DocumentStatusBarColors.h"

#include "OndrixApp/App.h"
#include "OndrixApp/L10n.h"
#include "OndrixApp/MediaAsset.h"
#include "OndrixApp/Settings/Persisted/AppColor.h"
#include "OndrixApp/State.h"

#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"

namespace ondrix {

DocumentStatusBarView::DocumentStatusBarView(std::shared_ptr<DocumentProcessingModel> model) : model_(std::move(model))
{
}

qo::View& DocumentStatusBarView::topSeparatorLineView()
{
    return topSeparatorLineView_.get([] { return qo::make<qo::View>(); });
}

DocumentStatusBarWindowLayoutView& DocumentStatusBarView::windowLayoutView()
{
    return windowLayoutView_.get([] { return qo::make<DocumentStatusBarWindowLayoutView>(); });
}

qo::StackView& DocumentStatusBarView::statusStackView()
{
    return statusStackView_.get([] {
        auto stack = qo::make<qo::StackView>(NSUserInterfaceLayoutOrientation::horizontal);
        stack->setSpacing(8);
        return stack;
    });
}

DocumentStatusBarReportErrorView& DocumentStatusBarView::errorReportView()
{
    return errorReportView_.get([] {
        // The box changes its background under the pointer, so it needs the enter and exit events;
        // activeInKeyWindow limits them to the time its window is key.
        return qo::make<DocumentStatusBarReportErrorView>(NSTrackingArea::Options::mouseEnteredAndExited |
                                                          NSTrackingArea::Options::activeInKeyWindow);
    });
}

qo::Button& DocumentStatusBarView::cloudStatusButton()
{
    return cloudStatusButton_.get([] {
        return std::unique_ptr<qo::Button>(qo::makeButton<qo::Button>(MediaAsset::StatusBar::privacyOn.image(), false));
    });
}

AnalyticsSettings& DocumentStatusBarView::feedbackSettings()
{
    // Made once and kept, because setupHandlers puts its observers on the same object that
    // updateCloudStatus reads.
    if (!feedbackSettings_) feedbackSettings_ = std::make_unique<AnalyticsSettings>();
    return *feedbackSettings_;
}

void DocumentStatusBarView::setupUI()
{
    windowLayoutView();
    topSeparatorLineView();
    statusStackView();
    qo::addSubviews(*this, windowLayoutView_.release(), topSeparatorLineView_.release(), statusStackView_.release());
    errorReportView();
    cloudStatusButton();
    qo::add(statusStackView(), errorReportView_.release(), cloudStatusButton_.release());
    setBackgroundColor(NSColor::windowBackgroundColor());
    topSeparatorLineView().setBackgroundColor(AppColor::separator());
}

void DocumentStatusBarView::setupLayout()
{
    DocumentStatusBarWindowLayoutView& panes = windowLayoutView();
    qo::StackView& status = statusStackView();
    qo::View& separator = topSeparatorLineView();
    // The views fill the [*] places in list order. The panes start 6 points in, the status group
    // ends 10 points before the edge, and the gap between takes what is left, but at least 8. In a
    // bar 400 wide, with panes of 70 and a status group of 100, the gap is 400 - 6 - 70 - 100 - 10
    // = 214.
    qo::activate(qo::LayoutConstraint::constraintsWithVisualFormat("|-6-[*]-(>=8)-[*]-10-|", 0, {}, {&panes, &status}));
    qo::activate(qo::LayoutConstraintPin().verticalEdges({&panes, &status}));
    // The error box takes the bar's full height, so its side lines reach from top to bottom. The
    // separator is one point high along the top edge.
    qo::activate({
        errorReportView().heightAnchor().constraintEqualToAnchor(heightAnchor(), 1, 0),
        separator.heightAnchor().constraintEqualToConstant(1),
        separator.leadingAnchor().constraintEqualToAnchor(leadingAnchor()),
        separator.trailingAnchor().constraintEqualToAnchor(trailingAnchor()),
        separator.topAnchor().constraintEqualToAnchor(topAnchor()),
    });
}

void DocumentStatusBarView::setupHandlers()
{
    using Bar = DocumentStatusBarView;
    // The closures are stored in other objects, and the shared model among them can outlive the
    // bar. A plain pointer could then dangle, so each closure checks the weak reference before
    // use.
    const NSWeakReference<Bar> weak(this);
    windowLayoutView().onReset.set([weak] {
        if (Bar* bar = weak.get()) bar->send(Event::reset());
    });
    windowLayoutView().onReveal.set(std::nullopt, [weak](const DocumentViewID& view) {
        if (Bar* bar = weak.get()) bar->send(Event::toggle(view));
    });
    bag_ += model_->errors().observable().observe(true, std::nullopt, [weak] {
        if (Bar* bar = weak.get()) bar->showErrorCount();
    });
    errorReportView().onReport.set([weak] {
        if (Bar* bar = weak.get()) bar->send(Event::showErrors());
    });
    AnalyticsSettings& settings = feedbackSettings();
    // The tint depends on both switches together, so a change of either one recomputes it from the
    // settings instead of passing a value along.
    for (const qo::SettingsKey* key : {&settings.isTrackingEnabledSetting().key(), &settings.isCrashReportingEnabledSetting().key()}) {
        settings.observe(*key, true, [weak] {
            if (Bar* bar = weak.get()) bar->updateCloudStatus();
        });
    }
    qo::setHandler(cloudStatusButton(), this,
                   [](Bar&) { App::shared().state().onShowSettings().fire(PreferencesPageID::feedback); });
}

// Gives the button its tint at set-up, before the user changes either switch.
void DocumentStatusBarView::setupDefaults() { updateCloudStatus(); }

void DocumentStatusBarView::updateCloudStatus()
{
    cloudStatusButton().setContentTintColor(feedbackSettings().isFullyEnabled() ? statusbar::iconTint().dynamic()
                                                                                : AppColor::accent().dynamic());
}

void DocumentStatusBarView::send(const Event& event) const
{
    // Calling an empty std::function throws, so a command sent while the owner has set no handler
    // is dropped.
    if (eventHandler) eventHandler(event);
}

void DocumentStatusBarView::showErrorCount()
{
    // The title and the visibility come from one count. With 3 errors the title is made for 3 and
    // the box shows; with 0 the title is still set, but the box is hidden.
    const auto count = std::int64_t(model_->errors().value().size());
    errorReportView().errorButton().setTitle(L10n::StatusBar::errors(count));
    errorReportView().setHidden(count == 0);
    // Nothing lays the window out again on its own when the button changes its size.
    qo::setNeedsLayout(*this);
    // Comes last, so that a single pass measures the new title and the new visibility together.
    qo::layoutIfNeeded(*this);
}

}  // namespace ondrix
