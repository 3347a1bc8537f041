/*
 * Ties together the program's start, its windows and its open documents. The constructor installs
 * the menus and initialises App::shared(); the will-finish callback applies the appearance and
 * connects the handlers, and the did-finish callback shows the welcome window. Requests from the
 * menus, the open panel, the welcome window and the platform meet in openURL, which keeps the
 * controllers in documentsControllers_; when the last of them closes, the welcome window comes
 * back. Handlers that drop a controller do so through releaseLater, because they run inside that
 * controller's own closing.
 */
#include "OndrixAppUI/Application.h"

#include "OndrixAppUI/Acknowledgments/AcknowledgmentsWindowController.h"
#include "OndrixAppUI/Common/Links.h"
#include "OndrixAppUI/Feedback/FeedbackWindowController.h"
#include "OndrixAppUI/Preferences/PreferencesPages.h"
#include "OndrixAppUI/Preferences/PreferencesWindowController.h"
#include "OndrixAppUI/Welcome/WelcomeWindowController.h"

#include "OndrixApp/App.h"
#include "OndrixApp/AppLog.h"
#include "OndrixApp/FileExtension.h"
#include "OndrixApp/Services/Analytics/AnalyticsModel.h"
#include "OndrixApp/Services/CrashReportingModel.h"
#include "OndrixApp/Services/ServiceFactory.h"
#include "OndrixApp/Settings/Persisted/AppAppearance.h"
#include "OndrixApp/Settings/Persisted/UISettings.h"
#include "OndrixApp/ShowcaseItem.h"
#include "OndrixApp/State.h"

#include "OndrixKit/Parsing/Encoding/SourceCode.h"
#include "vynFoundationExtensions/DataExtensions.h"
#include "vynUI/SystemAppearance.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

#include "AppKitQt/NSOpenPanel.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/NSUserDefaults.h"

#include <algorithm>

namespace ondrix {

namespace {

constexpr const char* launchDocumentKey = "qo.ondrix.beta.xib";
// How long the welcome window waits before it goes or comes back.
constexpr double welcomeDelay = 0.1;
constexpr double launchDocumentDelay = 0.5;

// Keeps a controller alive until the main queue's next turn, so that one let go of from inside its own
// window's closing is not destroyed under that closing.
void releaseLater(std::shared_ptr<void> object)
{
    // The block has nothing to run; its capture holds a reference until the queue destroys the
    // block.
    DispatchQueue::main().async([object = std::move(object)] {});
}

// Closes the welcome window once a document window has opened.
void closeLater(const std::shared_ptr<WelcomeWindowController>& welcome)
{
    // Held weakly, so the delay does not prolong the window's life and a window already gone is
    // left alone.
    DispatchQueue::main().asyncAfter(DispatchTime::now() + welcomeDelay,
                                     [weak = std::weak_ptr<WelcomeWindowController>(welcome)] {
                                         if (auto welcome = weak.lock()) welcome->window()->close();
                                     });
}

std::string describing(const std::optional<qo::ColorThemeID>& theme)
{
    return theme ? std::string(theme->rawValue()) : "-";
}

}  // namespace

// Escaped as a Swift literal, so that a path cannot break the line.
std::string describingPath(const std::string& path) { return "\"" + escapedStringLiteral(path) + "\""; }

std::string describingPaths(const std::vector<std::string>& paths)
{
    std::string out = "[";
    for (std::size_t i = 0; i < paths.size(); ++i) out += std::string(i ? ", " : "") + describingPath(paths[i]);
    return out + "]";
}

Application::Application()
    : uiSettings_(nullptr),
      welcomeWindowController_([] { return std::make_shared<WelcomeWindowController>(); })
{
    mainAppMenu_ = std::make_shared<MainMenu>();
    setMainMenu(mainAppMenu_);
    setServicesMenu(mainAppMenu_->servicesMenu());
    setWindowsMenu(mainAppMenu_->windowsMenu());
    setHelpMenu(mainAppMenu_->helpMenu());
    setDelegate(this);
    NSUserDefaults::standard()->registerDefaults({{"NSApplicationCrashOnExceptions", Any(true)}});
    // A later start of the program hands its documents to this one; only heard once the run begins.
    setSingleInstanceName("ondrix");
    App::shared().initialize();
}

Application::~Application()
{
    // Members and this class go before the NSApplication base, so neither an observation nor the
    // delegate pointer may still lead here when the base is destroyed.
    for (const auto& observer : observers_) observer->invalidate();
    if (delegate() == this) setDelegate(nullptr);
}

UISettings& Application::uiSettings()
{
    if (!uiSettings_) uiSettings_ = std::make_unique<UISettings>();
    return *uiSettings_;
}

void Application::applicationWillFinishLaunching()
{
    App::shared().willFinishLaunching();
    applySavedAppearance();
    // Follows the saved appearance, because the theme is derived from the effective appearance,
    // which that call may change.
    updateTheme();
    setupHandlers();
}

void Application::applySavedAppearance()
{
    // Stays null when nothing is saved or the type is neither light nor dark. It is set even then,
    // which removes an override left by an earlier choice.
    std::shared_ptr<NSAppearance> appearance;
    if (auto type = uiSettings().appearanceType()) {
        if (*type == AppearanceType::light) appearance = NSAppearance::appearanceNamed(NSAppearanceNameAqua);
        if (*type == AppearanceType::dark) appearance = NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua);
    }
    setAppearance(std::move(appearance));
}

void Application::updateTheme()
{
    App::shared().appearance().updateTheme(qo::SystemAppearance(*effectiveAppearance()));
}

void Application::setupHandlers()
{
    // A second pass would subscribe again and answer a settings or appearance change twice.
    if (isSetUp_) return;
    isSetUp_ = true;
    mainAppMenu_->setEventHandler([this](const MainMenu::Event& event) { handleMainMenuEvent(event); });
    welcomeWindowController_.setOnInitialized([this](std::shared_ptr<WelcomeWindowController>& controller) {
        // The controller owns this handler, so a strong pointer in it would form a cycle and keep
        // the controller alive.
        controller->onClose.set([this, weak = std::weak_ptr<WelcomeWindowController>(controller)] {
            auto closing = weak.lock();
            bool isCurrent = false;
            // Looks without making a window. A late close from a former window finds another one
            // current, or none, and must not reset the holder.
            welcomeWindowController_.ifInitialized([&](auto& current) { isCurrent = current == closing; });
            if (!isCurrent) return;
            releaseLater(closing);
            welcomeWindowController_.reset();
        });
        controller->viewController().eventHandler = [this](const WelcomeViewController::Event& event) {
            handleWelcomeEvent(event);
        };
        // Put off a turn so that the holder has finished making the window: updateRecentDocuments
        // reaches it through ifInitialized.
        DispatchQueue::main().async([this] { updateRecentDocuments(); });
    });
    mainAppMenu_->recentDocumentsMenu()->setEventHandler([this](const qo::RecentDocumentsMenu::Event& event) {
        if (event.kind == qo::RecentDocumentsMenu::Event::Kind::selected) openURL(event.url, true);
    });
    documentController_.onUpdate = [this] {
        if (welcomeWindowController_.isInitialized()) updateRecentDocuments();
    };

    UISettings& settings = uiSettings();
    // The theme is not updated here directly: when the new setting changes the effective
    // appearance, the observation further down does that.
    settings.observe(settings.appearanceTypeSetting().key(), true, [this] {
        auto type = uiSettings().appearanceType();
        appLog()->verbose("Changed system appearance: " + std::string(type ? rawValue(*type) : "-"));
        applySavedAppearance();
    });
    settings.observe(settings.darkThemeSetting().key(), true, [this] {
        appLog()->verbose("Changed dark theme: " + describing(uiSettings().darkTheme()));
        updateTheme();
    });
    settings.observe(settings.lightThemeSetting().key(), true, [this] {
        appLog()->verbose("Changed light theme: " + describing(uiSettings().lightTheme()));
        updateTheme();
    });
    // Covers both a changed setting and a change of the system's appearance while none is forced.
    // It works from the value in the notification rather than reading the property again.
    observers_.push_back(observe(
        effectiveAppearanceKeyPath, NSKeyValueObservingOptionNew,
        [](NSApplication&, const NSKeyValueObservedChange<std::shared_ptr<NSAppearance>>& change) {
            if (change.newValue && *change.newValue)
                App::shared().appearance().updateTheme(qo::SystemAppearance(**change.newValue));
        }));
    App::shared().state().onShowSettings().set(std::nullopt, [this](PreferencesPageID page) { showPreferences(page); });
}

void Application::applicationDidFinishLaunching()
{
    showWelcome();
    // The documents the application was started with opened before the welcome window was made: it goes
    // after their windows as it does after any new document window.
    if (!documentsControllers_.empty()) welcomeWindowController_.ifInitialized(closeLater);
    // The default's string is taken as a file path and opened half a second later, like any other
    // document. The path is copied into the block because the optional is gone by then.
    if (auto path = NSUserDefaults::standard()->stringForKey(launchDocumentKey)) {
        DispatchQueue::main().asyncAfter(DispatchTime::now() + launchDocumentDelay,
                                         [this, path = *path] { openURL(URL::fileURLWithPath(path), true); });
    }
    auto factory = App::shared().serviceFactory();
    factory->makeAnalyticsModel()->track(AppStartAnalyticsEvent());
    factory->makeCrashReportingModel()->submitPendingCrashReport();
}

void Application::showWelcome() { welcomeWindowController_.value()->showWindow(); }

void Application::openURL(const URL& url, bool shouldNoteAsRecentDocument, DocumentViewController::Panes panes)
{
    auto existing = std::find_if(documentsControllers_.begin(), documentsControllers_.end(),
                                 [&](const auto& controller) { return controller->url() == url; });
    // An open document just comes forward: it is not logged as a new opening or noted as recent
    // again, and the requested panes are ignored.
    if (existing != documentsControllers_.end()) {
        appLog()->verbose("Will activate existing window for URL '" + url.absoluteString() + "'");
        (*existing)->showWindow();
        return;
    }
    logOpenURL(url);
    auto controller = qo::make<DocumentWindowController>(url, panes);
    std::weak_ptr<DocumentWindowController> weakController = controller;
    // Both ends are weak: the controller owns this handler, and a strong pointer to itself would
    // never let it go. The locked pointer keeps it alive while the event is handled, even after
    // the list has dropped it.
    controller->eventHandler = [weakApplication = NSWeakReference<Application>(this),
                                weakController](DocumentWindowController::Event event) {
        auto* application = weakApplication.get();
        auto controller = weakController.lock();
        if (application && controller) application->handleDocumentWindowEvent(event, *controller);
    };
    // Listed at once, before the window is shown, so that a second request for the same URL in
    // this turn finds the controller instead of making another.
    documentsControllers_.push_back(controller);
    DispatchQueue::main().async([this, url, shouldNoteAsRecentDocument, weakController] {
        if (shouldNoteAsRecentDocument) documentController_.noteNewRecentDocumentURL(url);
        // Finds nothing if the document was dropped before this turn; the recent entry is noted
        // all the same.
        if (auto controller = weakController.lock()) controller->showWindow();
    });
    welcomeWindowController_.ifInitialized(closeLater);
}

void Application::logOpenURL(const URL& url)
{
    appLog()->verbose("Will open URL '" + url.absoluteString() + "'");
    App::shared().serviceFactory()->makeAnalyticsModel()->track(OpenURLAnalyticsEvent::fileURL(url));
}

void Application::handleDocumentWindowEvent(DocumentWindowController::Event event, DocumentWindowController& controller)
{
    if (event != DocumentWindowController::Event::close) return;
    auto found = std::find_if(documentsControllers_.begin(), documentsControllers_.end(),
                              [&](const auto& held) { return held.get() == &controller; });
    if (found != documentsControllers_.end()) {
        // Takes its own reference before erase gives up the list's, so the controller outlives the
        // window event it is reporting.
        releaseLater(*found);
        documentsControllers_.erase(found);
    }
    // Comes after the erase, as the check looks for an empty list.
    showWelcomeIfNoDocuments();
}

void Application::showWelcomeIfNoDocuments()
{
    if (!documentsControllers_.empty()) return;
    DispatchQueue::main().asyncAfter(DispatchTime::now() + welcomeDelay, [this] { showWelcome(); });
}

void Application::updateRecentDocuments()
{
    welcomeWindowController_.ifInitialized([this](const std::shared_ptr<WelcomeWindowController>& welcome) {
        WelcomeRecentDocumentsView& recent = welcome->viewController().rightContainerView();
        recent.setRecentDocumentsURLs(documentController_.recentDocumentURLs());
        recent.tableView().reloadData();
        recent.tableView().sizeLastColumnToFit();
    });
}

void Application::handleMainMenuEvent(const MainMenu::Event& event)
{
    using Kind = MainMenu::Event::Kind;
    switch (event.kind()) {
    case Kind::openShowcase: {
        ShowcaseItem item = *event.showcaseItem();
        // Bundled samples are opened without being noted, so they stay out of the recent
        // documents.
        if (auto url = resourceURL(item)) openURL(*url, false);
        else appLog()->error("Showcase not found: fileName=" + fileName(item));
        return;
    }
    case Kind::preferences: return showPreferences(std::nullopt);
    case Kind::open: return showOpenPanel();
    case Kind::welcome: return showWelcome();
    case Kind::feedback: return showFeedback();
    case Kind::releaseNotes: return openTellingFailure(WebsiteURL::releases, urlOpener_);
    case Kind::acknowledgments: return showAcknowledgments();
    }
}

void Application::handleWelcomeEvent(const WelcomeViewController::Event& event)
{
    using Kind = WelcomeViewController::Event::Kind;
    switch (event.kind()) {
    case Kind::openURLs: return openURLsOneATurn(event.urls());
    case Kind::openDocument: return showOpenPanel();
    case Kind::feedback: return showFeedback();
    case Kind::releaseNotes: return openTellingFailure(WebsiteURL::releases, urlOpener_);
    }
}

void Application::showOpenPanel()
{
    if (openFilesPanel_) {
        openFilesPanel_->makeKeyAndOrderFront();
        return;
    }
    auto panel = std::make_shared<NSOpenPanel>();
    panel->setCanChooseDirectories(false);
    panel->setAllowsMultipleSelection(true);
    std::vector<std::string> types;
    for (FileExtension kind : allFileExtensions) types.emplace_back(rawValue(kind));
    panel->setAllowedFileTypes(std::move(types));
    // Stored before begin, because the completion compares openFilesPanel_ with its own panel, and
    // the member is the strong reference that remains once this function returns.
    openFilesPanel_ = panel;
    panel->begin([this, weak = std::weak_ptr<NSOpenPanel>(panel)](NSModalResponse response) {
        auto panel = weak.lock();
        if (panel && response == NSModalResponse::OK)
            for (const URL& url : panel->URLs()) openURL(url, true);
        // Any answer, cancel included, clears the member, so the next request makes a fresh panel.
        if (openFilesPanel_ == panel) openFilesPanel_.reset();
    });
}

namespace {

// Made when there is none, forgotten when its window closes.
template <class Controller, class Bind>
Controller& showSingleton(std::shared_ptr<Controller>& held, Bind bindOnClose)
{
    if (!held) {
        held = qo::make<Controller>();
        // held is captured by reference, so it must outlive the controller; the callers pass
        // members of Application. Binding is left to them because onClose is a method on the
        // preferences and feedback controllers and a field on the acknowledgments one.
        bindOnClose(*held, [&held, weak = std::weak_ptr<Controller>(held)] {
            auto closing = weak.lock();
            // A close from a controller that has since been replaced must leave the newer one in
            // place.
            if (!closing || held != closing) return;
            releaseLater(closing);
            held.reset();
        });
    }
    return *held;
}

}  // namespace

void Application::showPreferences(std::optional<PreferencesPageID> page)
{
    auto& controller = showSingleton(preferencesController_, [](PreferencesWindowController& made, auto forget) {
        made.onClose().set(std::move(forget));
    });
    // Without a page, a window already open stays on the one it shows. With one, the tab is chosen
    // before the window comes forward.
    if (page) {
        controller.viewController()->setSelectedTabViewItemIndex(preferencesPageIndex(*page));
    }
    controller.showWindow();
}

void Application::showFeedback()
{
    showSingleton(feedbackController_, [](FeedbackWindowController& made, auto forget) {
        made.onClose().set(std::move(forget));
    }).showWindow();
}

void Application::showAcknowledgments()
{
    showSingleton(acknowledgmentsController_, [](AcknowledgmentsWindowController& made, auto forget) {
        made.onClose.set(std::move(forget));
    }).showWindow();
}

bool Application::applicationOpenFile(const std::string& filename)
{
    appLog()->verbose("Opening file: " + describingPath(filename));
    openURL(URL::fileURLWithPath(filename), true);
    return true;
}

void Application::applicationOpenFiles(const std::vector<std::string>& filenames)
{
    appLog()->verbose("Opening files: " + describingPaths(filenames));
    std::vector<URL> urls;
    for (const std::string& path : filenames) urls.push_back(URL::fileURLWithPath(path));
    openURLsOneATurn(urls);
}

void Application::openURLsOneATurn(const std::vector<URL>& urls)
{
    // Read before the insert: a queue with anything in it already has a turn coming. On an empty
    // queue, A, B and C open A now and leave B and C for later turns; a D that arrives meanwhile
    // lines up behind C without starting a second chain.
    bool isTurnScheduled = !queuedURLs_.empty();
    queuedURLs_.insert(queuedURLs_.end(), urls.begin(), urls.end());
    if (!isTurnScheduled) openNextQueuedURL();
}

void Application::openNextQueuedURL()
{
    if (queuedURLs_.empty()) return;
    // Moved out and popped before opening, so a call made during openURL sees just the documents
    // still waiting.
    URL url = std::move(queuedURLs_.front());
    queuedURLs_.pop_front();
    // Asked for first, so that a document that fails to open holds back none of those behind it.
    if (!queuedURLs_.empty()) DispatchQueue::main().async([this] { openNextQueuedURL(); });
    openURL(url, true, DocumentViewController::Panes::onResult);
}

bool Application::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    if (hasVisibleWindows) return false;
    showWelcome();
    return true;
}

void Application::applicationDidRegisterForRemoteNotifications(const Data& deviceToken)
{
    appLog()->verbose("Registered for remote notifications: \"" + qo::hexString(deviceToken) + "\"");
    App::shared().setDeviceToken(deviceToken);
}

// Logged and nothing more: the device token in App::shared() is left as it was.
void Application::applicationDidFailToRegisterForRemoteNotifications(const NSError& error) { appLog()->error(error); }

void Application::applicationDidReceiveRemoteNotification(const AnyDictionary&) {}

}  // namespace ondrix
