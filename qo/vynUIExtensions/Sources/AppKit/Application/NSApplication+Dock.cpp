/*
 * Switches the application between having a Dock icon and having none, and nudges the menu bar
 * into redrawing afterwards. The switch happens at once and reports success, while the refresh is
 * queued on the main queue and reports nothing. The two are independent calls: changing the
 * visibility does not start a refresh, so a caller wanting both makes both.
 */
#include "vynUIExtensions/AppKit/Application/NSApplication+Dock.h"

#include "AppKit/ProcessTransform.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSMenu.h"
#include "AppKitQt/NSRunningApplication.h"
#include "Dispatch/DispatchQueue.h"

namespace qo {

namespace {

// Seconds between the two steps of a refresh.
constexpr double stepDelay = 0.1;

// The closing step of both refresh methods, which brings the application back to the front.
void activateCurrentApplication()
{
    NSRunningApplication::currentApplication()->activateWithOptions(NSApplicationActivateAllWindows |
                                                                    NSApplicationActivateIgnoringOtherApps);
}

}  // namespace

std::optional<NSApplicationDock::AppIconDockVisibilityUpdateMethod> NSApplicationDock::updateMethodFromRawValue(
    int rawValue)
{
    // Checked before the cast, which would otherwise accept any integer and yield a value that
    // matches no case of the switches below.
    if (rawValue != 0 && rawValue != 1) return std::nullopt;
    return AppIconDockVisibilityUpdateMethod(rawValue);
}

std::optional<NSApplicationDock::MenuBarVisibiityRefreshMenthod> NSApplicationDock::refreshMethodFromRawValue(
    int rawValue)
{
    if (rawValue != 0 && rawValue != 1) return std::nullopt;
    return MenuBarVisibiityRefreshMenthod(rawValue);
}

bool NSApplicationDock::setIconVisible(bool visible, AppIconDockVisibilityUpdateMethod method)
{
    switch (method) {
    case AppIconDockVisibilityUpdateMethod::appKit:
        return NSApplication::shared().setActivationPolicy(visible ? NSApplication::ActivationPolicy::regular
                                                                   : NSApplication::ActivationPolicy::accessory);
    case AppIconDockVisibilityUpdateMethod::carbon: {
        ProcessSerialNumber current{0, kCurrentProcess};
        // The call answers a status code in which 0 means success, hence the comparison.
        return TransformProcessType(&current, visible ? kProcessTransformToForegroundApplication
                                                      : kProcessTransformToUIElementApplication) == 0;
    }
    }
    // Reached only by a value that is neither enumerator.
    return false;
}

void NSApplicationDock::refreshMenuBar(MenuBarVisibiityRefreshMenthod method)
{
    // The method is captured by value because this function returns before the block runs.
    DispatchQueue::main().async([method] {
        switch (method) {
        case MenuBarVisibiityRefreshMenthod::viaMenuVisibilityToggle:
            NSMenu::setMenuBarVisible(false);
            // Queued with a delay instead of sleeping, so the main thread stays free to carry out
            // the hiding before the bar is shown again.
            DispatchQueue::main().asyncAfter(DispatchTime::now() + stepDelay, [] {
                NSMenu::setMenuBarVisible(true);
                activateCurrentApplication();
            });
            break;
        case MenuBarVisibiityRefreshMenthod::viaSystemAppActivation: {
            auto found = NSRunningApplication::runningApplicationsWithBundleIdentifier("com.apple.dock");
            if (found.empty())
                found = NSRunningApplication::runningApplicationsWithBundleIdentifier("com.apple.finder");
            // With neither running, this step is skipped and only the delayed activation below
            // happens.
            if (!found.empty()) found.front()->activateWithOptions(0);
            DispatchQueue::main().asyncAfter(DispatchTime::now() + stepDelay, [] { activateCurrentApplication(); });
            break;
        }
        }
    });
}

}  // namespace qo
