#pragma once
// Showing or hiding the application's Dock icon, and making the menu bar redraw for the application after
// such a switch.

#include <optional>

namespace qo {

struct NSApplicationDock {
    enum class AppIconDockVisibilityUpdateMethod : int { carbon = 0, appKit = 1 };
    enum class MenuBarVisibiityRefreshMenthod : int { viaMenuVisibilityToggle = 0, viaSystemAppActivation = 1 };

    // None for a raw value other than 0 or 1.
    static std::optional<AppIconDockVisibilityUpdateMethod> updateMethodFromRawValue(int rawValue);
    static std::optional<MenuBarVisibiityRefreshMenthod> refreshMethodFromRawValue(int rawValue);

    // `appKit` switches the activation policy between regular (visible) and accessory; `carbon` transforms
    // the current process into a foreground or a user-interface element application. True when accepted.
    // For the main thread.
    static bool setIconVisible(bool visible, AppIconDockVisibilityUpdateMethod method);
    // Returns at once; the work runs on the main queue, in two steps 0.1 seconds apart. Toggling hides the
    // menu bar, then shows it and activates the application with all its windows. System activation activates
    // the Dock (else the Finder) when one runs, then the application.
    static void refreshMenuBar(MenuBarVisibiityRefreshMenthod method);
};

}  // namespace qo
