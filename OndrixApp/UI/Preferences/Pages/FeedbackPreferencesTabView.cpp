/*
 * Builds the privacy page as one vertical stack and ties its two checkboxes to AnalyticsSettings.
 * Accessors make the views on first use, setupUI hands them to the stack, setupLayout constrains
 * the stack, and setupHandlers links boxes and settings in both directions. A click writes the
 * setting under its key, and an observer of that key reads the setting back into the box. The UID
 * row is filled from the app during setup and has no link to these settings.
 */
#include "OndrixAppUI/Preferences/Pages/FeedbackPreferencesTabView.h"

#include "OndrixAppUI/Preferences/Pages/PageLayout.h"

#include "OndrixApp/App.h"
#include "OndrixApp/L10n.h"
#include "OndrixApp/Settings/Persisted/AnalyticsSettings.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUI/Extensions/LayoutPriority.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/AppKit/Controls/NSButton+Make.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace ondrix {

// For "ab12" the text reads "UID: ab12". The space belongs to the regular run, and an empty
// identifier leaves "UID: ".
NSAttributedString userIdText(const std::string& serviceUserId)
{
    const CGFloat size = NSFont::systemFontSize();
    NSMutableAttributedString text(NSString("UID:"), {{NSFontAttributeName, NSFont::boldSystemFontOfSize(size)}});
    text.appendAttributedString(NSAttributedString(NSString(" " + serviceUserId),
                                                   {{NSFontAttributeName, NSFont::systemFontOfSize(size)}}));
    return text;
}

namespace {

// Wraps the new checkbox in a unique_ptr, so that the accessors' makers below can return it to
// their holders with its ownership.
std::unique_ptr<qo::CheckBox> checkbox(const std::string& title)
{
    return std::unique_ptr<qo::CheckBox>(qo::makeCheckbox<qo::CheckBox>(title));
}

void makeInfo(qo::Label& label, const std::string& text)
{
    label.setStringValue(text);
    label.setSelectable(true);
    label.textFieldCell()->setLineBreakMode(NSLineBreakMode::byWordWrapping);
    // Zero lifts the limit on lines, so the text may wrap onto as many as it needs.
    label.setMaximumNumberOfLines(0);
    // With this low resistance a long sentence gives way and wraps instead of forcing the page
    // wider.
    qo::setHorizontalCompressionResistance(label, qo::LayoutPriority::belowDefaultLow);
    label.setTextColor(pages::infoColor());
}

}  // namespace

qo::StackView& FeedbackPreferencesTabView::stackView()
{
    return stackView_.get([] {
        auto stack = qo::make<qo::StackView>(NSUserInterfaceLayoutOrientation::vertical);
        stack->setSpacing(6);
        return stack;
    });
}

qo::CheckBox& FeedbackPreferencesTabView::isTrackingEnabledCheckbox()
{
    return isTrackingEnabledCheckbox_.get([] { return checkbox(L10n::Preference::Privacy::Tracking::title()); });
}

qo::CheckBox& FeedbackPreferencesTabView::isCrashesEnabledCheckbox()
{
    return isCrashesEnabledCheckbox_.get([] { return checkbox(L10n::Preference::Privacy::Crashes::title()); });
}

const std::shared_ptr<AnalyticsSettings>& FeedbackPreferencesTabView::settings()
{
    // One settings object serves the page for its whole life, so the click handlers write to the
    // same object that the observers watch.
    if (!settings_) settings_ = std::make_shared<AnalyticsSettings>();
    return settings_;
}

qo::Label& FeedbackPreferencesTabView::trackingInfoLabel()
{
    return trackingInfoLabel_.get([] { return std::make_unique<qo::Label>(); });
}

qo::Label& FeedbackPreferencesTabView::crashesInfoLabel()
{
    return crashesInfoLabel_.get([] { return std::make_unique<qo::Label>(); });
}

qo::Label& FeedbackPreferencesTabView::firebaseUserIdLabel()
{
    return firebaseUserIdLabel_.get([] { return std::make_unique<qo::Label>(); });
}

qo::Label& FeedbackPreferencesTabView::firebaseUserIdInfoLabel()
{
    return firebaseUserIdInfoLabel_.get([] { return std::make_unique<qo::Label>(); });
}

void FeedbackPreferencesTabView::setupUI()
{
    qo::StackView& stack = stackView();
    qo::Label& trackingInfo = trackingInfoLabel();
    qo::Label& crashesInfo = crashesInfoLabel();
    qo::Label& userId = firebaseUserIdLabel();
    // Called only to make these three views: the release() calls below read the holders directly,
    // and a holder is filled by its accessor.
    isTrackingEnabledCheckbox(), isCrashesEnabledCheckbox(), firebaseUserIdInfoLabel();
    // Ownership passes to the stack here, in the order the rows appear. Later code still reaches
    // the views through their accessors, so a holder must keep referring to a view it has
    // released.
    qo::add(stack, isTrackingEnabledCheckbox_.release(), trackingInfoLabel_.release(),
            isCrashesEnabledCheckbox_.release(), crashesInfoLabel_.release(), firebaseUserIdLabel_.release(),
            firebaseUserIdInfoLabel_.release());
    stackView_.addTo(*this);
    stack.setEdgeInsets({15, 15, 15, 15});
    // A checkbox stands 6 points above its explanation, while 12 points follow each explanation,
    // so every switch reads as one group with its text.
    stack.setCustomSpacing(12, &trackingInfo);
    stack.setCustomSpacing(12, &crashesInfo);
    // The explanations wrap at the page's width.
    stack.setAlignment(NSStackView::Attribute::width);

    makeInfo(trackingInfo, "When enabled, the anonymous data, about how application is used, will be sent to developers. "
                           "This will help us to improve application and make it better.");
    makeInfo(crashesInfo, "When enabled, in case of application crash, the crash information will be sent to "
                          "developers. This will help us to understand the problem and provide a fix in the next "
                          "application release.");
    makeInfo(firebaseUserIdInfoLabel(), L10n::Preference::Privacy::Uid::description());

    // The identifier is read once, so a later change in the app does not reach this label.
    userId.setAttributedStringValue(userIdText(App::shared().serviceUserId()));
    userId.setSelectable(true);
    // Without this, a selectable field drops its attributed styling when clicked, and "UID:" would
    // lose its bold face.
    userId.setAllowsEditingTextAttributes(true);
    qo::setHorizontalCompressionResistance(userId, qo::LayoutPriority::belowDefaultLow);
}

void FeedbackPreferencesTabView::setupLayout()
{
    qo::activate(qo::LayoutConstraintPin().edges({&stackView()}));
    // The wrapping labels resist compression only weakly, so this minimum is what keeps them from
    // being squeezed into a narrow column.
    pages::requireMinimumWidth(*this, 360);
}

void FeedbackPreferencesTabView::setupHandlers()
{
    // The callbacks hold the page weakly: they do not keep it alive, and they do nothing once it
    // is gone.
    NSWeakReference<FeedbackPreferencesTabView> weakSelf(this);
    isTrackingEnabledCheckbox().setHandler([weakSelf](bool isChecked) {
        if (auto* page = weakSelf.get())
            page->settings()->setBool(isChecked, page->settings()->isTrackingEnabledSetting().key(), false);
    });
    isCrashesEnabledCheckbox().setHandler([weakSelf](bool isChecked) {
        if (auto* page = weakSelf.get())
            page->settings()->setBool(isChecked, page->settings()->isCrashReportingEnabledSetting().key(), false);
    });
    const auto& settings = this->settings();
    // The box takes its state from the stored setting, so a change made elsewhere under this key
    // shows here too.
    settings->observe(settings->isTrackingEnabledSetting().key(), true, [weakSelf] {
        if (auto* page = weakSelf.get()) page->isTrackingEnabledCheckbox().setChecked(page->settings()->isTrackingEnabled());
    });
    settings->observe(settings->isCrashReportingEnabledSetting().key(), true, [weakSelf] {
        if (auto* page = weakSelf.get())
            page->isCrashesEnabledCheckbox().setChecked(page->settings()->isCrashReportingEnabled());
    });
}

}  // namespace ondrix
