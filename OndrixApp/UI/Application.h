#pragma once
// The running application and its own delegate. It owns the main menu, the welcome window, the open panel,
// the preferences, feedback and acknowledgments windows and one window per open document; every way of
// opening a document ends in openURL. It keeps the application's appearance in step with the saved setting.
// Creating it creates App::shared() and runs its initialize() hook. Main thread only.
#include "OndrixAppUI/Document/DocumentWindowController.h"
#include "OndrixAppUI/DocumentController.h"
#include "OndrixAppUI/Main/MainMenu.h"
#include "OndrixAppUI/Welcome/WelcomeViewController.h"

#include "OndrixApp/Preferences/PreferencesPageID.h"
#include "OndrixApp/WebsiteURL.h"

#include "vynTypes/QORLazyProperty.h"

#include "AppKitQt/NSApplication.h"
#include "Foundation/URL.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NSKeyValueObservation;
class NSOpenPanel;

namespace ondrix {

class AcknowledgmentsWindowController;
class FeedbackWindowController;
class PreferencesWindowController;
class UISettings;
class WelcomeWindowController;

class Application : public NSApplication, public NSApplicationDelegate {
public:
    using WelcomeHolder = qo::QORLazyProperty<std::shared_ptr<WelcomeWindowController>>;

    // Made by the shared-application call: NSApplication::sharedApplication<Application>(). Installs the main
    // menu, becomes its own delegate, registers "NSApplicationCrashOnExceptions" and makes App::shared().
    Application();
    ~Application() override;

    // Applies the saved appearance and subscribes to the menus, windows and settings; runs once.
    void applicationWillFinishLaunching() override;
    // Shows the welcome window, schedules the launch-time document, counts the start and sends a pending
    // crash report.
    void applicationDidFinishLaunching() override;
    // Opens the path as a document, noted as recent; true also for a file that cannot be read, which the
    // document window reports.
    bool applicationOpenFile(const std::string& filename) override;
    // Opens each path as a document, noted as recent: the first now, each other one on a later turn of the
    // main queue, so that the application answers between them however many a start names.
    void applicationOpenFiles(const std::vector<std::string>& filenames) override;
    // Keeps the token in App::shared(). Nothing here asks for remote notifications: these only answer the
    // platform.
    void applicationDidRegisterForRemoteNotifications(const Data& deviceToken) override;
    void applicationDidFailToRegisterForRemoteNotifications(const NSError& error) override;
    void applicationDidReceiveRemoteNotification(const AnyDictionary& userInfo) override;
    // Without a visible window, shows the welcome window and answers true.
    bool applicationShouldHandleReopen(bool hasVisibleWindows) override;
    // The process outlives its windows.
    bool applicationShouldTerminateAfterLastWindowClosed() override { return false; }

    // Brings the URL's window forward, or opens a new one, shown and noted as recent on the next turn; its panes
    // are made as `panes` says.
    void openURL(const URL& url, bool shouldNoteAsRecentDocument,
                 DocumentViewController::Panes panes = DocumentViewController::Panes::withView);

    void handleMainMenuEvent(const MainMenu::Event& event);
    void handleWelcomeEvent(const WelcomeViewController::Event& event);
    void handleDocumentWindowEvent(DocumentWindowController::Event event, DocumentWindowController& controller);

    // One panel at a time: a second call brings the one on show forward.
    void showOpenPanel();
    // The one preferences window, at the page when one is given.
    void showPreferences(std::optional<PreferencesPageID> page);
    void showFeedback();
    void showAcknowledgments();
    // Copies the recent documents into the welcome window's list.
    void updateRecentDocuments();
    // With no document window left, the welcome window 0.1 s from now.
    void showWelcomeIfNoDocuments();

    UISettings& uiSettings();
    WelcomeHolder& welcomeWindowController() { return welcomeWindowController_; }
    MainMenu& mainAppMenu() { return *mainAppMenu_; }
    const std::vector<std::shared_ptr<DocumentWindowController>>& documentsControllers() const
    {
        return documentsControllers_;
    }
    DocumentController& documentController() { return documentController_; }
    const std::shared_ptr<NSOpenPanel>& openFilesPanel() const { return openFilesPanel_; }
    const std::shared_ptr<PreferencesWindowController>& preferencesController() const { return preferencesController_; }
    const std::shared_ptr<FeedbackWindowController>& feedbackController() const { return feedbackController_; }
    const std::shared_ptr<AcknowledgmentsWindowController>& acknowledgmentsController() const
    {
        return acknowledgmentsController_;
    }

    // Where the release notes open; the browser unless replaced.
    void setURLOpener(URLOpener opener) { urlOpener_ = std::move(opener); }

private:
    void setupHandlers();
    // Logs and counts the opening of a new document.
    void logOpenURL(const URL& url);
    // The saved appearance type on the application: light, dark, or none to follow the system.
    void applySavedAppearance();
    void updateTheme();
    void showWelcome();
    // Queues the URLs behind those still waiting and opens the next one, noted as recent. Their windows make
    // their panes once their documents are read, so that those that cannot be read hold only their messages.
    void openURLsOneATurn(const std::vector<URL>& urls);
    void openNextQueuedURL();

    std::unique_ptr<UISettings> uiSettings_;
    WelcomeHolder welcomeWindowController_;
    std::shared_ptr<MainMenu> mainAppMenu_;
    // In the order of opening; one per URL.
    std::vector<std::shared_ptr<DocumentWindowController>> documentsControllers_;
    // Documents named together that wait for their turn, in order; a turn is scheduled while any wait.
    std::deque<URL> queuedURLs_;
    DocumentController documentController_;
    std::shared_ptr<NSOpenPanel> openFilesPanel_;
    std::shared_ptr<PreferencesWindowController> preferencesController_;
    std::shared_ptr<FeedbackWindowController> feedbackController_;
    std::shared_ptr<AcknowledgmentsWindowController> acknowledgmentsController_;
    std::vector<std::shared_ptr<NSKeyValueObservation>> observers_;
    URLOpener urlOpener_ = openInBrowser;
    bool isSetUp_ = false;
};

// A path as the log writes it, quoted and escaped: "/b \"2\".xib"; a line feed is written as \n.
std::string describingPath(const std::string& path);
// A list of paths as the log writes it: ["/a.xib", "/b \"2\".xib"].
std::string describingPaths(const std::vector<std::string>& paths);

}  // namespace ondrix
