/*
 * Checks that a window controller loads its content before its own set-up hooks run, and where it
 * places its window in release and development builds. The content controller and the window
 * controller write to one shared log, so their relative order can be compared directly. The build
 * kind is a process-wide switch, which the fixture puts back after each of its tests. The last
 * test covers the typed form, which is given a finished window and leaves it in place.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Window.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/WindowController.h"

#include "AppKitQt/NSScreen.h"
#include "vynTypes/BuildInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qo;

namespace {

using Log = std::vector<std::string>;

class LoadingController : public ViewController {
public:
    // Keeps a reference, so the log must be declared before the controllers and outlive them.
    explicit LoadingController(Log& log) : log_(log) {}
    void viewDidLoad() override
    {
        log_.push_back("content viewDidLoad");
        ViewController::viewDidLoad();
    }

private:
    Log& log_;
};

class RecordingWindowController : public WindowController {
public:
    RecordingWindowController(Log& log, std::shared_ptr<NSViewController> controller, CGSize size)
        : WindowController(std::move(controller), size), log_(log)
    {
    }

protected:
    void setupUI() override
    {
        // Logs the content view's width to show that the window already has its content at the
        // requested size when `setupUI` runs.
        log_.push_back("window setupUI " + std::to_string(int(øwindow()->contentView()->frame().size.width)));
    }
    void setupDefaults() override { log_.push_back("window setupDefaults"); }

private:
    Log& log_;
};

class BuildKind : public testing::Test {
protected:
    // Back to a development build, which the test of the next screen relies on without setting it.
    ~BuildKind() override { BuildInfo::setRelease(false); }
};

// The origin that centres a size in the screen's visible part. A size of 500 in a visible width of
// 1500 starting at 0 gives x = (1500 - 500) / 2 = 500.
CGPoint centredOn(const NSScreen& screen, CGSize size)
{
    CGRect visible = screen.visibleFrame();
    return {visible.origin.x + (visible.size.width - size.width) / 2,
            visible.origin.y + (visible.size.height - size.height) / 2};
}

}  // namespace

TEST_F(BuildKind, AWindowControllerInstallsItsContentFirstAndCentresTheWindowInARelease)
{
    BuildInfo::setRelease(true);
    Log log;
    auto content = std::make_shared<LoadingController>(log);
    auto controller = make<RecordingWindowController>(log, content, CGSize{500, 320});
    const auto& window = controller->øwindow();

    EXPECT_EQ(log, (Log{"content viewDidLoad", "window setupUI 500", "window setupDefaults"}));
    EXPECT_EQ(window->contentRectForFrameRect(window->frame()).size, (CGSize{500, 320}));
    EXPECT_EQ(window->styleMask(), 15u);
    EXPECT_EQ(window->titlebarSeparatorStyle(), NSWindow::TitlebarSeparatorStyle::shadow);
    EXPECT_EQ(window->contentViewController(), content);
    EXPECT_EQ(controller->øviewController(), content);
    EXPECT_FALSE(window->isVisible());

    auto builtIn = NSScreen::screens().at(0);
    // The expected origin is worked out from the content size, not from the size of the window's
    // frame.
    EXPECT_EQ(window->frame().origin, centredOn(*builtIn, {500, 320}));
    EXPECT_TRUE(*window->screen() == *builtIn);
}

TEST_F(BuildKind, ADevelopmentBuildMovesTheWindowToTheNextScreen)
{
    Log log;
    auto controller = make<RecordingWindowController>(log, std::make_shared<LoadingController>(log), CGSize{500, 320});
    auto screens = NSScreen::screens();
    // Needs a set-up with exactly two screens; the assertion ends the test before `screens[1]` is
    // read otherwise.
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_TRUE(*controller->øwindow()->screen() == *screens[1]);
    EXPECT_TRUE(screens[1]->frame().contains(controller->øwindow()->frame()));
}

TEST(WindowControllers, TheTypedFormsHoldTheirOwnWindowAndControllerClasses)
{
    struct Hooks : C1WindowController<Window, ViewController> {
        using C1WindowController::C1WindowController;
        Log log;
        // Asks whether the view is loaded without causing it to load, so "loaded" proves that the
        // content came before this hook.
        void setupUI() override { log.push_back(øviewController()->isViewLoaded() ? "loaded" : "not loaded"); }
    };
    auto window = std::make_shared<Window>(CGRect(0, 0, 300, 200), NSWindow::StyleMask::titled,
                                           NSWindow::BackingStoreType::buffered, true);
    auto controller = make<Hooks>(window, std::make_shared<ViewController>());
    EXPECT_EQ(controller->log, Log{"loaded"});
    EXPECT_EQ(controller->øwindow(), window);
    EXPECT_EQ(controller->window(), window);
    EXPECT_TRUE(controller->isSetUp());
    // The window keeps where it was made: only `WindowController` places it.
    EXPECT_EQ(window->frame().origin, CGPoint());
}
