/*
 * Owns the preferences window and keeps its title in step with the selected page. The tab
 * controller reports a selection as an event, showTitle looks up the page's row and sets the
 * title, and closing the window reaches onClose through the window's delegate call.
 */
#include "OndrixAppUI/Preferences/PreferencesWindowController.h"

#include "OndrixAppUI/Preferences/PreferencesPages.h"
#include "OndrixAppUI/Preferences/PreferencesTabView.h"

#include "OndrixAppUI/Common/Controls.h"

#include "OndrixApp/AppLog.h"
#include "OndrixApp/L10n.h"

#include "vynUIExtensions/AppKit/Windows/NSWindow+Helpers.h"

namespace ondrix {

PreferencesWindowController::PreferencesWindowController()
    : PreferencesWindowController(std::make_shared<PreferencesViewController>())
{
}

// The base is initialised before the member, so it receives the controller while the parameter
// still holds it; only then is the pointer moved.
PreferencesWindowController::PreferencesWindowController(std::shared_ptr<PreferencesViewController> controller)
    : WindowController(qo::makeWindow(CGRect(0, 0, 400, 300),
                                      NSWindow::StyleMask::titled | NSWindow::StyleMask::closable),
                       controller),
      viewController_(std::move(controller))
{
    const auto& window = øwindow();
    window->setCollectionBehavior(auxiliaryWindowBehavior);
    // The lookup may give null for a button the window lacks, hence the check.
    for (auto type : {NSWindow::ButtonType::zoomButton, NSWindow::ButtonType::miniaturizeButton})
        if (NSButton* button = window->standardWindowButton(type)) button->setHidden(true);
    appLog()->traceInit("init()");
}

PreferencesWindowController::~PreferencesWindowController()
{
    // Clears the delegate only while it is this object, so a delegate installed by someone else
    // stays in place.
    if (øwindow()->delegate() == this) øwindow()->setDelegate(nullptr);
    appLog()->traceDeinit("deinit");
}

void PreferencesWindowController::setupHandlers()
{
    WindowController::setupHandlers();
    // Needed for windowWillClose to be called, and so for onClose to fire.
    øwindow()->setDelegate(this);
    NSWeakReference<PreferencesWindowController> weakSelf(this);
    // The view controller keeps this handler and may outlive the window controller, so the capture
    // is weak.
    viewController_->setEventHandler([weakSelf](const PreferencesViewController::Event& event) {
        if (auto* controller = weakSelf.get()) controller->showTitle(event.selected);
    });
}

void PreferencesWindowController::setupDefaults()
{
    WindowController::setupDefaults();
    // Gives the window a title without waiting for a selection event; the defaults page is the
    // first tab.
    showTitle(PreferencesPageID::defaults);
}

void PreferencesWindowController::showTitle(PreferencesPageID page)
{
    øwindow()->setTitle(L10n::Preferences::Window::title(preferencesPage(page).title()));
}

void PreferencesWindowController::windowWillClose(NSWindow&) { onClose_.fire(); }

}  // namespace ondrix
