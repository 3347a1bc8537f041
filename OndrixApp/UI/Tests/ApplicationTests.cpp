#include "OndrixAppUI/Application.h"

#include "ScreenTesting.h"
#include "TestApplication.h"
#include "TestLogCapture.h"

#include "OndrixAppUI/Acknowledgments/AcknowledgmentsWindowController.h"
#include "OndrixAppUI/Feedback/FeedbackWindowController.h"
#include "OndrixAppUI/Preferences/PreferencesWindowController.h"
#include "OndrixAppUI/Welcome/WelcomeWindowController.h"

#include "OndrixApp/App.h"
#include "OndrixApp/Document/DocumentProcessingModel.h"
#include "OndrixApp/Services/Analytics/AnalyticsModel.h"
#include "OndrixApp/Services/DefaultServiceFactory.h"
#include "OndrixApp/Settings/Persisted/AnalyticsSettings.h"
#include "OndrixApp/Settings/Persisted/AppAppearance.h"
#include "OndrixApp/Settings/Persisted/UISettings.h"
#include "OndrixApp/State.h"

#include "AppKitQt/NSOpenPanel.h"
#include "Dispatch/DispatchQueue.h"
#include "Dispatch/MainLoop.h"
#include "Foundation/Bundle.h"
#include "Foundation/NSUserDefaults.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupportGui/Grabs.h"
#include "vynFoundationExtensions/DataExtensions.h"
#include "vynTypes/AppId.h"
#include "vynUtil/AppVersion.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ondrix {
namespace {

using test::application;

// What the shell asked of the services: the usage events passed on and the crash-report submissions. The
// models are otherwise the default ones, which only log.
struct ServiceRecord {
    std::vector<std::string> events;
    int crashReportSubmissions = 0;
};

ServiceRecord& services()
{
    static ServiceRecord record;
    return record;
}

class RecordingAnalyticsModel : public AnalyticsModel {
public:
    using AnalyticsModel::track;
    void track(const std::string& action, const AnalyticsEvent::Parameters& parameters) override
    {
        std::string event = action;
        for (const auto& [key, value] : parameters) event += " " + key + "=" + value;
        services().events.push_back(event);
        AnalyticsModel::track(action, parameters);
    }
};

class RecordingCrashReportingModel : public DefaultCrashReportingModel {
public:
    void submitPendingCrashReport() override { ++services().crashReportSubmissions; }
};

class RecordingServiceFactory : public DefaultServiceFactory {
public:
    std::shared_ptr<CrashReportingModel> makeCrashReportingModel() override
    {
        return std::make_shared<RecordingCrashReportingModel>();
    }
    std::shared_ptr<AnalyticsModel> makeAnalyticsModel() override { return std::make_shared<RecordingAnalyticsModel>(); }
};

class RecordingApp : public App {
public:
    std::shared_ptr<ServiceFactory> serviceFactory() override { return std::make_shared<RecordingServiceFactory>(); }
};

// Before any test makes the application, which makes App::shared().
class RecordingAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override { App::setAppType<RecordingApp>(); }
};

const auto* const recordingAppEnvironment = ::testing::AddGlobalTestEnvironment(new RecordingAppEnvironment);

// What launching wrote and asked for; the application launches once per process.
struct LaunchRecord {
    std::vector<std::string> lines;
    ServiceRecord services;
    bool showsWelcomeWindow = false;
};

bool showsWelcomeWindow(Application& app)
{
    bool shown = false;
    app.welcomeWindowController().ifInitialized(
        [&](const std::shared_ptr<WelcomeWindowController>& controller) { shown = controller->window()->isVisible(); });
    return shown;
}

const LaunchRecord& launch()
{
    static const LaunchRecord record = [] {
        Application& app = application();
        test::TestLogCapture capture;
        services() = {};
        app.applicationWillFinishLaunching();
        app.applicationDidFinishLaunching();
        return LaunchRecord{capture.messages("App"), services(), showsWelcomeWindow(app)};
    }();
    return record;
}

// Runs the main loop until a task queued now, `delay` seconds ahead, has run: every step due no later has run too.
void runMainQueue(double delay = 0)
{
    auto ran = std::make_shared<bool>(false);
    // Without a delay the block is queued behind every block queued before it, which then have run: a timer due
    // at once runs ahead of them, and a loaded machine's turn may stop between it and them.
    if (delay > 0) DispatchQueue::main().asyncAfter(DispatchTime::now() + delay, [ran] { *ran = true; });
    else DispatchQueue::main().async([ran] { *ran = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return *ran; }, 5000));
}

const std::string xib = R"(<?xml version="1.0" encoding="UTF-8"?>
<document type="com.apple.InterfaceBuilder3.CocoaTouch.XIB" version="3.0" toolsVersion="21701" targetRuntime="iOS.CocoaTouch">
    <objects>
        <view contentMode="scaleToFill" id="v1">
            <rect key="frame" x="0.0" y="0.0" width="320" height="480"/>
        </view>
    </objects>
</document>
)";

// The running application launched, on user defaults of its own that every test starts from, with no
// document, panel or auxiliary window, no recent document and the welcome window on show.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const auto defaults = std::make_shared<NSUserDefaults>(std::nullopt);
        // The settings observers of the launch watch this store.
        NSUserDefaults::setStandard(defaults);
        qo::AppId::setOverridePrefix(std::nullopt);
        AnalyticsSettings().setTrackingEnabled(true);
        launch();
        closeEverything();
        services() = {};
    }
    void TearDown() override { closeEverything(); }

    void closeEverything()
    {
        for (const auto& controller : std::vector(app.documentsControllers())) controller->window()->performClose();
        if (auto panel = app.openFilesPanel()) panel->qtDialog()->reject();
        if (auto controller = app.preferencesController()) controller->window()->close();
        if (auto controller = app.feedbackController()) controller->window()->close();
        if (auto controller = app.acknowledgmentsController()) controller->window()->close();
        // The welcome window comes back 0.1 s after the last document window goes.
        runMainQueue(0.15);
        if (!showsWelcomeWindow(app)) app.handleMainMenuEvent(MainMenu::Event::welcome());
        EXPECT_TRUE(QTest::qWaitFor([&] { return showsWelcomeWindow(app); }, 5000));
        app.documentController().clearRecentDocuments(nullptr);
        EXPECT_TRUE(app.documentsControllers().empty());
    }

    // The document's window, once it is on show.
    DocumentWindowController* waitForWindow(const URL& url)
    {
        DocumentWindowController* found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (const auto& controller : app.documentsControllers())
                    if (controller->url() == url && controller->window()->isVisible()) found = controller.get();
                return found != nullptr;
            },
            10000))
            << url.absoluteString();
        return found;
    }

    std::vector<URL> recents() { return app.documentController().recentDocumentURLs(); }

    static std::vector<std::string> urlEvents()
    {
        std::vector<std::string> events;
        for (const auto& event : services().events)
            if (event.starts_with("url")) events.push_back(event);
        return events;
    }

    URL document(const std::string& name) { return URL::fileURLWithPath(directory.writeFile(name, xib)); }

    Application& app = application();
    testsupport::TemporaryDirectory directory;
};

TEST(ApplicationBundle, TheBuildWritesTheInformationFileBesideTheProgram)
{
    auto bundle = Bundle::mainBundle();
    EXPECT_EQ(bundle->bundleIdentifier(), "qo.ondrix");
    EXPECT_EQ(qo::AppVersion::short_(), ONDRIX_VERSION);
    EXPECT_GT(qo::AppVersion::buildNumber(), 0) << "the build is a whole number";
    EXPECT_EQ(qo::AppVersion::full(), std::string(ONDRIX_VERSION) + "x" + qo::AppVersion::build());
    EXPECT_TRUE(std::filesystem::is_directory(bundle->resourcePath()));
}

TEST(Application, IsTheSharedApplicationItsOwnDelegateWithTheMainMenuAndMakesTheAppObject)
{
    Application& app = application();
    EXPECT_EQ(&NSApplication::shared(), &app);
    EXPECT_EQ(app.delegate(), &app);
    EXPECT_EQ(app.mainMenu().get(), &app.mainAppMenu());
    EXPECT_EQ(app.servicesMenu(), app.mainAppMenu().servicesMenu());
    EXPECT_EQ(app.windowsMenu(), app.mainAppMenu().windowsMenu());
    EXPECT_EQ(app.helpMenu(), app.mainAppMenu().helpMenu());
    EXPECT_EQ(app.singleInstanceName(), "ondrix");
    EXPECT_EQ(NSDocumentController::existingSharedDocumentController(), &app.documentController());
    EXPECT_TRUE(NSUserDefaults::standard()->boolForKey("NSApplicationCrashOnExceptions"));
    EXPECT_EQ(test::applicationCreationLines(), (std::vector<std::string>{"(Memory) +++"}));
    EXPECT_FALSE(app.applicationShouldTerminateAfterLastWindowClosed());
}

TEST_F(ApplicationTest, LaunchingLogsEachSettingOnceBeforeTheWelcomeWindowThenCountsTheStartAndSendsTheCrashReport)
{
    const LaunchRecord& record = launch();
    auto at = [&](const std::string& prefix) {
        auto found = std::find_if(record.lines.begin(), record.lines.end(),
                                  [&](const std::string& line) { return line.starts_with(prefix); });
        return found - record.lines.begin();
    };
    std::vector<std::string> settings;
    std::copy_if(record.lines.begin(), record.lines.end(), std::back_inserter(settings),
                 [](const std::string& line) { return line.starts_with("Changed "); });
    EXPECT_EQ(settings, (std::vector<std::string>{"Changed system appearance: -", "Changed dark theme: -",
                                                  "Changed light theme: -"}));
    auto welcome = at("(Memory) +++");
    EXPECT_LT(at("Changed light theme: "), welcome) << "the welcome window is made after the settings lines";
    EXPECT_LT(welcome, at("Will collect: action=appStart; parameters=[:]"));
    EXPECT_TRUE(record.showsWelcomeWindow);
    test::grabToArtifact(*app.welcomeWindowController().value()->window()->contentView(), "application-welcome-window.png");
    auto appStarts = std::count(record.services.events.begin(), record.services.events.end(), "appStart");
    EXPECT_EQ(appStarts, 1) << "beside the welcome window's own screen event";
    EXPECT_EQ(record.services.crashReportSubmissions, 1);
}

TEST_F(ApplicationTest, OpeningAURLTwiceShowsOneWindowNotedAndCountedOnce)
{
    URL a = document("a.xib"), b = document("b.xib");
    test::TestLogCapture capture;
    app.openURL(a, true);
    ASSERT_EQ(app.documentsControllers().size(), 1u);
    EXPECT_FALSE(app.documentsControllers()[0]->window()->isVisible()) << "shown on the next turn";
    EXPECT_TRUE(recents().empty()) << "noted on the next turn";
    auto* shown = waitForWindow(a);
    ASSERT_TRUE(shown);
    EXPECT_EQ(recents(), std::vector<URL>{a});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown->documentViewController()->loadingView().superview(); }, 10000));
    test::grabToArtifact(*shown->window()->contentView(), "application-document-window.png");
    EXPECT_EQ(urlEvents(), std::vector<std::string>{"url fileUrl=file://a.xib"});
    auto lines = capture.messages("App");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Will open URL '" + a.absoluteString() + "'"), lines.end());

    app.documentController().noteNewRecentDocumentURL(b);
    test::TestLogCapture again;
    app.openURL(a, true);
    runMainQueue();
    std::vector<std::string> steps;
    for (const auto& line : again.messages("App"))
        if (line.starts_with("Will ")) steps.push_back(line);
    EXPECT_EQ(steps, std::vector<std::string>{"Will activate existing window for URL '" + a.absoluteString() + "'"});
    EXPECT_EQ(app.documentsControllers().size(), 1u);
    EXPECT_EQ(recents(), (std::vector<URL>{b, a})) << "not noted again";
    EXPECT_EQ(urlEvents().size(), 1u) << "not counted again";
}

TEST_F(ApplicationTest, ShowcaseSamplesAreNeverNotedAsRecentDocumentsEveryOtherRoadIs)
{
    URL other = document("other.xib"), picked = document("picked.storyboard");
    struct Road {
        const char* name;
        URL url;
        bool needsRecentEntry;
        std::function<void()> open;
        bool isNoted;
    };
    const URL sample = *resourceURL(ShowcaseItem::tvOSStoryboard);
    const std::vector<Road> roads{
        {"showcase menu", sample, false,
         [&] { app.handleMainMenuEvent(MainMenu::Event::openShowcase(ShowcaseItem::tvOSStoryboard)); }, false},
        {"drop on the welcome window", picked, false,
         [&] { app.handleWelcomeEvent(WelcomeViewController::Event::openURLs({picked})); }, true},
        {"recent documents menu", picked, true,
         [&] {
             auto& menu = *app.mainAppMenu().recentDocumentsMenu();
             menu.update();
             menu.performActionForItemAtIndex(1);
         },
         true},
        {"files from the desktop", picked, false, [&] { app.applicationOpenFiles({picked.path()}); }, true},
        {"one file from the desktop", picked, false, [&] { EXPECT_TRUE(app.applicationOpenFile(picked.path())); },
         true},
        {"launch-time document", picked, false,
         [&] {
             NSUserDefaults::standard()->setObject(Any::string(picked.path()), "qo.ondrix.beta.xib");
             app.applicationDidFinishLaunching();
             NSUserDefaults::standard()->removeObjectForKey("qo.ondrix.beta.xib");
             runMainQueue();
             EXPECT_TRUE(app.documentsControllers().empty()) << "opened 0.5 s after launching";
         },
         true},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        if (road.needsRecentEntry) app.documentController().noteNewRecentDocumentURL(road.url);
        app.documentController().noteNewRecentDocumentURL(other);
        road.open();
        ASSERT_TRUE(waitForWindow(road.url));
        runMainQueue();
        EXPECT_EQ(recents().front() == road.url, road.isNoted);
        closeEverything();
    }
}

// However many files a start names, the application answers between them: one opens a turn of the main queue.
TEST_F(ApplicationTest, TheFilesFromTheDesktopAreLoggedOnOneLineThenOpenedInOrderOneATurn)
{
    test::TestLogCapture capture;
    app.applicationOpenFiles({"/tmp/a.xib", "/tmp/b \"2\"\\\n.storyboard", "/tmp/c.xib"});
    auto lines = capture.messages("App");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], R"(Opening files: ["/tmp/a.xib", "/tmp/b \"2\"\\\n.storyboard", "/tmp/c.xib"])");
    EXPECT_EQ(app.documentsControllers().size(), 1u) << "the first at once";
    MainLoop::runPending();
    EXPECT_EQ(app.documentsControllers().size(), 2u) << "the next on the next turn";
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.documentsControllers().size() == 3; }, 5000))
        << "a file that cannot be read still gets its window";
    EXPECT_EQ(app.documentsControllers()[0]->url().path(), "/tmp/a.xib");
    EXPECT_EQ(app.documentsControllers()[1]->url().path(), "/tmp/b \"2\"\\\n.storyboard");
    EXPECT_EQ(app.documentsControllers()[2]->url().path(), "/tmp/c.xib");
}

// A later start that names many files none of which can be read: the main queue answers between the documents,
// a list handed over meanwhile opens after the first, and each window, in order, says why its file cannot be
// read, holding that message and no panes. The last one opened is the selected tab.
TEST_F(ApplicationTest, AHandOverOfManyUnreadableFilesAnswersBetweenThemAndEachWindowSaysWhy)
{
    using Kind = DocumentProcessingModel::PresentationEvent::Kind;
    std::vector<std::string> names, first, second;
    for (int index = 0; index < 30; ++index) names.push_back("Missing-" + std::to_string(index) + ".xib");
    const std::string folder = directory.path() + "/none";
    for (std::size_t index = 0; index < names.size(); ++index)
        (index < 20 ? first : second).push_back(folder + "/" + names[index]);
    app.applicationOpenFiles(first);
    std::vector<std::size_t> openedAtAnswers;
    for (int turn = 0; turn < 3; ++turn)
        DispatchQueue::main().async([&] { openedAtAnswers.push_back(app.documentsControllers().size()); });
    DispatchQueue::main().async([&] { app.applicationOpenFiles(second); });
    const auto& controllers = app.documentsControllers();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return controllers.size() == names.size() &&
                   std::all_of(controllers.begin(), controllers.end(), [&](const auto& controller) {
                       return controller->documentViewController()->model()->onPresentation().value().kind() == Kind::failure;
                   });
        },
        30000));
    ASSERT_EQ(openedAtAnswers.size(), 3u);
    EXPECT_LT(openedAtAnswers.back(), first.size()) << "the queue answered before the list was through";
    for (std::size_t index = 0; index < names.size(); ++index) {
        SCOPED_TRACE(names[index]);
        DocumentViewController& document = *controllers[index]->documentViewController();
        EXPECT_EQ(document.url().lastPathComponent(), names[index]);
        EXPECT_EQ(document.loadingView().errorLabel().stringValue(),
                  "The file \u201c" + names[index] + "\u201d couldn\u2019t be opened because there is no such file.");
        EXPECT_FALSE(document.hasPanes());
        EXPECT_EQ(document.contentView().subviews().size(), 0u);
    }
    NSWindow& last = *controllers.back()->window();
    ASSERT_EQ(last.tabbedWindows().size(), names.size());
    EXPECT_EQ(last.tabbedWindows().back(), &last);
    EXPECT_TRUE(last.isKeyWindow());
    EXPECT_TRUE(controllers.back()->documentViewController()->loadingView().errorLabel().QWidget::isVisible());
}

// The path is written as the list of several files writes each: quoted and escaped, so that a line feed in a
// file name cannot start a second line.
TEST_F(ApplicationTest, OneFileFromTheDesktopIsLoggedOnOneLineAndOpenedEvenWhenItCannotBeRead)
{
    struct Case {
        const char* path;
        const char* line;
    } cases[] = {
        {"/tmp/missing \"1\".xib", R"(Opening file: "/tmp/missing \"1\".xib")"},
        {"/tmp/two\nlines.xib", R"(Opening file: "/tmp/two\nlines.xib")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        test::TestLogCapture capture;
        EXPECT_TRUE(app.applicationOpenFile(c.path));
        auto lines = capture.messages("App");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], c.line);
        EXPECT_EQ(lines[0].find('\n'), std::string::npos);
        ASSERT_EQ(app.documentsControllers().size(), 1u);
        EXPECT_EQ(app.documentsControllers()[0]->url().path(), c.path);
        closeEverything();
    }
}

TEST_F(ApplicationTest, TheRemoteNotificationAnswersLogAndKeepTheToken)
{
    test::TestLogCapture capture;
    app.applicationDidRegisterForRemoteNotifications(Data{0x00, 0x0a, 0xff});
    EXPECT_EQ(capture.messages("App"), std::vector<std::string>{"Registered for remote notifications: \"000aff\""});
    ASSERT_TRUE(App::shared().deviceToken());
    EXPECT_EQ(qo::hexString(*App::shared().deviceToken()), "000aff");

    app.applicationDidFailToRegisterForRemoteNotifications(
        NSError("NSCocoaErrorDomain", 3010, {{"NSLocalizedDescription", "no remote notifications here"}}));
    ASSERT_EQ(capture.messages("App").size(), 2u);
    EXPECT_NE(capture.messages("App")[1].find("no remote notifications here"), std::string::npos);
    EXPECT_EQ(capture.lines().back().level, qo::LogLevel::error);

    app.applicationDidReceiveRemoteNotification({});
    EXPECT_EQ(capture.messages("App").size(), 2u) << "a notification does nothing";
    App::shared().setDeviceToken(std::nullopt);
}

TEST_F(ApplicationTest, AMissingShowcaseSampleIsLoggedAndOpensNothing)
{
    testsupport::TemporaryDirectory emptyBundle;
    auto bundle = Bundle::mainBundle();
    Bundle::setMainBundle(std::make_shared<Bundle>(emptyBundle.path()));
    test::TestLogCapture capture;
    app.handleMainMenuEvent(MainMenu::Event::openShowcase(ShowcaseItem::macOSXib));
    Bundle::setMainBundle(bundle);
    EXPECT_EQ(capture.messages("App"), std::vector<std::string>{"Showcase not found: fileName=Sample-macOS.xib"});
    EXPECT_TRUE(app.documentsControllers().empty());
}

TEST_F(ApplicationTest, TheWelcomeWindowGoesAfterANewDocumentWindowAndComesBackAfterTheLastOneCloses)
{
    URL a = document("a.xib"), b = document("b.storyboard");
    app.applicationOpenFiles({a.path(), b.path()});
    auto* first = waitForWindow(a);
    ASSERT_TRUE(first && waitForWindow(b));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app.welcomeWindowController().isInitialized(); }, 5000))
        << "closed and dropped";

    first->window()->performClose();
    ASSERT_EQ(app.documentsControllers().size(), 1u);
    runMainQueue(0.2);
    EXPECT_FALSE(app.welcomeWindowController().isInitialized()) << "one document window is still open";

    app.documentsControllers()[0]->window()->performClose();
    EXPECT_TRUE(app.documentsControllers().empty());
    EXPECT_FALSE(showsWelcomeWindow(app)) << "not at once";
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsWelcomeWindow(app); }, 5000));
}

TEST_F(ApplicationTest, TheWelcomeWindowShownAtLaunchGoesAfterTheDocumentsTheApplicationWasStartedWith)
{
    // Launch documents come to the delegate before the launch ends, while there is no welcome window yet.
    app.welcomeWindowController().value()->window()->close();
    ASSERT_FALSE(app.welcomeWindowController().isInitialized());
    URL a = document("a.xib");
    EXPECT_TRUE(app.applicationOpenFile(a.path()));
    app.applicationDidFinishLaunching();
    EXPECT_TRUE(showsWelcomeWindow(app)) << "shown as the launch ends";
    ASSERT_TRUE(waitForWindow(a));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app.welcomeWindowController().isInitialized(); }, 5000))
        << "left open under the document window";
}

TEST_F(ApplicationTest, ASecondDocumentOpensAsATabOfTheFirstDocumentWindow)
{
    URL a = document("a.xib"), b = document("b.storyboard");
    ASSERT_TRUE(app.applicationOpenFile(a.path()));
    auto* first = waitForWindow(a);
    ASSERT_TRUE(first);
    ASSERT_TRUE(app.applicationOpenFile(b.path()));
    auto* second = waitForWindow(b);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->window()->tabbedWindows(), (std::vector<NSWindow*>{first->window().get(), second->window().get()}));
    EXPECT_TRUE(second->window()->isKeyWindow());
    EXPECT_EQ(first->window()->qtWidget()->window(), second->window()->qtWidget()->window());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !second->documentViewController()->loadingView().superview(); }, 10000));
    testsupport::grabToArtifact(*second->window()->qtWidget()->window(), "application-document-tabs.png");

    // Closing the selected tab leaves the other document shown.
    second->window()->performClose();
    ASSERT_EQ(app.documentsControllers().size(), 1u);
    EXPECT_TRUE(first->window()->isVisible());
    EXPECT_TRUE(first->window()->qtWidget()->isVisible());
    EXPECT_TRUE(first->window()->tabbedWindows().empty());
}

TEST_F(ApplicationTest, AReopenWithoutAVisibleWindowShowsTheWelcomeWindow)
{
    EXPECT_FALSE(app.applicationShouldHandleReopen(true));
    auto welcome = app.welcomeWindowController().value();
    welcome->window()->close();
    EXPECT_FALSE(app.welcomeWindowController().isInitialized()) << "dropped as it closes";
    EXPECT_TRUE(app.applicationShouldHandleReopen(false));
    EXPECT_TRUE(showsWelcomeWindow(app));
    EXPECT_NE(app.welcomeWindowController().value(), welcome) << "a new one";
}

TEST_F(ApplicationTest, TheWelcomeWindowListsTheRecentDocumentsAndFollowsTheirChanges)
{
    URL a = document("a.xib"), b = document("b.xib");
    auto listed = [&] {
        return app.welcomeWindowController().value()->viewController().rightContainerView().recentDocumentsURLs();
    };
    app.documentController().noteNewRecentDocumentURL(a);
    app.documentController().noteNewRecentDocumentURL(b);
    EXPECT_EQ(listed(), (std::vector<URL>{b, a}));
    EXPECT_EQ(app.welcomeWindowController().value()->viewController().rightContainerView().tableView().numberOfRows(), 2);
    EXPECT_TRUE(app.sendAction("clearRecentDocuments:", nullptr, nullptr));
    EXPECT_TRUE(listed().empty());

    app.welcomeWindowController().value()->window()->close();
    app.documentController().noteNewRecentDocumentURL(a);
    app.handleMainMenuEvent(MainMenu::Event::welcome());
    EXPECT_TRUE(listed().empty()) << "a new welcome window fills its list on the next turn";
    runMainQueue();
    EXPECT_EQ(listed(), std::vector<URL>{a});
}

TEST_F(ApplicationTest, OneOpenPanelAtATimeForgottenWhenItEnds)
{
    URL a = document("a.xib");
    app.handleMainMenuEvent(MainMenu::Event::open());
    std::weak_ptr<NSOpenPanel> first = app.openFilesPanel();
    ASSERT_TRUE(first.lock());
    EXPECT_TRUE(first.lock()->isVisible());
    EXPECT_FALSE(first.lock()->canChooseDirectories());
    EXPECT_TRUE(first.lock()->allowsMultipleSelection());
    EXPECT_EQ(first.lock()->allowedFileTypes(), (std::vector<std::string>{"xib", "storyboard"}));
    app.handleWelcomeEvent(WelcomeViewController::Event::openDocument());
    EXPECT_EQ(app.openFilesPanel(), first.lock()) << "the same panel, brought forward";

    first.lock()->qtDialog()->reject();
    EXPECT_EQ(app.openFilesPanel(), nullptr);
    EXPECT_TRUE(first.expired());
    runMainQueue();
    EXPECT_TRUE(app.documentsControllers().empty());

    app.handleMainMenuEvent(MainMenu::Event::open());
    auto panel = app.openFilesPanel();
    ASSERT_TRUE(panel);
    QFileDialog* dialog = panel->qtDialog();
    dialog->setDirectory(QString::fromStdString(directory.path()));
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_TRUE(model && QTest::qWaitFor([&] { return model->rowCount(model->index(QString::fromStdString(directory.path()))) == 1; }));
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText("a.xib");
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open), Qt::LeftButton);
    EXPECT_EQ(app.openFilesPanel(), nullptr);
    ASSERT_TRUE(waitForWindow(a));
    EXPECT_EQ(recents(), std::vector<URL>{a});
}

TEST_F(ApplicationTest, EachAuxiliaryWindowIsOneAtATimeAndForgottenWhenItCloses)
{
    struct Window {
        const char* name;
        std::function<void()> show;
        std::function<std::shared_ptr<NSWindowController>()> held;
    };
    const std::vector<Window> windows{
        {"preferences", [&] { app.handleMainMenuEvent(MainMenu::Event::preferences()); },
         [&] { return std::shared_ptr<NSWindowController>(app.preferencesController()); }},
        {"feedback from the menu", [&] { app.handleMainMenuEvent(MainMenu::Event::feedback()); },
         [&] { return std::shared_ptr<NSWindowController>(app.feedbackController()); }},
        {"feedback from the welcome window", [&] { app.handleWelcomeEvent(WelcomeViewController::Event::feedback()); },
         [&] { return std::shared_ptr<NSWindowController>(app.feedbackController()); }},
        {"acknowledgments", [&] { app.handleMainMenuEvent(MainMenu::Event::acknowledgments()); },
         [&] { return std::shared_ptr<NSWindowController>(app.acknowledgmentsController()); }},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.name);
        window.show();
        std::weak_ptr<NSWindowController> first = window.held();
        ASSERT_TRUE(first.lock());
        EXPECT_TRUE(first.lock()->window()->isVisible());
        window.show();
        EXPECT_EQ(window.held(), first.lock());
        first.lock()->window()->close();
        EXPECT_EQ(window.held(), nullptr);
        // Gone once the turns that the close and the keyboard's move to another window started have run.
        EXPECT_TRUE(QTest::qWaitFor([&] { return first.expired(); }, 2000));
        window.show();
        ASSERT_TRUE(window.held());
        EXPECT_TRUE(window.held()->window()->isVisible());
        window.held()->window()->close();
    }
}

TEST_F(ApplicationTest, APageAskedForOpensThePreferencesWindowAtThatPage)
{
    App::shared().state().onShowSettings().fire(PreferencesPageID::feedback);
    auto preferences = app.preferencesController();
    ASSERT_TRUE(preferences);
    EXPECT_TRUE(preferences->window()->isVisible());
    EXPECT_EQ(preferences->viewController()->selectedTabViewItemIndex(), 2);
    App::shared().state().onShowSettings().fire(PreferencesPageID::appearance);
    EXPECT_EQ(app.preferencesController(), preferences);
    EXPECT_EQ(preferences->viewController()->selectedTabViewItemIndex(), 1);
    app.handleMainMenuEvent(MainMenu::Event::preferences());
    EXPECT_EQ(preferences->viewController()->selectedTabViewItemIndex(), 1) << "the menu chooses no page";
}

// The alerts on screen, on a window or alone.
std::vector<QMessageBox*> alertsOnScreen()
{
    std::vector<QMessageBox*> alerts;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) alerts.push_back(box);
    return alerts;
}

TEST_F(ApplicationTest, TheReleaseNotesOpenFromTheMenuAndTheWelcomeWindow)
{
    std::vector<std::string> opened;
    app.setURLOpener([&](const URL& url, const URLOpenCompletion& completion) {
        opened.push_back(url.absoluteString());
        completion(true);
    });
    app.handleMainMenuEvent(MainMenu::Event::releaseNotes());
    app.handleWelcomeEvent(WelcomeViewController::Event::releaseNotes());
    app.setURLOpener(openInBrowser);
    EXPECT_EQ(opened, (std::vector<std::string>(2, rawValue(WebsiteURL::releases))));
    EXPECT_TRUE(alertsOnScreen().empty());
}

// A link that no program takes (no browser, a failing opener) is not passed over in silence: an alert says so and
// shows the address, which can be selected and copied; it answers later, as the desktop's opener does.
TEST_F(ApplicationTest, AReleaseNotesLinkThatCannotBeOpenedShowsAnAlertWithTheAddress)
{
    const std::string address = rawValue(WebsiteURL::releases);
    app.setURLOpener([](const URL&, URLOpenCompletion completion) {
        DispatchQueue::main().async([completion = std::move(completion)] { completion(false); });
    });
    for (bool fromMenu : {true, false}) {
        SCOPED_TRACE(fromMenu ? "Help menu" : "welcome window");
        test::TestLogCapture capture;
        if (fromMenu) app.handleMainMenuEvent(MainMenu::Event::releaseNotes());
        else app.handleWelcomeEvent(WelcomeViewController::Event::releaseNotes());
        ASSERT_TRUE(QTest::qWaitFor([&] { return alertsOnScreen().size() == 1; }, 5000));
        QMessageBox* alert = alertsOnScreen().front();
        EXPECT_NE(alert->text().indexOf("The link could not be opened"), -1) << alert->text().toStdString();
        EXPECT_NE(alert->text().indexOf(QString::fromStdString(address)), -1) << alert->text().toStdString();
        EXPECT_TRUE(alert->textInteractionFlags() & Qt::TextSelectableByMouse);
        auto lines = capture.messages("App");
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Can't open URL '" + address + "'"), lines.end());
        if (!fromMenu) testsupport::grabToArtifact(*alert, "UnopenedLinkAlert.png", QImage::Format_RGB32);
        alert->close();
        QTest::qWait(10);
    }
    app.setURLOpener(openInBrowser);
}

TEST_F(ApplicationTest, TheSavedLookSettingsRuleTheAppearanceAndAreLogged)
{
    UISettings settings;
    struct Case {
        std::optional<AppearanceType> type;
        const char* line;
        std::optional<std::string> appearance;
    };
    const std::vector<Case> cases{
        {AppearanceType::dark, "Changed system appearance: dark", std::string(NSAppearanceNameDarkAqua)},
        {AppearanceType::light, "Changed system appearance: light", std::string(NSAppearanceNameAqua)},
        {AppearanceType::system, "Changed system appearance: system", std::nullopt},
        {std::nullopt, "Changed system appearance: -", std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.line);
        test::TestLogCapture capture;
        settings.setAppearanceType(each.type);
        EXPECT_EQ(capture.messages("App"), std::vector<std::string>{each.line});
        EXPECT_EQ(app.appearance() ? std::optional<std::string>(app.appearance()->name()) : std::nullopt, each.appearance);
    }
    test::TestLogCapture capture;
    settings.setDarkTheme(qo::ColorThemeID::solarized);
    settings.setLightTheme(qo::ColorThemeID::system);
    settings.setDarkTheme(std::nullopt);
    settings.setLightTheme(std::nullopt);
    EXPECT_EQ(capture.messages("App"), (std::vector<std::string>{"Changed dark theme: solarized", "Changed light theme: system",
                                                                 "Changed dark theme: -", "Changed light theme: -"}));
}

TEST_F(ApplicationTest, AnEffectiveAppearanceChangeUpdatesTheTheme)
{
    UISettings settings;
    settings.setAppearanceType(AppearanceType::light);
    auto before = App::shared().appearance().theme();
    app.setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    EXPECT_NE(App::shared().appearance().theme(), before) << "a new theme for the dark appearance";
    settings.setAppearanceType(std::nullopt);
}

}  // namespace
}  // namespace ondrix
