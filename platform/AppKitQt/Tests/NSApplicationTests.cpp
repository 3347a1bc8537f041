/*
 * Drives the one shared NSApplication through its run loop, fonts, appearance, signals, launch
 * arguments and standard actions. A run test lines up its work and then calls run(), which blocks
 * until something calls terminate() and the delegate agrees, or until stop(). The delegate and the
 * views write what they hear into string logs, and the tests compare whole logs to check order as
 * well as content. Since the application object outlives a test, what a test sets on it, such as
 * the delegate or the appearance, is put back to null before the test ends.
 */
#include "AppKit/NSFont.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSImageView.h"
#include "AppKitQt/NSWindow.h"
#include "AppKitQt/NSTextField.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Bundle.h"
#include "Foundation/ProcessInfo.h"
#include "ScopedMainBundle.h"

#include "TestSupportGui/Grabs.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QFontDatabase>
#include <QPalette>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Logs the delegate calls in the order they arrive. It refuses to terminate until `allow` is set;
// applicationShouldTerminateAfterLastWindowClosed() answers without a log entry, so the expected
// logs don't mention it.
class VetoingDelegate : public NSApplicationDelegate {
public:
    void applicationWillFinishLaunching() override { events.push_back("will launch"); }
    void applicationOpenFiles(const std::vector<std::string>&) override { events.push_back("files"); }
    void applicationDidFinishLaunching() override { events.push_back("launched"); }
    bool applicationShouldTerminateAfterLastWindowClosed() override { return endsWithLastWindow; }
    bool applicationShouldTerminate() override
    {
        events.push_back("should terminate");
        return allow;
    }
    void applicationWillTerminate() override { events.push_back("will terminate"); }
    bool allow = false;
    bool endsWithLastWindow = false;
    std::vector<std::string> events;
};

// Runs the application with `step` on the first main-queue turn; false when the run had to be stopped
// after 30 s because nothing ended it.
bool runEndsAfter(NSApplication& application, const std::function<void()>& step)
{
    bool endedByItself = true;
    // Queued before run(), so the step waits until the loop turns and can itself call terminate()
    // or stop() on a running application.
    DispatchQueue::main().async(step);
    QTimer safetyNet;
    safetyNet.setSingleShot(true);
    QObject::connect(&safetyNet, &QTimer::timeout, [&] {
        endedByItself = false;
        application.stop();
    });
    safetyNet.start(30000);
    application.run();
    return endedByItself;
}

// A null new action makes sigaction() only report the current one, so asking changes nothing.
bool handlerIsDefault(int signal)
{
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}

// Records appearance changes as a toolkit view does: its handler first, then its hook.
class AppearanceView : public NSView {
public:
    AppearanceView(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void viewDidChangeEffectiveAppearance() override
    {
        log_.push_back(name_ + " handler " + effectiveAppearance()->name());
        log_.push_back(name_ + " hook");
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

struct PaletteScope {
    PaletteScope() : saved(QApplication::palette()) {}
    ~PaletteScope() { QApplication::setPalette(saved); }
    // Starts from the saved palette, not the current one, so a second call replaces the first
    // colour instead of building on it.
    void setWindowColor(const QColor& color)
    {
        QPalette palette = saved;
        palette.setColor(QPalette::Window, color);
        QApplication::setPalette(palette);
    }
    QPalette saved;
};

} // namespace

// Termination is asked for twice: the first request is refused by the delegate and the run goes
// on, the second is allowed and ends it. That is why "should terminate" stands twice in the log
// and "will terminate" once.
TEST(NSApplicationRun, TheEventLoopRunsTheMainQueueAndTerminationAsksTheDelegate)
{
    NSApplication& application = NSApplication::shared();
    VetoingDelegate delegate;
    application.setDelegate(&delegate);
    std::vector<std::string> work;
    DispatchQueue::main().async([&] { work.push_back("queued before run"); });
    DispatchQueue::main().asyncAfter(DispatchTime::now() + 0.02, [&] {
        work.push_back("after a delay");
        application.terminate();  // vetoed
        delegate.allow = true;
        // The join makes sure the block is queued from the other thread before this one returns;
        // the block itself still runs on a later turn of the main queue.
        std::thread([&] { DispatchQueue::main().async([&] { application.terminate(); }); }).join();
    });
    QTimer safetyNet;  // ends a run that the test failed to terminate
    safetyNet.setSingleShot(true);
    QObject::connect(&safetyNet, &QTimer::timeout, [&] { application.stop(); });
    safetyNet.start(5000);
    application.run();
    application.setDelegate(nullptr);

    EXPECT_EQ(work, (std::vector<std::string>{"queued before run", "after a delay"}));
    // The test's own arguments name no documents.
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"will launch", "launched", "should terminate",
                                                         "should terminate", "will terminate"}));
    EXPECT_FALSE(application.isRunning());
}

// Work delayed by two seconds or more, with nothing else queued, as a submission's simulated answer: each
// block runs once its deadline has come, and soon after. The deadlines sit just after a whole second of the
// monotonic clock, where a coarse Qt timer would wake the loop early and leave the block waiting.
TEST(NSApplicationRun, DelayedWorkRunsAtItsDeadlineWithNothingElseQueued)
{
    using namespace std::chrono;
    NSApplication& application = NSApplication::shared();
    auto start = DispatchTime::now();
    // Rounds up to a whole second at least 2.1 s away: with the clock at 100.3 s, 102.4 becomes
    // 103, so nine deadlines fall at 103.01 to 103.09 s and the last at 104.03 s.
    auto wholeSecond = ceil<seconds>(start.uptime.time_since_epoch() + milliseconds(2100));
    std::vector<DispatchTime> deadlines, ran;
    for (int k = 1; k <= 9; ++k)
        deadlines.push_back({DispatchTime::Clock::time_point(wholeSecond + milliseconds(10 * k))});
    deadlines.push_back({DispatchTime::Clock::time_point(wholeSecond + milliseconds(1030))});
    // A slot keeps its default value until its block runs, which is how a block that did not run
    // is told below.
    ran.resize(deadlines.size());
    for (std::size_t i = 0; i < deadlines.size(); ++i)
        DispatchQueue::main().asyncAfter(deadlines[i], [&ran, i] { ran[i] = DispatchTime::now(); });
    QTimer stopper;
    stopper.setSingleShot(true);
    QObject::connect(&stopper, &QTimer::timeout, [&] { application.stop(); });
    // The 400 ms past the last deadline leave room for the 150 ms of lateness allowed below. With
    // a start at 100.3 s and a last deadline at 104.03 s, the run lasts 3730 + 400 = 4130 ms.
    stopper.start(int(duration_cast<milliseconds>(deadlines.back().uptime - start.uptime).count()) + 400);
    application.run();

    for (std::size_t i = 0; i < deadlines.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(ran[i], DispatchTime{}) << "never ran";
        EXPECT_GE(ran[i], deadlines[i]);
        EXPECT_LT(ran[i].uptime - deadlines[i].uptime, milliseconds(150));
    }
}

// A chain of main-queue blocks, each queueing the next, as a document's processing and colouring go, begun
// just after a paint was asked for: the paint comes before the first block, input arriving on a descriptor (as
// the display connection's does) is handled while the chain goes on, and the blocks run in the order queued.
TEST(NSApplicationRun, PaintsAndInputComeBetweenTheBlocksOfAChain)
{
    using namespace std::chrono;
    NSApplication& application = NSApplication::shared();
    struct PaintedWidget : QWidget {
        std::function<void()> onPaint;
        void paintEvent(QPaintEvent*) override
        {
            if (onPaint) onPaint();
        }
    } widget;
    widget.resize(80, 60);
    widget.show();
    // The window's first paints are handled here, while onPaint is still empty, so they can't be
    // taken for the paint the test asks for later.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QCoreApplication::processEvents();

    int input[2];
    ASSERT_EQ(pipe(input), 0);
    QSocketNotifier readable(input[0], QSocketNotifier::Read);
    constexpr int chainLength = 50;
    int ran = 0;
    std::optional<int> paintedAfter, inputAfter;
    std::vector<int> order;
    // Only the first paint counts, noted as the number of blocks already run; 0 means it came
    // before the chain.
    widget.onPaint = [&] {
        if (!paintedAfter) paintedAfter = ran;
    };
    QObject::connect(&readable, &QSocketNotifier::activated, [&] {
        // The byte has to be read, or the pipe stays readable and the notifier keeps firing.
        char byte;
        (void)!read(input[0], &byte, 1);
        if (!inputAfter) inputAfter = ran;
    });
    std::function<void()> step = [&] {
        // Stores the number before raising it, so 50 blocks in order leave 0 to 49.
        order.push_back(ran++);
        // Each block is busy for a while, as a step of real work is.
        const auto until = steady_clock::now() + milliseconds(2);
        while (steady_clock::now() < until) {
        }
        // A block queues its successor only once its own work is done. A loop that emptied the
        // queue before turning to Qt would run the whole chain in one go, which the input check
        // below would catch.
        if (ran < chainLength) DispatchQueue::main().async(step);
        else application.stop();
    };
    // From outside any run, as a window's show asks for its paint and then queues the work.
    QTimer::singleShot(10, [&] {
        // The order matters: the paint is asked for and the input made ready before the chain's
        // first block is queued.
        widget.update();
        (void)!write(input[1], "k", 1);
        DispatchQueue::main().async(step);
    });
    EXPECT_TRUE(runEndsAfter(application, [] {}));
    close(input[0]);
    close(input[1]);

    std::vector<int> inOrder(chainLength);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    EXPECT_EQ(order, inOrder);
    ASSERT_TRUE(paintedAfter) << "no paint before the chain ended";
    EXPECT_EQ(*paintedAfter, 0) << "the paint asked for first comes first";
    ASSERT_TRUE(inputAfter) << "no input before the chain ended";
    // At 2 ms a block the chain takes at least 100 ms; the byte has to be read after fewer than 25
    // of the 50 blocks, not just before the end.
    EXPECT_LT(*inputAfter, chainLength / 2);
}

TEST(NSApplicationFonts, MetricsComeFromQtAndScaleWithTheSize)
{
    NSApplication::shared();
    auto provider = NSFontProvider::shared();
    std::string family = provider->systemFontFamily();
    EXPECT_FALSE(family.empty());
    // A system may list no font families, and first() must not be called on an empty list.
    if (!QFontDatabase::families().isEmpty()) {
        EXPECT_TRUE(provider->hasFamily(QFontDatabase::families().first().toStdString()));
    }
    EXPECT_FALSE(provider->hasFamily("No Such Family 0x1234"));
    NSFont small = NSFont::systemFontOfSize(10), large = NSFont::systemFontOfSize(20);
    auto a = provider->metrics(small), b = provider->metrics(large);
    EXPECT_GT(a.ascender, 0);
    EXPECT_LT(a.descender, 0);
    EXPECT_NEAR(b.ascender, 2 * a.ascender, 1e-6);
}

TEST(NSApplicationAppearance, SystemAppearanceFollowsThePaletteAndReachesEveryView)
{
    PaletteScope palette;
    palette.setWindowColor(Qt::white);
    NSApplication& application = NSApplication::shared();
    // With no appearance of its own the application follows the palette's window colour: white
    // gives Aqua, the dark grey set below gives DarkAqua.
    application.setAppearance(nullptr);
    EXPECT_EQ(NSAppearance::currentDrawingAppearance()->name(), NSAppearanceNameAqua);

    std::vector<std::string> log;
    NSWindow window(CGRect(0, 0, 100, 100), NSWindow::StyleMask::titled);
    auto* outer = new AppearanceView(log, "outer");
    auto* inner = new AppearanceView(log, "inner");
    window.contentView()->addSubview(outer);
    outer->addSubview(inner);
    EXPECT_TRUE(log.empty());

    // The change goes from the outside in, and a view is finished, handler and hook, before its
    // subview starts.
    palette.setWindowColor(QColor(30, 30, 30));
    EXPECT_EQ(inner->effectiveAppearance()->name(), NSAppearanceNameDarkAqua);
    EXPECT_EQ(log, (std::vector<std::string>{"outer handler NSAppearanceNameDarkAqua", "outer hook",
                                             "inner handler NSAppearanceNameDarkAqua", "inner hook"}));

    // An appearance set lower down shields its subtree from changes above it.
    log.clear();
    // The inner view is dark already, so fixing it at dark changes nothing and logs nothing. The
    // window's Aqua then reaches the outer view alone.
    inner->setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    window.setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameAqua));
    EXPECT_EQ(log, (std::vector<std::string>{"outer handler NSAppearanceNameAqua", "outer hook"}));

    log.clear();
    // Two changes for the outer view: without the window's appearance it falls back to the
    // application's, still dark from the palette, and then the application turns Aqua. The inner
    // view keeps its own dark and logs nothing.
    window.setAppearance(nullptr);
    application.setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameAqua));
    EXPECT_EQ(outer->effectiveAppearance()->name(), NSAppearanceNameAqua);
    EXPECT_EQ(log, (std::vector<std::string>{"outer handler NSAppearanceNameDarkAqua", "outer hook",
                                             "outer handler NSAppearanceNameAqua", "outer hook"}));
    application.setAppearance(nullptr);
}

TEST(NSApplicationAppearance, ObserversOfTheEffectiveAppearanceHearEachChangeOnce)
{
    PaletteScope palette;
    palette.setWindowColor(Qt::white);
    NSApplication& application = NSApplication::shared();
    application.setAppearance(nullptr);
    auto aqua = NSAppearance::appearanceNamed(NSAppearanceNameAqua);
    auto dark = NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua);
    std::vector<std::pair<std::string, std::string>> changes;
    auto observation = application.observe(
        NSApplication::effectiveAppearanceKeyPath, NSKeyValueObservingOptionNew | NSKeyValueObservingOptionOld,
        [&](NSApplication& observed, const NSKeyValueObservedChange<std::shared_ptr<NSAppearance>>& change) {
            EXPECT_EQ(&observed, &application);
            EXPECT_EQ(*change.newValue, observed.effectiveAppearance()) << "the new value is already in place";
            changes.emplace_back((*change.oldValue)->name(), (*change.newValue)->name());
        });
    EXPECT_TRUE(changes.empty()) << "no initial call";

    // Six steps make two changes. The first dark turns Aqua to DarkAqua, and the second repeats
    // it. The dark palette is hidden, and dropping the explicit appearance leaves dark in place.
    // The white palette turns DarkAqua to Aqua, and the explicit Aqua repeats that.
    application.setAppearance(dark);
    application.setAppearance(dark);
    // An explicit appearance hides the system's changes.
    palette.setWindowColor(QColor(30, 30, 30));
    application.setAppearance(nullptr);
    palette.setWindowColor(Qt::white);
    application.setAppearance(aqua);
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{
                           {"NSAppearanceNameAqua", "NSAppearanceNameDarkAqua"},
                           {"NSAppearanceNameDarkAqua", "NSAppearanceNameAqua"}}))
        << "dark set, then aqua by the system palette once the explicit one went";

    observation->invalidate();
    // A real change, from Aqua to dark, which the ended observation must not report: the count
    // stays at 2.
    application.setAppearance(dark);
    EXPECT_EQ(changes.size(), 2u);
    application.setAppearance(nullptr);
}

TEST(NSApplicationPolicy, ActivationPolicyIsRemembered)
{
    NSApplication& application = NSApplication::shared();
    EXPECT_TRUE(application.setActivationPolicy(NSApplication::ActivationPolicy::accessory));
    EXPECT_EQ(application.activationPolicy(), NSApplication::ActivationPolicy::accessory);
    // The policy belongs to the shared application, so regular is set again for the tests that
    // follow.
    application.setActivationPolicy(NSApplication::ActivationPolicy::regular);
}

TEST(NSApplicationRun, TerminationSignalsGoThroughTerminateOnlyWhileRunning)
{
    NSApplication& application = NSApplication::shared();
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        VetoingDelegate delegate;
        delegate.allow = true;
        application.setDelegate(&delegate);
        // Under the default handler these signals would kill the test process, so they are raised
        // from a block inside the run, where they arrive as a request to terminate.
        EXPECT_TRUE(runEndsAfter(application, [&] { std::raise(signal); }));
        application.setDelegate(nullptr);
        EXPECT_EQ(delegate.events, (std::vector<std::string>{"will launch", "launched", "should terminate",
                                                             "will terminate"}));
        EXPECT_TRUE(handlerIsDefault(signal)) << "the handler before the run comes back";
    }
}

TEST(NSApplicationRun, TheLastWindowClosingEndsTheRunOnlyWhenTheDelegateSaysSo)
{
    NSApplication& application = NSApplication::shared();
    for (bool ends : {false, true}) {
        SCOPED_TRACE(ends);
        VetoingDelegate delegate;
        delegate.allow = true;
        delegate.endsWithLastWindow = ends;
        application.setDelegate(&delegate);
        NSWindow first(CGRect(0, 0, 100, 60), NSWindow::StyleMask::titled | NSWindow::StyleMask::closable);
        NSWindow second(CGRect(0, 0, 100, 60), NSWindow::StyleMask::titled | NSWindow::StyleMask::closable);
        std::vector<std::string> afterFirst, afterLast;
        // The steps are spread over separate turns of the main queue, so that what the application
        // does about a closed window can happen before the log is copied.
        EXPECT_TRUE(runEndsAfter(application, [&] {
            first.makeKeyAndOrderFront();
            second.makeKeyAndOrderFront();
            first.close();
            DispatchQueue::main().async([&] {
                // The second window is still open here, so in both cases the log must hold no
                // termination request yet.
                afterFirst = delegate.events;
                second.close();
                // After the application has heard of the last window closing.
                DispatchQueue::main().async([&] {
                    afterLast = delegate.events;
                    // With `ends` false nothing else would end the run. The log has been copied by
                    // then, so this request doesn't show in afterLast.
                    if (!ends) application.terminate();
                });
            });
        }));
        application.setDelegate(nullptr);
        EXPECT_EQ(afterFirst, (std::vector<std::string>{"will launch", "launched"}));
        if (ends)
            EXPECT_EQ(afterLast, (std::vector<std::string>{"will launch", "launched", "should terminate",
                                                           "will terminate"}));
        else
            EXPECT_EQ(afterLast, afterFirst) << "the process outlives its windows";
    }
}

TEST(NSApplicationLaunch, DocumentPathsAreTheArgumentsLeftAfterOptions)
{
    std::string cwd = std::filesystem::current_path().string();
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> paths;
    };
    // The first argument is the program's name and is skipped. A relative path is joined to the
    // working directory and normalised, so "b/../c.storyboard" loses its "b/..". A "-key" at the
    // end has no value to take and is dropped alone.
    const std::vector<Case> cases = {
        {{"ondrix"}, {}},
        {{"ondrix", "/tmp/a.xib", "b/../c.storyboard"}, {"/tmp/a.xib", cwd + "/c.storyboard"}},
        // "-key value" belongs to the user defaults; "--option" and "-" stand alone.
        {{"ondrix", "-NSDocumentRevisionsDebugMode", "YES", "/x.xib"}, {"/x.xib"}},
        {{"ondrix", "--verbose", "/x.xib", "-"}, {"/x.xib"}},
        {{"ondrix", "/x.xib", "-key"}, {"/x.xib"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.size());
        EXPECT_EQ(NSApplication::documentPaths(c.arguments), c.paths);
    }
}

namespace {

// The labels of a view's subtree by accessibility identifier, and whether an image view stands among them.
struct PanelContent {
    std::map<std::string, std::string> labels;
    bool hasIcon = false;
};
PanelContent panelContent(NSView& root)
{
    PanelContent found;
    std::function<void(NSView&)> visit = [&](NSView& view) {
        if (auto* field = dynamic_cast<NSTextField*>(&view)) found.labels[field->accessibilityIdentifier()] = field->stringValue();
        if (auto* image = dynamic_cast<NSImageView*>(&view)) found.hasIcon = found.hasIcon || image->image() != nullptr;
        for (NSView* subview : view.subviews()) visit(*subview);
    };
    visit(root);
    return found;
}

}  // namespace

TEST(NSApplicationStandardActions, HideOthersIsNotAnsweredTheRestAre)
{
    NSApplication& application = NSApplication::shared();
    // With no target and no sender given, the lookup ends at the application for the actions it
    // answers and gives null for the one it doesn't.
    for (const char* action : {"orderFrontStandardAboutPanel:", "hide:", "unhideAllApplications:", "arrangeInFront:"})
        EXPECT_EQ(application.targetForAction(action, nullptr, nullptr), &application) << action;
    EXPECT_EQ(application.targetForAction("hideOtherApplications:", nullptr, nullptr), nullptr);
}

TEST(NSApplicationStandardActions, TheAboutPanelShowsTheBundlesIconNameVersionBuildAndCopyright)
{
    // The version line is built from two entries: "1.2.0" and "34" give "Version 1.2.0 (34)", and
    // the build alone gives "Version (7)". An icon file that can't be found leaves the panel
    // without an icon.
    struct Case {
        std::vector<std::pair<std::string, std::string>> entries;
        std::map<std::string, std::string> shown;
        bool hasIcon;
    } cases[] = {
        {{{"CFBundleName", "Ondrix"}, {"CFBundleShortVersionString", "1.2.0"}, {"CFBundleVersion", "34"},
          {"NSHumanReadableCopyright", "Copyright © 2026 Somebody"}, {"CFBundleIconFile", "Icon"}},
         {{"name", "Ondrix"}, {"version", "Version 1.2.0 (34)"}, {"copyright", "Copyright © 2026 Somebody"}},
         true},
        // Without a name the process's own; no line for what the bundle does not say.
        {{{"CFBundleVersion", "7"}, {"CFBundleIconFile", "Missing"}},
         {{"name", ProcessInfo::processInfo()->processName()}, {"version", "Version (7)"}},
         false},
    };
    NSApplication& application = NSApplication::shared();
    for (const Case& c : cases) {
        ScopedMainBundle bundle(c.entries);
        ASSERT_TRUE(application.sendAction("orderFrontStandardAboutPanel:", nullptr, nullptr));
        NSWindow* panel = application.aboutPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(panel->isKeyWindow());
        EXPECT_EQ(panel->title(), "About " + c.shown.at("name"));
        PanelContent content = panelContent(*panel->contentView());
        EXPECT_EQ(content.labels, c.shown);
        EXPECT_EQ(content.hasIcon, c.hasIcon);
        if (c.hasIcon) testsupport::grabToArtifact(*panel->contentView(), "about-panel.png");

        application.orderFrontStandardAboutPanel();
        EXPECT_EQ(application.aboutPanel(), panel) << "one panel, brought forward";
        panel->performClose();
        EXPECT_EQ(application.aboutPanel(), nullptr);
        DispatchQueue::main().async([] {});
        // Drained while this case's bundle is still in scope, so blocks left on the main queue
        // don't run during the next case.
        MainLoop::drain();
    }
}

TEST(NSApplicationStandardActions, HideTakesEveryWindowAwayAndShowAllBringsThemBackWithTheKeyWindow)
{
    NSApplication& application = NSApplication::shared();
    NSWindow first(CGRect(100, 100, 200, 120), NSWindow::StyleMask::titled);
    NSWindow second(CGRect(400, 100, 200, 120), NSWindow::StyleMask::titled);
    // Shows that unhiding brings back the windows that were visible, not all that exist.
    NSWindow neverShown(CGRect(400, 400, 200, 120), NSWindow::StyleMask::titled);
    first.makeKeyAndOrderFront();
    second.makeKeyAndOrderFront();
    // The alert becomes a Qt child of the first window's widget, which is why findChild() can
    // reach it; hiding has to take it away with the windows.
    first.presentError(NSError("NSCocoaErrorDomain", 4, {{NSLocalizedDescriptionKey, "Broken"}}));
    auto* alert = first.qtWidget()->findChild<QMessageBox*>();
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(alert->isVisible());

    ASSERT_TRUE(application.sendAction("hide:", nullptr, nullptr));
    EXPECT_TRUE(application.isHidden());
    EXPECT_FALSE(first.isVisible());
    EXPECT_FALSE(second.isVisible());
    EXPECT_FALSE(alert->isVisible());

    ASSERT_TRUE(application.sendAction("unhideAllApplications:", nullptr, nullptr));
    EXPECT_FALSE(application.isHidden());
    EXPECT_TRUE(first.isVisible());
    EXPECT_TRUE(second.isVisible());
    EXPECT_TRUE(alert->isVisible());
    EXPECT_FALSE(neverShown.isVisible());
    EXPECT_EQ(application.keyWindow(), &second);

    // Bringing all to the front shows a hidden application too.
    application.hide();
    ASSERT_TRUE(application.sendAction("arrangeInFront:", nullptr, nullptr));
    EXPECT_TRUE(first.isVisible());
    EXPECT_TRUE(second.isVisible());
    alert->close();
    first.close();
    second.close();
}
