#pragma once
// Opens each of the application's windows as a user reaches them, in the light and the dark appearance, and
// collects what the layout reported meanwhile: "Unable to simultaneously satisfy constraints" lines and
// ambiguity traces with "AMBIGUOUS LAYOUT". Each window is grabbed under build/test-artifacts/ before it
// closes. The window tests on the platform's default screen and those on a 1440 × 900 screen share it.
#include "TestApplication.h"
#include "../../App/Tests/ApiTestSupport.h"

#include "OndrixAppUI/Acknowledgments/AcknowledgmentsWindowController.h"
#include "OndrixAppUI/Document/DocumentViewController.h"
#include "OndrixAppUI/Feedback/FeedbackWindowController.h"
#include "OndrixAppUI/Main/MainViewController.h"
#include "OndrixAppUI/Main/MainWindowController.h"
#include "OndrixAppUI/Preferences/PreferencesPages.h"
#include "OndrixAppUI/Preferences/PreferencesWindowController.h"
#include "OndrixAppUI/Report/ReportWindow.h"
#include "OndrixAppUI/Welcome/WelcomeWindowController.h"

#include "OndrixApp/Settings/Persisted/AnalyticsSettings.h"
#include "OndrixApp/ShowcaseItem.h"
#include "OndrixAppTarget/Real/Models/AWSReportModel.h"

#include "AppKit/Layout/LayoutLog.h"
#include "AppKit/NSAppearance.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"
#include "vynTypes/AppId.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

#include <QImage>
#include <QTest>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace ondrix::test {

// Conflicts as the layout logs them, and the ambiguity traces written to standard output, while it lives.
class LayoutReportCapture {
public:
    LayoutReportCapture()
        : previous_(setLayoutLogHandler([this](std::string_view line) { conflicts_.emplace_back(line); })),
          standardOutput_(std::cout.rdbuf(printed_.rdbuf()))
    {
    }
    ~LayoutReportCapture()
    {
        std::cout.rdbuf(standardOutput_);
        setLayoutLogHandler(std::move(previous_));
    }
    LayoutReportCapture(const LayoutReportCapture&) = delete;
    LayoutReportCapture& operator=(const LayoutReportCapture&) = delete;

    // The lines so far, each prefixed with where it was seen, and forgets them.
    std::vector<std::string> take(const std::string& where)
    {
        std::vector<std::string> lines;
        for (const std::string& line : conflicts_) lines.push_back(where + ": " + line);
        std::string line;
        while (std::getline(printed_, line))
            if (line.find("AMBIGUOUS LAYOUT") != std::string::npos) lines.push_back(where + ": " + line);
        conflicts_.clear();
        printed_.str({});
        printed_.clear();
        return lines;
    }

private:
    std::vector<std::string> conflicts_;
    std::stringstream printed_;
    LayoutLogHandler previous_;
    std::streambuf* standardOutput_;
};

class WindowsLayoutCheck {
public:
    // The document windows (each sample's, and the main window with a document tab), or all the others.
    enum class Windows { documents, others };

    // `screen` names the grabs ("default", "1440x900").
    explicit WindowsLayoutCheck(std::string screen) : screen_(std::move(screen))
    {
        NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt));
        qo::AppId::setOverridePrefix("qor");
        AnalyticsSettings().setTrackingEnabled(true);
    }
    ~WindowsLayoutCheck()
    {
        application().setAppearance(nullptr);
        qo::AppId::setOverridePrefix(std::nullopt);
    }

    // Every window in both appearances; the lines reported, none when all is laid out right.
    std::vector<std::string> run(Windows windows)
    {
        windows_ = windows;
        std::vector<std::string> reported;
        for (bool dark : {false, true}) {
            application().setAppearance(NSAppearance::appearanceNamed(dark ? NSAppearanceNameDarkAqua : NSAppearanceNameAqua));
            appearance_ = dark ? "dark" : "light";
            for (std::string& line : openEach()) reported.push_back(std::move(line));
        }
        return reported;
    }

    // In both appearances, the preferences open on each page and each other page is chosen from there; the
    // lines reported, with a line for a page left smaller than its fitting size.
    std::vector<std::string> runPageChanges()
    {
        std::vector<std::string> reported;
        for (bool dark : {false, true}) {
            application().setAppearance(NSAppearance::appearanceNamed(dark ? NSAppearanceNameDarkAqua : NSAppearanceNameAqua));
            appearance_ = dark ? "dark" : "light";
            for (const PreferencesPage& first : preferencesPages()) {
                for (const PreferencesPage& next : preferencesPages()) {
                    if (next.id != first.id)
                        for (std::string& line : choosePage(first.id, next.id)) reported.push_back(std::move(line));
                }
            }
        }
        return reported;
    }

private:
    std::vector<std::string> choosePage(PreferencesPageID first, PreferencesPageID next)
    {
        Application& app = application();
        const std::string name = "preferences " + std::to_string(int(first)) + " then " + std::to_string(int(next));
        app.showPreferences(first);
        if (!app.preferencesController()) return {name + ": no preferences window"};
        NSWindow& window = *app.preferencesController()->window();
        NSTabViewController& tabs = *app.preferencesController()->viewController();
        QTest::qWait(700);
        std::vector<std::string> reported = capture_.take(appearance_ + " " + name + ", first page");
        tabs.setSelectedTabViewItemIndex(long(next));
        // Deferred ambiguity checks run half a second after a view is set up.
        QTest::qWait(700);
        window.contentView()->layoutSubtreeIfNeeded();
        grab(window, name);
        for (std::string& line : capture_.take(appearance_ + " " + name)) reported.push_back(std::move(line));
        NSView* page = tabs.tabViewItems()[std::size_t(next)]->view();
        const CGSize fitting = page->fittingSize();
        const CGSize size = page->frame().size;
        if (size.width + 0.5 < fitting.width || size.height + 0.5 < fitting.height) {
            std::ostringstream line;
            line << appearance_ << " " << name << ": the page is " << size.width << " x " << size.height << ", its fitting size "
                 << fitting.width << " x " << fitting.height;
            reported.push_back(line.str());
        }
        window.close();
        QTest::qWait(150);
        for (std::string& line : capture_.take(appearance_ + " " + name + " closing")) reported.push_back(std::move(line));
        return reported;
    }

    std::vector<std::string> openEach()
    {
        Application& app = application();
        std::vector<std::string> reported;
        auto check = [&](const std::string& name, NSWindow* window) {
            ASSERT_TRUE(window) << name;
            // Deferred ambiguity checks run half a second after a view is set up.
            QTest::qWait(700);
            window->contentView()->layoutSubtreeIfNeeded();
            grab(*window, name);
            for (std::string& line : capture_.take(appearance_ + " " + name)) reported.push_back(std::move(line));
            window->close();
            QTest::qWait(150);
            for (std::string& line : capture_.take(appearance_ + " " + name + " closing")) reported.push_back(std::move(line));
        };

        if (windows_ == Windows::others) {
            openOthers(check);
            return reported;
        }
        for (ShowcaseItem item : {ShowcaseItem::iOSStoryboard, ShowcaseItem::macOSStoryboard}) {
            app.handleMainMenuEvent(MainMenu::Event::openShowcase(item));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !app.documentsControllers().empty(); }, 5000));
            NSWindow* document = app.documentsControllers().empty() ? nullptr : app.documentsControllers().back()->window().get();
            // The converter's result and its previews come in while the window is on show.
            QTest::qWait(1500);
            check("document " + fileName(item), document);
        }

        {
            auto controller = qo::make<MainWindowController>();
            // Nothing in the application opens it yet: it gets room for the documents' panes, as its tests give it.
            controller->window()->setContentSize({1040, 640});
            MainViewController& main = *controller->mainViewController();
            const auto url = resourceURL(ShowcaseItem::iOSXib);
            if (!url) {
                ADD_FAILURE() << "no sample";
                return reported;
            }
            main.documentsTabViewController()->addTabViewItem(
                NSTabViewItem::tabViewItemWithViewController(std::make_shared<DocumentViewController>(*url)));
            main.tabBarView().setTabs({{*url, fileName(ShowcaseItem::iOSXib)}});
            main.tabBarView().selectTab(0);
            controller->window()->makeKeyAndOrderFront();
            QTest::qWait(1000);
            check("main", controller->window().get());
        }
        return reported;
    }

    template <class Check>
    void openOthers(Check& check)
    {
        Application& app = application();
        app.handleMainMenuEvent(MainMenu::Event::welcome());
        NSWindow* welcome = nullptr;
        app.welcomeWindowController().ifInitialized([&](auto& controller) { welcome = controller->window().get(); });
        check("welcome", welcome);

        for (const PreferencesPage& row : preferencesPages()) {
            PreferencesPageID page = row.id;
            app.showPreferences(page);
            const auto& preferences = app.preferencesController();
            check("preferences " + std::to_string(int(page)), preferences ? preferences->window().get() : nullptr);
        }

        app.showFeedback();
        check("feedback", app.feedbackController() ? app.feedbackController()->window().get() : nullptr);

        app.showAcknowledgments();
        check("acknowledgments",
              app.acknowledgmentsController() ? app.acknowledgmentsController()->window().get() : nullptr);

        {
            auto model = std::make_shared<AWSReportModel>(URL::fileURLWithPath("/work/Main.xib"), std::nullopt,
                                                          service_.configuration(), LoopbackService::userId());
            model->setErrors({Failure("Processing the document", std::runtime_error("The document could not be read."))});
            auto report = ReportWindow::make(model, UReportWindowPresentationMode::none);
            report->makeKeyAndOrderFront();
            check("report", report.get());
        }
    }

    void grab(NSWindow& window, std::string name)
    {
        for (char& c : name)
            if (c == ' ') c = '-';
        testsupport::grabToArtifact(*window.qtWidget(), "layout-" + screen_ + "-" + appearance_ + "-" + name + ".png");
    }

    std::string screen_;
    std::string appearance_;
    Windows windows_ = Windows::others;
    LoopbackService service_;
    LayoutReportCapture capture_;
};

}  // namespace ondrix::test
