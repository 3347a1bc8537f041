#include "OndrixAppUI/Preferences/PreferencesViewController.h"

#include "OndrixAppUI/Preferences/Pages/AppearancePreferencesTabView.h"
#include "OndrixAppUI/Preferences/Pages/DefaultsPreferencesTabView.h"
#include "OndrixAppUI/Preferences/Pages/FeedbackPreferencesTabView.h"

#include "OndrixApp/App.h"
#include "OndrixApp/L10n.h"
#include "OndrixApp/Services/Analytics/AnalyticsModel.h"
#include "OndrixApp/Services/ServiceFactory.h"
#include "OndrixApp/Settings/Persisted/GenerationSettings.h"

#include "vynRuntime/Assertion.h"
#include "vynUI/Images/PlatformImages.h"
#include "vynUIExtensions/AppKit/Containers/NSSplitView+Helpers.h"
#include "vynUIExtensions/AppKit/Controls/NSClickGestureRecognizer+Buttons.h"
#include "vynUIExtensions/AppKit/Images/PlatformImageViews.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"

namespace ondrix {

const std::string& title(PreferencesPageID id)
{
    switch (id) {
    case PreferencesPageID::defaults: return L10n::Preferences::Page::Defaults::title();
    case PreferencesPageID::appearance: return L10n::Preferences::Page::Appearance::title();
    case PreferencesPageID::feedback: return L10n::Preferences::Page::Privacy::title();
    }
    return qo::Assertion::unknown(id), L10n::Preferences::Page::Defaults::title();
}

namespace {

// Wraps one page and asks for the page's fitting size, which the window takes while the page shows.
class PreferenceItemViewController : public qo::ViewController {
public:
    using ViewController::ViewController;

    // A page first laid out after the window appeared asks when its tab is selected.
    void viewWillAppear() override
    {
        ViewController::viewWillAppear();
        setupLayoutDefaults();
    }

protected:
    void setupLayoutDefaults() override { setPreferredContentSize(view()->fittingSize()); }
};

std::unique_ptr<PreferencesTabView> makePage(PreferencesPageID id)
{
    switch (id) {
    case PreferencesPageID::defaults:
        return qo::make<DefaultsPreferencesTabView>(
            std::make_shared<DefaultsPreferencesTabViewModel>(std::make_shared<GenerationSettings>()));
    case PreferencesPageID::appearance: return qo::make<AppearancePreferencesTabView>(qo::standardFontSizes());
    case PreferencesPageID::feedback: return qo::make<FeedbackPreferencesTabView>();
    }
    return nullptr;
}

std::shared_ptr<NSImage> tabImage(PreferencesPageID id)
{
    switch (id) {
    case PreferencesPageID::defaults: return qo::image(qo::SystemImage::preferencesGeneral);
    case PreferencesPageID::appearance: return qo::image(qo::SystemImage::colorPanel);
    case PreferencesPageID::feedback: return qo::image(qo::CarbonIcon::locked);
    }
    return nullptr;
}

}  // namespace

const std::shared_ptr<AnalyticsModel>& PreferencesViewController::analytics()
{
    if (!analytics_) analytics_ = App::shared().serviceFactory()->makeAnalyticsModel();
    return analytics_;
}

void PreferencesViewController::setupUI()
{
    setTabStyle(NSTabViewControllerTabStyle::toolbar);
    setTransitionOptions(NSTabViewControllerTransitionOptions::allowUserInteraction);
    setCanPropagateSelectedChildViewControllerTitle(false);
    for (PreferencesPageID id : allPreferencesPageIDs) {
        auto page = makePage(id);
        page->setBackgroundColor(NSColor::windowBackgroundColor());
        auto controller = std::make_shared<PreferenceItemViewController>(std::unique_ptr<qo::View>(page.release()));
        qo::addTabViewItem(*this, controller, ondrix::title(id), tabImage(id));
    }
}

void PreferencesViewController::tabViewDidSelectTabViewItem(NSTabView& tabView, NSTabViewItem* item)
{
    TabViewController::tabViewDidSelectTabViewItem(tabView, item);
    if (!item || !item->viewController() || !eventHandler_) return;
    if (auto* page = dynamic_cast<PreferencesTabView*>(item->viewController()->view())) eventHandler_({page->id()});
}

void PreferencesViewController::viewDidAppear()
{
    TabViewController::viewDidAppear();
    analytics()->track(ScreenAnalyticsEvent("preferences"));
}

}  // namespace ondrix
