/*
 * Tests a split view controller through Panes, a subclass with two coloured panes that logs each
 * hook it is called on. The fixture fixes a light appearance and owns the log, the controller and
 * a titled window. A test starts the life cycle by making the controller the window's content,
 * which loads the view and runs the setup hooks, and then by showing the window, which runs the
 * first-appearance hooks. The last test needs no controller and compares pictures of a SplitView
 * with those of the platform's split view.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SplitViewController.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"
#include "vynUIExtensions/AppKit/Views/NSAnimationContext+Implicit.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qo;

namespace {

using Log = std::vector<std::string>;

// `øview()` gives the root view before the controller is part of any window. The layer is asked
// for first, because the next line dereferences it.
std::shared_ptr<ViewController> coloured(CGColor colour)
{
    auto controller = std::make_shared<ViewController>();
    View& view = controller->øview();
    view.setWantsLayer(true);
    view.layer()->setBackgroundColor(std::move(colour));
    return controller;
}

// Two panes stacked top and bottom, added in `setupUI`.
class Panes : public SplitViewController {
public:
    // The log is held by reference and has to outlive the controller. The fixture declares it
    // before `panes`, so it is destroyed after it.
    explicit Panes(Log& log) : log_(log) {}

    std::shared_ptr<NSSplitViewItem> top, bottom;
    // Counted and not logged, since layout may run more than once before the window appears; in
    // the log it would make the expected order unpredictable.
    int layoutDefaults = 0;

protected:
    void setupUI() override
    {
        log_.push_back("setupUI");
        content().splitView().setDividerStyle(NSSplitViewDividerStyle::thin);
        // The items are kept as members so that tests can reach the panes and collapse them later.
        // The first one added is the upper one.
        top = NSSplitViewItem::splitViewItemWithViewController(coloured(CGColor::sRGB(0.85, 0.4, 0.3, 1)));
        bottom = NSSplitViewItem::splitViewItemWithViewController(coloured(CGColor::sRGB(0.3, 0.5, 0.85, 1)));
        addSplitViewItem(top);
        addSplitViewItem(bottom);
    }
    void setupLayout() override { log_.push_back("setupLayout"); }
    void setupHandlers() override { log_.push_back("setupHandlers"); }
    void setupDefaults() override { log_.push_back("setupDefaults"); }
    void setupAppearance(SystemAppearance appearance) override
    {
        log_.push_back("setupAppearance " + std::string(appearance.description()));
    }
    void setupLayoutDefaults() override { ++layoutDefaults; }
    void viewWillFirstTimeAppear() override { log_.push_back("viewWillFirstTimeAppear"); }
    void viewDidFirstTimeAppear() override { log_.push_back("viewDidFirstTimeAppear"); }

private:
    Log& log_;
};

class SplitViewControllerTest : public testing::Test {
protected:
    // Runs before the body of a test loads the view, so the first appearance told is the light one
    // on any desktop.
    SplitViewControllerTest() { NSApplication::shared().setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameAqua)); }
    ~SplitViewControllerTest() override
    {
        // Closed while the controller and its log still exist.
        window.close();
        NSApplication::shared().setAppearance(nullptr);
    }

    Log log;
    std::shared_ptr<Panes> panes = std::make_shared<Panes>(log);
    NSWindow window{CGRect(100, 100, 400, 300), NSWindow::StyleMask::titled};
};

}  // namespace

TEST_F(SplitViewControllerTest, TheAppearanceIsToldBetweenSetupUIAndSetupLayoutAndAtEveryChange)
{
    window.setContentViewController(panes);
    // All five entries are there although the window has not been shown: loading the view is
    // enough.
    EXPECT_EQ(log, (Log{"setupUI", "setupAppearance light", "setupLayout", "setupHandlers", "setupDefaults"}));

    // The root view holds the split view over its whole bounds.
    SplitViewControllerContent content = panes->content();
    // `content()` returns a value whose references lead to the same views at each call, so the
    // copy above can be compared by address.
    EXPECT_EQ(panes->view(), &content.view());
    EXPECT_EQ(&panes->splitView(), &content.splitView());
    EXPECT_EQ(&panes->content().splitView(), &content.splitView());
    EXPECT_TRUE(content.view().translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(content.splitView().superview(), &content.view());
    EXPECT_EQ(content.splitView().frame(), content.view().bounds());

    log.clear();
    NSApplication::shared().setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    EXPECT_EQ(log, Log{"setupAppearance dark"});
}

TEST_F(SplitViewControllerTest, TheFirstAppearanceHooksRunOnceAcrossHideAndShow)
{
    window.setContentViewController(panes);
    // Only a lower bound, as the number of passes before the first appearance is not fixed.
    EXPECT_GE(panes->layoutDefaults, 1);
    log.clear();
    window.makeKeyAndOrderFront();
    EXPECT_EQ(log, (Log{"viewWillFirstTimeAppear", "viewDidFirstTimeAppear"}));
    // Taken after the first showing. Hiding, showing again and resizing must not raise it, though
    // the new size needs another layout.
    int atAppearance = panes->layoutDefaults;

    window.orderOut();
    window.makeKeyAndOrderFront();
    window.setFrame(CGRect(100, 100, 500, 400));
    EXPECT_EQ(log, (Log{"viewWillFirstTimeAppear", "viewDidFirstTimeAppear"}));
    EXPECT_EQ(panes->layoutDefaults, atAppearance);
}

TEST_F(SplitViewControllerTest, CollapsingTheFirstItemThroughItsAnimatorGivesTheSecondTheHeight)
{
    window.setContentViewController(panes);
    window.makeKeyAndOrderFront();
    NSView& top = *panes->top->viewController()->view();
    NSView& bottom = *panes->bottom->viewController()->view();
    // Kept to check that expanding gives back the former height and not an even share.
    CGFloat topHeight = top.frame().size.height;
    ASSERT_GT(topHeight, 0);
    // Runs one collapse or expansion and returns when it has finished. `done` is still false right
    // after `run`, which shows that the completion comes later, and as the completion writes to
    // this local variable the lambda waits for it, up to two seconds for an animation of 0.15.
    auto animate = [&](bool collapsed) {
        bool done = false;
        AnimationContext::implicitAnimations().run(
            0.15, [&] { panes->top->animator().setCollapsed(collapsed); }, [&] { done = true; });
        EXPECT_FALSE(done);
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 2000));
    };

    animate(true);
    EXPECT_TRUE(panes->top->isCollapsed());
    // The whole height but the thin divider's.
    EXPECT_EQ(bottom.frame(), CGRect(0, 1, 400, 299));

    animate(false);
    EXPECT_FALSE(panes->top->isCollapsed());
    EXPECT_EQ(top.frame().size.height, topHeight);
    // Pane, divider and pane fill the 300 points of content: 300 - 1 - topHeight.
    EXPECT_EQ(bottom.frame().size.height, 299 - topHeight);
    testsupport::grabToArtifact(*panes->view(), "split-view-controller.png", QImage::Format_ARGB32);
}

TEST(SplitView, ABackgroundColourFillsTheWholeBoundsBelowThePlatformsDrawing)
{
    NSApplication::shared();
    // Two panes narrower than the split view leave room beside them; the thick divider lies between them.
    auto draw = [](NSSplitView& split, const char* name) {
        // In a view of 200 by 100 the panes cover x 0 to 40 and 120 to 160 down to y 60, so there
        // is free ground to the right of them and below. Each frame is set again after the pane is
        // added, so that the picture does not depend on what adding did to it.
        split.setFrame(CGRect(0, 0, 200, 100));
        split.setVertical(true);
        for (CGFloat x : {0.0, 120.0}) {
            auto* pane = new NSView(CGRect(x, 0, 40, 60));
            split.addSubview(pane);
            pane->setFrame(CGRect(x, 0, 40, 60));
        }
        return testsupport::grabToArtifact(split, name, QImage::Format_ARGB32);
    };
    auto plain = make<SplitView>();
    NSSplitView platform;
    QImage without = draw(*plain, "split-view-plain.png");
    // Without a background colour the subclass has to draw exactly what the platform does, pixel
    // for pixel.
    EXPECT_EQ(without, draw(platform, "split-view-platform.png"));

    auto coloured = make<SplitView>();
    coloured->setBackgroundColor(NSColor::systemOrangeColor());
    QImage with = draw(*coloured, "split-view-background.png");
    // Three corners that no pane covers must share one colour. The corner at 0, 0 is left out
    // because the first pane starts there.
    QColor orange = with.pixelColor(199, 99);
    EXPECT_EQ(with.pixelColor(0, 99), orange);
    EXPECT_EQ(with.pixelColor(199, 0), orange);
    // Rules out that the platform already paints the corner this way.
    EXPECT_NE(orange, without.pixelColor(199, 99));
    EXPECT_GT(orange.red(), 200);
}
