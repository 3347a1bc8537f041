#pragma once
// The application over the QApplication: it runs the Qt event loop, which in turn runs the Dispatch main
// queue, and it answers the application's appearance and fonts from Qt.

#include "AppKit/NSAppearance.h"
#include "AppKit/NSApplicationNotifications.h"
#include "AppKit/NSFontProvider.h"
#include "Dispatch/MainLoop.h"
#include "AppKitQt/NSResponder.h"

#include <memory>
#include <vector>

class NSMenu;
class NSWindow;
class QObject;

inline const NSNotificationName NSApplicationDidFinishLaunchingNotification =
    "NSApplicationDidFinishLaunchingNotification";
inline const NSNotificationName NSApplicationWillTerminateNotification = "NSApplicationWillTerminateNotification";

class NSApplicationDelegate {
public:
    virtual ~NSApplicationDelegate() = default;
    virtual void applicationDidFinishLaunching() {}
    virtual bool applicationShouldTerminate() { return true; }
    virtual void applicationWillTerminate() {}
};

// Runs the main queue from the Qt event loop: a queued call soon, a single-shot timer for a deadline.
class QtMainQueueExecutor : public MainQueueExecutor {
public:
    void scheduleRun() override;
    void scheduleRun(DispatchTime deadline) override;
};

// Fonts over QFontDatabase and QFontMetricsF.
class QtFontProvider : public NSFontProvider {
public:
    bool hasFamily(std::string_view family) const override;
    std::string systemFontFamily() const override;
    Metrics metrics(const NSFont& font) const override;
};

// The application's appearance: the one set on the application, else aqua or dark aqua after the lightness
// of the Qt palette's window colour.
class QtAppearanceSource : public NSAppearanceSource {
public:
    std::shared_ptr<NSAppearance> effectiveAppearance() const override;
};

class NSApplication : public NSResponder {
public:
    enum class ActivationPolicy { regular = 0, accessory = 1, prohibited = 2 };

    // Made on first use, which needs the QApplication to exist; installs the executor, the font provider and
    // the appearance source.
    static NSApplication& shared();

    NSApplicationDelegate* delegate() const { return delegate_; }
    void setDelegate(NSApplicationDelegate* delegate) { delegate_ = delegate; }

    // Tells the delegate that launching finished and runs the event loop until `terminate` or `stop`.
    void run();
    void stop();
    // Ends the run when the delegate agrees, after telling it and posting the will-terminate notification.
    void terminate();
    bool isRunning() const { return running_; }

    // Has no effect on this platform beyond being remembered.
    ActivationPolicy activationPolicy() const { return activationPolicy_; }
    bool setActivationPolicy(ActivationPolicy policy);
    void activateIgnoringOtherApps(bool flag);

    // The application's own appearance; null follows the system (the Qt palette).
    const std::shared_ptr<NSAppearance>& appearance() const { return appearance_; }
    void setAppearance(std::shared_ptr<NSAppearance> appearance);
    std::shared_ptr<NSAppearance> effectiveAppearance() const;

    const std::vector<NSWindow*>& windows() const { return windows_; }
    // The window last made key that still exists.
    NSWindow* keyWindow() const { return keyWindow_; }

    // Sends an action to the target, or with none, along the key window's responder chain from its first
    // responder, then to the application. False when nothing implements it.
    bool sendAction(const Selector& action, ActionTarget* target, NSObject* sender);
    // What `sendAction` would run the action on, or null.
    ActionTarget* targetForAction(const Selector& action, ActionTarget* target, NSObject* sender);
    using NSResponder::targetForAction;

    // The menu whose items' key equivalents the application answers, from whichever window has the keyboard;
    // titled windows show it in a menu bar.
    const std::shared_ptr<NSMenu>& mainMenu() const { return mainMenu_; }
    void setMainMenu(std::shared_ptr<NSMenu> menu);
    // Kept for the application; this platform fills none of them.
    const std::shared_ptr<NSMenu>& servicesMenu() const { return servicesMenu_; }
    void setServicesMenu(std::shared_ptr<NSMenu> menu) { servicesMenu_ = std::move(menu); }
    const std::shared_ptr<NSMenu>& windowsMenu() const { return windowsMenu_; }
    void setWindowsMenu(std::shared_ptr<NSMenu> menu) { windowsMenu_ = std::move(menu); }
    const std::shared_ptr<NSMenu>& helpMenu() const { return helpMenu_; }
    void setHelpMenu(std::shared_ptr<NSMenu> menu) { helpMenu_ = std::move(menu); }

private:
    friend class NSWindow;
    friend class NSMenu;
    class PaletteWatcher;
    class KeyEquivalentWatcher;

    NSApplication();
    void effectiveAppearanceMayHaveChanged();
    void refreshMenuBars();

    NSApplicationDelegate* delegate_ = nullptr;
    bool running_ = false;
    ActivationPolicy activationPolicy_ = ActivationPolicy::regular;
    std::shared_ptr<NSAppearance> appearance_;
    std::vector<NSWindow*> windows_;
    NSWindow* keyWindow_ = nullptr;
    QObject* paletteWatcher_ = nullptr;
    QObject* keyEquivalentWatcher_ = nullptr;
    std::shared_ptr<NSMenu> mainMenu_;
    std::shared_ptr<NSMenu> servicesMenu_;
    std::shared_ptr<NSMenu> windowsMenu_;
    std::shared_ptr<NSMenu> helpMenu_;
};
