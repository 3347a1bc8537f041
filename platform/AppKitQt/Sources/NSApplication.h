#pragma once
// The application over the QApplication: it runs the Qt event loop, which in turn runs the Dispatch main
// queue, and it answers the application's appearance and fonts from Qt.

#include "AppKit/NSAppearance.h"
#include "AppKit/NSApplicationNotifications.h"
#include "AppKit/NSFontProvider.h"
#include "Dispatch/MainLoop.h"
#include "Foundation/Any.h"
#include "Foundation/Badge.h"
#include "Foundation/Data.h"
#include "Foundation/NSError.h"
#include "AppKitQt/NSResponder.h"

#include <memory>
#include <string>
#include <vector>

class NSMenu;
class NSMenuItem;
class NSWindow;
class QObject;
class SingleInstanceChannel;

inline const NSNotificationName NSApplicationDidFinishLaunchingNotification =
    "NSApplicationDidFinishLaunchingNotification";
inline const NSNotificationName NSApplicationWillTerminateNotification = "NSApplicationWillTerminateNotification";
inline const NSNotificationName NSApplicationWillFinishLaunchingNotification =
    "NSApplicationWillFinishLaunchingNotification";

class NSApplicationDelegate {
public:
    virtual ~NSApplicationDelegate() = default;
    virtual void applicationWillFinishLaunching() {}
    // The documents named on the command line, as absolute paths, between will- and did-finish-launching.
    // Also the documents a later start of the application handed over (see `setSingleInstanceName`).
    // A single document comes to `applicationOpenFile`, which by default hands it on as a list of one;
    // several come to `applicationOpenFiles`. True when the document was (or will be) opened.
    virtual bool applicationOpenFile(const std::string& path)
    {
        applicationOpenFiles({path});
        return true;
    }
    virtual void applicationOpenFiles(const std::vector<std::string>&) {}
    // Answers about remote notifications. Nothing on this platform registers for them or delivers them,
    // so they are only called by whoever stands in for the system.
    virtual void applicationDidRegisterForRemoteNotifications(const Data& /*deviceToken*/) {}
    virtual void applicationDidFailToRegisterForRemoteNotifications(const NSError& /*error*/) {}
    virtual void applicationDidReceiveRemoteNotification(const AnyDictionary& /*userInfo*/) {}
    virtual void applicationDidFinishLaunching() {}
    // A later start without documents asks the running application to reopen; true when it handled it.
    virtual bool applicationShouldHandleReopen(bool /*hasVisibleWindows*/) { return true; }
    // Asked when the last window has closed; true ends the run, else the process outlives its windows.
    virtual bool applicationShouldTerminateAfterLastWindowClosed() { return false; }
    virtual bool applicationShouldTerminate() { return true; }
    virtual void applicationWillTerminate() {}
};

// Runs the main queue from the Qt event loop: soon, as an event posted at low priority, so that the paints
// and input already waiting come first; for deadlines one precise timer, kept at the earliest deadline asked
// for and started again by the run for the next one.
class QtMainQueueExecutor : public MainQueueExecutor, public std::enable_shared_from_this<QtMainQueueExecutor> {
public:
    QtMainQueueExecutor();
    ~QtMainQueueExecutor() override;
    void scheduleRun() override;
    void scheduleRun(DispatchTime deadline) override;

private:
    struct DeadlineTimer;
    struct PostedRun;
    // On the main thread.
    void arm(DispatchTime deadline);

    std::unique_ptr<DeadlineTimer> deadlineTimer_;
    std::unique_ptr<PostedRun> postedRun_;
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

    ~NSApplication() override;

    // Made on first use, with a QApplication over the launch arguments unless one exists; installs the
    // executor, the font provider and the appearance source.
    static NSApplication& shared();
    // The shared application when it has been made; null before.
    static NSApplication* sharedIfMade() { return instance_; }
    // The shared application, made on first use as a Subclass, which must be default-constructible; the
    // one made before must be of that class.
    template <class Subclass>
    static Subclass& sharedApplication()
    {
        if (!instance_) new Subclass;
        return dynamic_cast<Subclass&>(*instance_);
    }

    NSApplicationDelegate* delegate() const { return delegate_; }
    void setDelegate(NSApplicationDelegate* delegate) { delegate_ = delegate; }

    // Finishes launching, then runs the event loop until `terminate` or `stop`. Meanwhile SIGTERM and SIGINT
    // go through `terminate`.
    void run();

    // One instance per user. With a name set before `run`, the run first offers the documents of the command
    // line (with none, a reopen) to the instance of that name the user already runs; when that instance
    // takes them, the run returns at once, before launching, and `handedOverToRunningInstance` is true.
    // Otherwise this application becomes that instance: a later start's documents reach the delegate as
    // `applicationOpenFiles`, and a later start without any as `applicationShouldHandleReopen`.
    // A new name (or none) lets go of the one this application listened under.
    void setSingleInstanceName(std::string name);
    const std::string& singleInstanceName() const { return singleInstanceName_; }
    bool handedOverToRunningInstance() const { return handedOver_; }
    // Tells the delegate and observers that launching will finish, hands the delegate the documents named on
    // the command line, then tells them that launching finished.
    virtual void finishLaunching();
    // The launch arguments that name documents: all but the first, Qt's own options, "-key value" pairs of
    // the user defaults and other options; relative paths become absolute.
    static std::vector<std::string> documentPaths(const std::vector<std::string>& arguments);
    void stop();
    // Ends the run when the delegate agrees, after telling it and posting the will-terminate notification.
    void terminate();
    bool isRunning() const { return running_; }

    // The application menu's standard actions, answered along the responder chain as
    // "orderFrontStandardAboutPanel:", "hide:", "unhideAllApplications:" and "arrangeInFront:". No other
    // application is this one's to hide, so "hideOtherApplications:" is not answered and its item stays
    // disabled.
    // The about panel shows the main bundle's icon ("CFBundleIconFile"), name ("CFBundleName", else the
    // process name), version ("CFBundleShortVersionString", the build "CFBundleVersion" in brackets) and
    // copyright ("NSHumanReadableCopyright"). There is one panel; asking again brings it forward.
    void orderFrontStandardAboutPanel();
    // The about panel while it is open; null before and after.
    NSWindow* aboutPanel() const;
    // Hides every window of the application (panels and alerts too) and remembers them; `unhide` shows
    // them again, the key window in front. A later start of the application unhides it first.
    void hide();
    void unhide();
    bool isHidden() const;
    // Brings every visible window to the front, the key window frontmost.
    void arrangeInFront();

    // Has no effect on this platform beyond being remembered.
    ActivationPolicy activationPolicy() const { return activationPolicy_; }
    bool setActivationPolicy(ActivationPolicy policy);
    void activateIgnoringOtherApps(bool flag);

    // The application's own appearance; null follows the system (the Qt palette).
    const std::shared_ptr<NSAppearance>& appearance() const { return appearance_; }
    void setAppearance(std::shared_ptr<NSAppearance> appearance);
    // Observable under this key: a change, by `setAppearance` or by the system's palette, reaches key-value
    // observers once, synchronously, on the main thread.
    std::shared_ptr<NSAppearance> effectiveAppearance() const;
    static inline const KeyPath<NSApplication, std::shared_ptr<NSAppearance>> effectiveAppearanceKeyPath{
        "effectiveAppearance"};
    Any valueForKey(const std::string& key) const override;

    const std::vector<NSWindow*>& windows() const { return windows_; }
    // The window last made key that still exists.
    NSWindow* keyWindow() const { return keyWindow_; }
    // Shows the error's description in an alert on no window, modal to the application, and returns without
    // waiting.
    void presentError(const NSError& error) override;

    // Sends an action to the target, or with none, along the key window's responder chain from its first
    // responder, then to the application, then to the shared document controller once one exists. False
    // when nothing implements it.
    bool sendAction(const Selector& action, ActionTarget* target, NSObject* sender);
    // What `sendAction` would run the action on, or null.
    ActionTarget* targetForAction(const Selector& action, ActionTarget* target, NSObject* sender);
    using NSResponder::targetForAction;

    // The menu whose items' key equivalents the application answers, from whichever window has the keyboard;
    // titled windows show it in a menu bar.
    const std::shared_ptr<NSMenu>& mainMenu() const { return mainMenu_; }
    void setMainMenu(std::shared_ptr<NSMenu> menu);
    // Kept for the application; this platform fills none of them but the Window menu, which gets the
    // window-tab items ("Show Previous Tab" Control-Shift-Tab, "Show Next Tab" Control-Tab, "Move Tab to New
    // Window", "Merge All Windows") before its "arrangeInFront:" item, or at its end, once. Each time it
    // updates, the menu ends with one item per shown titled window that is not excluded from it, in the order
    // the windows were made, titled as the window and checked for the key window; choosing one brings its
    // window forward and makes it key.
    const std::shared_ptr<NSMenu>& servicesMenu() const { return servicesMenu_; }
    void setServicesMenu(std::shared_ptr<NSMenu> menu) { servicesMenu_ = std::move(menu); }
    const std::shared_ptr<NSMenu>& windowsMenu() const { return windowsMenu_; }
    void setWindowsMenu(std::shared_ptr<NSMenu> menu);
    const std::shared_ptr<NSMenu>& helpMenu() const { return helpMenu_; }
    void setHelpMenu(std::shared_ptr<NSMenu> menu) { helpMenu_ = std::move(menu); }

    // For a window, as it comes, goes (no longer key) or becomes key.
    void addWindow(Badge<NSWindow>, NSWindow* window) { windows_.push_back(window); }
    void removeWindow(Badge<NSWindow>, NSWindow* window);
    void setKeyWindow(Badge<NSWindow>, NSWindow* window) { keyWindow_ = window; }
    // For a menu, after the menu bar showed or went, or the main menu's items changed.
    void refreshMenuBars(Badge<NSMenu>) { refreshMenuBars(); }
    // For a menu about to update: when it is the Window menu, its window items follow the windows.
    void menuWillUpdate(Badge<NSMenu>, NSMenu& menu)
    {
        if (&menu == windowsMenu_.get()) refreshWindowItems();
    }

protected:
    NSApplication();

private:
    class PaletteWatcher;
    class KeyEquivalentWatcher;

    static inline NSApplication* instance_ = nullptr;

    // After a window closed, while running: with no window left visible, asks the delegate whether to end.
    void lastWindowClosed();
    void effectiveAppearanceMayHaveChanged();
    // Hands the command line's documents to a running instance, or starts listening as that instance.
    bool handOverOrListen();
    // What a later start handed over: its documents, or none for a reopen.
    void handleLaterStart(const std::vector<std::string>& paths);
    // One document to `applicationOpenFile`, several to `applicationOpenFiles`.
    void openDocuments(const std::vector<std::string>& paths);
    void refreshMenuBars();
    void installStandardActions();
    // The Window menu's items for the windows, as they stand now.
    void refreshWindowItems();

    NSApplicationDelegate* delegate_ = nullptr;
    bool running_ = false;
    // Set by `stop`, so that a stop before the loop begins still ends the run.
    bool stopRequested_ = false;
    ActivationPolicy activationPolicy_ = ActivationPolicy::regular;
    std::shared_ptr<NSAppearance> appearance_;
    // The effective appearance observers were last told of; the old value while a change is announced.
    std::shared_ptr<NSAppearance> reportedAppearance_;
    bool announcingAppearance_ = false;
    std::string singleInstanceName_;
    std::unique_ptr<SingleInstanceChannel> singleInstance_;
    bool handedOver_ = false;
    std::vector<NSWindow*> windows_;
    NSWindow* keyWindow_ = nullptr;
    QObject* paletteWatcher_ = nullptr;
    QObject* keyEquivalentWatcher_ = nullptr;
    std::shared_ptr<NSMenu> mainMenu_;
    std::shared_ptr<NSMenu> servicesMenu_;
    std::shared_ptr<NSMenu> windowsMenu_;
    // The items of the windows in the Window menu, the separator before them first.
    std::vector<std::shared_ptr<NSMenuItem>> windowItems_;
    std::shared_ptr<NSMenu> helpMenu_;
    struct StandardActionsState;
    std::shared_ptr<StandardActionsState> standardActions_;
};
