/*
 * Shows how a split view controller turns its items into panes of one split view and keeps the two
 * in step while items are added, removed, collapsed and resized. Three set-ups serve the tests: a
 * fixture with the controller as window content, a split view held by edge constraints, and a
 * window that saves its divider position under a name. Items are added and a layout pass is run
 * before frames are read, and thin dividers take one point from the height or width. Animated
 * collapses finish only while the event loop runs, so those tests wait for a completion or a state
 * with a time limit.
 */
#include "AppKitQt/NSAnimationContext.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSSplitViewController.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/NSUserDefaults.h"
#include "TestSupportGui/Grabs.h"

#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A view controller whose view is a plain coloured rectangle, built on demand in loadView(), so
// that the panes can be told apart in the grabbed images.
class Pane : public NSViewController {
public:
    explicit Pane(CGColor colour) : colour_(std::move(colour)) {}

    void loadView() override
    {
        auto* view = new NSView(CGRect(0, 0, 100, 100));
        // The layer has to be asked for first, as the next line uses it to set the colour.
        view->setWantsLayer(true);
        view->layer()->setBackgroundColor(colour_);
        setView(view);
    }

private:
    CGColor colour_;
};

std::shared_ptr<NSSplitViewItem> item(CGColor colour)
{
    return NSSplitViewItem::splitViewItemWithViewController(std::make_shared<Pane>(std::move(colour)));
}

// A window whose content is a split view controller of two panes stacked in a 400 × 300 split view.
class SplitViewControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        NSApplication::shared();
        controller->splitView().setDividerStyle(NSSplitViewDividerStyle::thin);
        // Both items join before the controller becomes the window's content, so the panes are
        // there when it is shown. The layout pass at the end gives them the frames the tests start
        // from.
        controller->addSplitViewItem(top);
        controller->addSplitViewItem(bottom);
        window.setContentViewController(controller);
        window.makeKeyAndOrderFront();
        window.layoutIfNeeded();
    }
    void TearDown() override { window.close(); }

    NSView& pane(const std::shared_ptr<NSSplitViewItem>& item) { return *item->viewController()->view(); }

    std::shared_ptr<NSSplitViewController> controller = std::make_shared<NSSplitViewController>();
    std::shared_ptr<NSSplitViewItem> top = item(CGColor::sRGB(0.85, 0.35, 0.3, 1));
    std::shared_ptr<NSSplitViewItem> bottom = item(CGColor::sRGB(0.3, 0.5, 0.85, 1));
    NSWindow window{CGRect(100, 100, 400, 300), NSWindow::StyleMask::titled};
};

} // namespace

TEST_F(SplitViewControllerTest, ItemsArePanesInItemOrder)
{
    // The controller adds no container of its own: its view is the split view, and the panes are
    // direct subviews in item order.
    EXPECT_EQ(controller->view(), &controller->splitView());
    EXPECT_EQ(controller->splitView().subviews(), (std::vector<NSView*>{&pane(top), &pane(bottom)}));
    EXPECT_EQ(controller->childViewControllers().size(), 2u);
    EXPECT_EQ(pane(top).frame().size.width, 400);
    // The two heights and the one point divider add up to the window's 300.
    EXPECT_EQ(pane(top).frame().size.height + pane(bottom).frame().size.height + 1, 300);

    auto first = item(CGColor::sRGB(0.4, 0.7, 0.4, 1));
    controller->insertSplitViewItem(first, 0);
    EXPECT_EQ(controller->splitView().subviews().front(), &pane(first));
    EXPECT_EQ(controller->splitViewItemForViewController(first->viewController().get()), first.get());

    // A removed item's child keeps its view and leaves the controller.
    controller->removeSplitViewItem(first.get());
    EXPECT_EQ(pane(first).superview(), nullptr);
    EXPECT_EQ(first->viewController()->parentViewController(), nullptr);
    EXPECT_EQ(controller->splitViewItems(), (std::vector<std::shared_ptr<NSSplitViewItem>>{top, bottom}));
    // An item belongs to one controller.
    NSSplitViewController other;
    // The top item is still held by the fixture's controller, so this call is ignored and the
    // second controller stays empty.
    other.addSplitViewItem(top);
    EXPECT_TRUE(other.splitViewItems().empty());
}

TEST_F(SplitViewControllerTest, CollapsingThroughTheAnimatorGivesTheOtherPaneTheRoom)
{
    // Kept to show that expanding brings back the size from before the collapse, not some default
    // share.
    CGFloat topHeight = pane(top).frame().size.height;
    // Runs one animated change and waits up to two seconds for its completion. The flag must still
    // be false right after the group returns, which shows that the change did not simply happen at
    // once.
    auto animate = [&](bool collapsed) {
        bool done = false;
        NSAnimationContext::runAnimationGroup(
            [&](NSAnimationContext& context) {
                context.setDuration(0.15);
                context.setAllowsImplicitAnimation(true);
                top->animator().setCollapsed(collapsed);
            },
            [&] { done = true; });
        EXPECT_FALSE(done);
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 2000));
    };

    animate(true);
    EXPECT_TRUE(top->isCollapsed());
    // All of the height but the divider's.
    EXPECT_EQ(pane(bottom).frame(), CGRect(0, 1, 400, 299));
    testsupport::grabToArtifact(controller->splitView(), "split-view-controller-collapsed.png");

    animate(false);
    EXPECT_FALSE(top->isCollapsed());
    EXPECT_EQ(pane(top).frame().size.height, topHeight);
    EXPECT_EQ(pane(bottom).frame().size.height, 299 - topHeight);

    // Collapsing at once, and an item collapsed before it joins.
    bottom->setCollapsed(true);
    EXPECT_EQ(pane(top).frame().size.height, 299);
    bottom->setCollapsed(false);
    auto later = item(CGColor::sRGB(0.5, 0.5, 0.5, 1));
    // The item has no split view yet, so it has to remember the state and apply it to its pane
    // when it joins.
    later->setCollapsed(true);
    controller->addSplitViewItem(later);
    EXPECT_TRUE(later->isCollapsed());
    EXPECT_TRUE(controller->splitView().isSubviewCollapsed(&pane(later)));
}

TEST_F(SplitViewControllerTest, AnItemsCollapsedAnimationTimesItsCollapseInsideTheGroup)
{
    auto animation = CABasicAnimation::animation();
    animation->setDuration(0.15);
    // An animation stored under the property's name is used when that property changes through the
    // animator. A key with nothing stored gives null.
    top->setAnimations({{"collapsed", animation}});
    EXPECT_EQ(top->animationForKey("collapsed"), animation);
    EXPECT_EQ(top->animationForKey("other"), nullptr);

    int completions = 0;
    NSAnimationContext::runAnimationGroup(
        [&](NSAnimationContext& context) {
            // The group's own duration is not the collapse's.
            context.setDuration(2);
            context.setAllowsImplicitAnimation(true);
            top->animator().setCollapsed(true);
            EXPECT_EQ(context.duration(), 2) << "the group keeps its duration";
        },
        [&] { ++completions; });
    // The running animation is a child of the split view, so its length can be read directly: 0.15
    // s shows as 150 ms, where the group's own duration would show as 2000.
    auto running = controller->splitView().findChildren<QVariantAnimation*>();
    ASSERT_EQ(running.size(), 1);
    EXPECT_EQ(running.front()->duration(), 150);
    EXPECT_EQ(completions, 0) << "the completion waits for the collapse";
    EXPECT_FALSE(top->isCollapsed()) << "a collapsing item reads as expanded until it ends";

    // The limit of one second lies below the group's two, so a collapse that took the group's
    // duration would fail here.
    EXPECT_TRUE(QTest::qWaitFor([&] { return completions > 0; }, 1000));
    // Leaves time for a second completion to arrive, so that the count below proves there was just
    // one.
    QTest::qWait(50);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(top->isCollapsed());
    EXPECT_EQ(pane(bottom).frame(), CGRect(0, 1, 400, 299));
}

TEST_F(SplitViewControllerTest, ACollapseAskedForAgainWhileItRunsKeepsThePanesSize)
{
    // Puts the top pane at a known height of 100, which has to survive both collapses.
    controller->splitView().setPosition(100, 0);
    auto collapse = [&] {
        NSAnimationContext::runAnimationGroup([&](NSAnimationContext& context) {
            context.setDuration(0.3);
            top->animator().setCollapsed(true);
        });
    };
    collapse();
    // Stops about a third of the way into the 0.3 s animation. The two assertions that follow make
    // sure the pane really is partly closed before the second request is made.
    QTest::qWait(100);
    ASSERT_FALSE(top->isCollapsed());
    ASSERT_LT(pane(top).frame().size.height, 100);
    // A second toggle reads the item as still expanded and collapses it again.
    collapse();
    EXPECT_TRUE(QTest::qWaitFor([&] { return top->isCollapsed(); }, 2000));
    top->setCollapsed(false);
    // The second request came when the pane was already shorter than 100. Were that passing height
    // taken as the size to restore, the pane would come back too small.
    EXPECT_EQ(pane(top).frame().size.height, 100);
}

TEST_F(SplitViewControllerTest, AThicknessFractionGivesTheItemItsShare)
{
    controller->splitView().setVertical(true);
    // A quarter of the 400 point width is 100, and the other pane gets 400 - 100 - 1 = 299.
    top->setPreferredThicknessFraction(0.25);
    window.layoutIfNeeded();
    EXPECT_EQ(pane(top).frame().size.width, 100);
    EXPECT_EQ(pane(bottom).frame().size.width, 299);
    testsupport::grabToArtifact(controller->splitView(), "split-view-controller.png");
}

TEST(NSSplitViewController, ASplitViewSetBeforeLoadingTakesThePanes)
{
    NSSplitViewController controller;
    controller.addSplitViewItem(item(CGColor::sRGB(1, 0, 0, 1)));
    // Watches the split view the controller made for itself, without keeping it alive, so the test
    // can tell that replacing it also destroys it.
    NSWeakReference<NSSplitView> made(&controller.splitView());
    auto* own = new NSSplitView(CGRect(0, 0, 200, 100));
    // The view is not loaded yet, so the controller accepts this split view, moves the existing
    // pane into it and takes ownership of it.
    controller.setSplitView(own);
    EXPECT_TRUE(made.isReleased());
    EXPECT_EQ(&controller.splitView(), own);
    EXPECT_EQ(own->subviews().size(), 1u);

    // Asking for the view loads it, and from here on the split view is fixed.
    EXPECT_EQ(controller.view(), own);
    // Later ones stay the caller's.
    auto late = std::make_unique<NSSplitView>();
    controller.setSplitView(late.get());
    EXPECT_EQ(&controller.splitView(), own);
}

namespace {

// A window whose content holds a split view controller's thin split view by its four edges, with a red
// pane above a blue one; the trailing and bottom edges give way when `yieldingEdges` is set.
struct ConstrainedSplit {
    ConstrainedSplit(CGSize size, bool yieldingEdges) : window(CGRect(CGPoint(100, 100), size), NSWindow::StyleMask::titled)
    {
        window.setContentView(root);
        split.setDividerStyle(NSSplitViewDividerStyle::thin);
        // With this left on, constraints made from the view's frame would compete with the four
        // edges below.
        split.setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(&split);
        auto edge = [yieldingEdges](std::shared_ptr<NSLayoutConstraint> constraint) {
            // At 500 the trailing and bottom edges are no longer required, so the minimum sizes of
            // the panes can push the split view beyond the window's content.
            if (yieldingEdges) constraint->setPriority(NSLayoutConstraint::Priority(500));
            return constraint;
        };
        NSLayoutConstraint::activateConstraints({split.leadingAnchor().constraintEqualToAnchor(root->leadingAnchor()),
                                                 edge(split.trailingAnchor().constraintEqualToAnchor(root->trailingAnchor())),
                                                 split.topAnchor().constraintEqualToAnchor(root->topAnchor()),
                                                 edge(split.bottomAnchor().constraintEqualToAnchor(root->bottomAnchor()))});
        controller.addSplitViewItem(top);
        controller.addSplitViewItem(bottom);
    }
    ~ConstrainedSplit()
    {
        root->removeFromSuperview();
        // The result is released instead of dropped, so that taking the split view out of its
        // superview does not delete it here.
        split.removeFromSuperview().release();
    }

    NSView& upper() { return *top->viewController()->view(); }
    NSView& lower() { return *bottom->viewController()->view(); }

    // Made before the window, which needs it.
    NSApplication& application = NSApplication::shared();
    NSWindow window;
    NSView* root = new NSView;
    NSSplitViewController controller;
    // Refers to the split view inside the controller, so the controller has to be declared, and
    // thus constructed, before it.
    NSSplitView& split = controller.splitView();
    std::shared_ptr<NSSplitViewItem> top = item(CGColor::sRGB(1, 0, 0, 1));
    std::shared_ptr<NSSplitViewItem> bottom = item(CGColor::sRGB(0, 0, 1, 1));
};

} // namespace

TEST(NSSplitViewController, PanesFollowASplitViewSizedByConstraints)
{
    ConstrainedSplit shown({300, 200}, false);
    shown.window.layoutIfNeeded();
    // The divider leaves 200 - 1 = 199, shared as 99.5 each, so the lower pane starts at 100.5.
    EXPECT_EQ(shown.upper().frame(), CGRect(0, 0, 300, 99.5));
    EXPECT_EQ(shown.lower().frame(), CGRect(0, 100.5, 300, 99.5));
    shown.window.setFrame(CGRect(100, 100, 300, 301));
    // With a height of 301 each pane gets 150 and the lower one starts at 151. No layout pass is
    // asked for in between: the resize alone has to move the panes.
    EXPECT_EQ(shown.lower().frame(), CGRect(0, 151, 300, 150));
}

TEST(NSSplitViewController, ASplitViewIsNeverSmallerThanItsExpandedPanesMinimums)
{
    // The split view's own minimum shows in its frame where the window is smaller.
    ConstrainedSplit shown({300, 250}, true);
    NSSplitView& split = shown.split;
    NSWindow& window = shown.window;
    NSView& upper = shown.upper();
    NSView& lower = shown.lower();
    for (NSView* pane : {&upper, &lower})
        NSLayoutConstraint::activateConstraints({pane->widthAnchor().constraintGreaterThanOrEqualToConstant(600),
                                                 pane->heightAnchor().constraintGreaterThanOrEqualToConstant(200)});
    // The panes gained their minimums after they joined, so the split view's natural size is
    // marked out of date before the layout that relies on it.
    split.invalidateIntrinsicContentSize();
    window.layoutIfNeeded();
    // Stacked panes add up in height, 200 + 1 + 200 = 401, while the width is the wider minimum,
    // 600. Both exceed the window's 300 × 250.
    EXPECT_EQ(split.frame().size, CGSize(600, 401));
    EXPECT_EQ(upper.frame(), CGRect(0, 0, 600, 200));
    EXPECT_EQ(lower.frame(), CGRect(0, 201, 600, 200));

    // Shrinking a larger split view takes the room from the pane that has some to spare.
    window.setContentSize({900, 700});
    window.layoutIfNeeded();
    // In a height of 700 the divider can go no lower than 700 - 1 - 200 = 499, so asking for 600
    // leaves the lower pane at its minimum. When the height drops to 450 the upper pane gives up
    // all of it and ends at 450 - 1 - 200 = 249.
    split.setPosition(600, 0);
    window.setContentSize({900, 450});
    window.layoutIfNeeded();
    EXPECT_EQ(split.frame().size, CGSize(900, 450));
    EXPECT_EQ(lower.frame().size.height, 200);
    EXPECT_NEAR(upper.frame().size.height, 249, 1e-9);

    // A collapsed pane needs no room.
    split.setSubviewCollapsed(upper, true);
    window.setContentSize({300, 150});
    window.layoutIfNeeded();
    // Only the lower pane counts now: its 200 plus the divider make 201, and its minimum width
    // still holds the split view at 600.
    EXPECT_EQ(split.frame().size, CGSize(600, 201));
    EXPECT_EQ(lower.frame().size.height, 200);
}

namespace {

// A window whose split view controller stacks two items of half the height each and, when it first
// appears, puts the divider in the middle and then takes the autosave name.
struct AutosavedSplitWindow {
    explicit AutosavedSplitWindow(const std::string& name)
    {
        NSApplication::shared();
        controller->splitView().setDividerStyle(NSSplitViewDividerStyle::thin);
        for (const auto& each : {top, bottom}) {
            // Each item asks for half, the same place as the middle set below, so a divider found
            // elsewhere must come from a saved position.
            each->setPreferredThicknessFraction(0.5);
            controller->addSplitViewItem(each);
        }
        window.setContentViewController(controller);
        window.makeKeyAndOrderFront();
        window.layoutIfNeeded();
        NSSplitView& split = controller->splitView();
        split.setPosition(split.bounds().size.height * 0.5, 0);
        // The name has to come after the middle position. Taking it restores a saved divider, and
        // setting the middle afterwards would overwrite that one.
        split.setAutosaveName(name);
        window.layoutIfNeeded();
    }
    ~AutosavedSplitWindow() { window.close(); }

    CGFloat divider() const { return controller->splitView().positionOfDividerAtIndex(0); }

    std::shared_ptr<NSSplitViewController> controller = std::make_shared<NSSplitViewController>();
    std::shared_ptr<NSSplitViewItem> top = item(CGColor::sRGB(0.85, 0.35, 0.3, 1));
    std::shared_ptr<NSSplitViewItem> bottom = item(CGColor::sRGB(0.3, 0.5, 0.85, 1));
    NSWindow window{CGRect(100, 100, 400, 300), NSWindow::StyleMask::titled};
};

} // namespace

TEST(NSSplitViewControllerAutosave, ADividerMovedInOneWindowWinsOverTheHalfPositionInTheNext)
{
    // A defaults object of the test's own keeps positions saved elsewhere out of this one; the
    // last line takes it away again.
    NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt));
    {
        // The inner scope closes this window before the next one opens, so the position can reach
        // the second window only through the defaults.
        AutosavedSplitWindow first("test.document.split");
        EXPECT_EQ(first.divider(), 150) << "nothing saved yet: the middle";
        // A position set in code is saved under the name just as a dragged one is.
        first.controller->splitView().setPosition(90, 0);
    }
    AutosavedSplitWindow next("test.document.split");
    EXPECT_EQ(next.divider(), 90);
    // Later passes leave it there, and the item fractions do not take it back.
    next.top->setPreferredThicknessFraction(0.5);
    next.window.layoutIfNeeded();
    EXPECT_EQ(next.divider(), 90);
    testsupport::grabToArtifact(next.controller->splitView(), "split-view-autosaved.png");

    // Positions are kept per name, so a name without a saved one leaves the divider in the middle
    // at 150.
    AutosavedSplitWindow other("test.other.split");
    EXPECT_EQ(other.divider(), 150);
    NSUserDefaults::setStandard(nullptr);
}

TEST(NSSplitViewControllerAutosave, ASplitViewNamedBeforeItHasASizeRestoresOnceItGetsOne)
{
    NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt));
    {
        AutosavedSplitWindow first("test.early.split");
        first.controller->splitView().setPosition(200, 0);
    }
    NSSplitView split;
    for (int i = 0; i < 2; ++i) split.addSubview(new NSView(CGRect(0, 0, 10, 10)));
    split.setDividerStyle(NSSplitViewDividerStyle::thin);
    // The view has no useful size yet, so 200 cannot be applied now. It has to be kept until the
    // resize below, which gives the same height of 300 that the position was saved in.
    split.setAutosaveName("test.early.split");
    split.setFrameSize({400, 300});
    EXPECT_EQ(split.positionOfDividerAtIndex(0), 200);
    NSUserDefaults::setStandard(nullptr);
}
