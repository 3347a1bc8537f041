/*
 * Fills a toolbar-style tab controller from the page table and reports selections to its owner.
 * Each page is wrapped in a PreferenceItemViewController, which publishes the page's fitting size
 * as its preferred size. On selection the page is found again through the tab's controller, and
 * its identifier goes to the event handler.
 */
#include "OndrixAppUI/Preferences/PreferencesViewController.h"

#include "OndrixAppUI/Preferences/PreferencesPages.h"
#include "OndrixAppUI/Preferences/PreferencesTabView.h"

#include "OndrixApp/App.h"
#include "OndrixApp/Services/Analytics/AnalyticsModel.h"
#include "OndrixApp/Services/ServiceFactory.h"

#include "vynUIExtensions/AppKit/Containers/NSSplitView+Helpers.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"

namespace ondrix {

namespace {

// Wraps one page and asks for the page's fitting size, which the window takes while the page shows.
class PreferenceItemViewController : public qo::ViewController {
public:
    using ViewController::ViewController;

    // A page first laid out after the window appeared asks when its tab is selected.
    void viewWillAppear() override
    {
        ViewController::viewWillAppear();
        // Measured again at each appearance, since the fitting size may have changed after the
        // first measurement.
        setupLayoutDefaults();
    }

protected:
    void setupLayoutDefaults() override { setPreferredContentSize(view()->fittingSize()); }
};

}  // namespace

const std::shared_ptr<AnalyticsModel>& PreferencesViewController::analytics()
{
    // Waits for the first use, so the service factory is not needed while the controller is being
    // constructed.
    if (!analytics_) analytics_ = App::shared().serviceFactory()->makeAnalyticsModel();
    return analytics_;
}

void PreferencesViewController::setupUI()
{
    setTabStyle(NSTabViewControllerTabStyle::toolbar);
    setTransitionOptions(NSTabViewControllerTransitionOptions::allowUserInteraction);
    // The window controller composes the title itself; a title propagated from the selected child
    // would compete with it.
    setCanPropagateSelectedChildViewControllerTitle(false);
    for (const PreferencesPage& row : preferencesPages()) {
        auto page = row.make();
        page->setBackgroundColor(NSColor::windowBackgroundColor());
        // The wrapper takes over ownership of the page, which becomes its view; that is why
        // tabViewDidSelectTabViewItem can cast the view back.
        auto controller = std::make_shared<PreferenceItemViewController>(std::unique_ptr<qo::View>(page.release()));
        qo::addTabViewItem(*this, controller, row.title(), row.image());
    }
}

void PreferencesViewController::tabViewDidSelectTabViewItem(NSTabView& tabView, NSTabViewItem* item)
{
    TabViewController::tabViewDidSelectTabViewItem(tabView, item);
    // A selection made before a handler is set is dropped, not kept for later.
    if (!item || !item->viewController() || !eventHandler_) return;
    if (auto* page = dynamic_cast<PreferencesTabView*>(item->viewController()->view())) eventHandler_({page->id()});
}

void PreferencesViewController::viewDidAppear()
{
    TabViewController::viewDidAppear();
    // Tracked each time the whole window content appears; switching tabs does not pass through
    // here.
    analytics()->track(ScreenAnalyticsEvent("preferences"));
}

}  // namespace ondrix
