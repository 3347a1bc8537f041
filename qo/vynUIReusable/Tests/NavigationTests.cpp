/*
 * Checks navigation items, the bar that shows them, and the controller that keeps a stack of view
 * controllers in step with its bar. The item tests work on views alone, the bar tests on a host
 * view outside a window, and the controller tests in a shown window that can take real mouse
 * clicks. Calls without animation are checked as soon as they return; after an animated call the
 * event loop has to run until the leaving view is gone. Views are compared by address and in
 * subview order, back to front, so an expected list of two also says which one lies on top.
 */
#include "vynUIReusable/AppKit/Custom/NavigationController/NavigationBar.h"
#include "vynUIReusable/AppKit/Custom/NavigationController/NavigationController.h"
#include "vynUIReusable/AppKit/Custom/NavigationController/NavigationItem.h"

#include "ShownWindowTest.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"

#include "AppKitQt/NSTextField.h"
#include "TestSupportGui/Grabs.h"

#include <QAbstractButton>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace qo;

namespace {

// What a back button puts before its text: a left-pointing triangle, the variation selector that
// asks for its text form rather than an emoji, and a space.
const std::string back = "\u25C0\uFE0E ";

// Runs the event loop while it waits, which is what lets the animations advance. It returns as
// soon as the condition holds, and gives false after 3000 ms, far beyond the 200 and 230 ms that
// the transitions below take.
bool spinUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 3000); }

// Without a title the controller gets std::nullopt rather than an empty string, the case in which
// its item has no label at all.
std::shared_ptr<NSViewController> controller(std::optional<std::string> title = std::nullopt)
{
    auto made = std::make_shared<NSViewController>();
    made->setTitle(std::move(title));
    return made;
}

// The reference to the controller held here ends with this statement, so a test keeps the item
// alive through the returned pointer, not through a controller.
std::shared_ptr<NavigationItem> titled(const std::string& title) { return navigationItem(*controller(title)); }

// Gives an empty string both when there is no title view and when it is not a text field, because
// the cast yields null in either case.
std::string labelText(NavigationItemView& view)
{
    auto* label = dynamic_cast<NSTextField*>(view.titleView());
    return label ? label->stringValue() : "";
}

// The running animation of a view's property.
QVariantAnimation* animation(NSView& view, const char* key)
{
    // The animation is a child object of the view, named after the property it drives. Only direct
    // children are searched, so that an animation belonging to a subview is not taken for the
    // view's own.
    auto found = view.findChildren<QVariantAnimation*>(key, Qt::FindDirectChildrenOnly);
    return found.empty() ? nullptr : found.front();
}

// Ease-out runs ahead of a straight line, ease-in behind it.
bool easesOut(const QVariantAnimation& animation) { return animation.easingCurve().valueForProgress(0.25) > 0.3; }
// A straight line gives exactly 0.25 at a quarter of the way, so the bounds 0.3 and 0.2 reject it
// in both checks and leave some room on either side.
bool easesIn(const QVariantAnimation& animation) { return animation.easingCurve().valueForProgress(0.25) < 0.2; }

std::vector<NSView*> itemViews(const NavigationBar::Items& items)
{
    std::vector<NSView*> views;
    for (const auto& item : items) views.push_back(item->view());
    return views;
}

}  // namespace

// Asking twice for the item of one controller must give the same object, since whatever is set on
// it would otherwise be lost to the next caller. Without a title the middle row is empty, while
// the back button is there from the start, reading "Back".
TEST(NavigationItem, AnItemStartsFromItsControllerWithABackButton)
{
    auto untitled = controller();
    std::shared_ptr<NavigationItem> item = navigationItem(*untitled);
    EXPECT_EQ(navigationItem(*untitled), item);
    NavigationItemView& view = *item->view();
    EXPECT_TRUE(view.stackViewMiddle().arrangedSubviews().empty());
    EXPECT_EQ(view.titleView(), nullptr);
    EXPECT_EQ(item->backBarButtonItem()->title(), back + "Back");
    EXPECT_EQ(view.stackViewLeft().arrangedSubviews(), std::vector<NSView*>{item->backBarButtonItem()->view()});
    EXPECT_TRUE(view.translatesAutoresizingMaskIntoConstraints());

    // The button's title is read only after updateBackButton(), the call that carries the new text
    // over to it.
    item->internalBackButtonTitle = "Files";
    item->updateBackButton();
    EXPECT_EQ(item->backBarButtonItem()->title(), back + "Files");

    std::shared_ptr<NavigationItem> named = titled("Settings");
    EXPECT_EQ(named->title(), "Settings");
    EXPECT_EQ(labelText(*named->view()), "Settings");
}

// Walks the left row through its states: own items alone, the back button followed by own items,
// and the back button alone again once the items are std::nullopt. The row is compared as a whole
// each time, so a leftover or doubled view would show.
TEST(NavigationItem, LeftItemsReplaceTheBackButtonUnlessItSupplementsThem)
{
    std::shared_ptr<NavigationItem> item = titled("List");
    auto add = std::make_shared<BarButtonItem>("Add");
    auto edit = std::make_shared<BarButtonItem>("Edit");
    item->setLeftBarButtonItems(NavigationItem::Items{add, edit});
    StackView& left = item->view()->stackViewLeft();
    EXPECT_EQ(left.arrangedSubviews(), (std::vector<NSView*>{add->view(), edit->view()}));
    // Out of the row, but still the back button's.
    ASSERT_NE(item->backBarButtonItem()->view(), nullptr);
    EXPECT_EQ(item->backBarButtonItem()->view()->superview(), nullptr);

    item->setLeftItemsSupplementBackButton(true);
    EXPECT_EQ(left.arrangedSubviews(),
              (std::vector<NSView*>{item->backBarButtonItem()->view(), add->view(), edit->view()}));

    item->setLeftBarButtonItems(std::nullopt);
    EXPECT_EQ(left.arrangedSubviews(), std::vector<NSView*>{item->backBarButtonItem()->view()});
    EXPECT_EQ(add->view()->superview(), nullptr);

    auto share = std::make_shared<BarButtonItem>("Share");
    item->setRightBarButtonItems(NavigationItem::Items{share});
    EXPECT_EQ(item->view()->stackViewRight().arrangedSubviews(), std::vector<NSView*>{share->view()});
    item->setRightBarButtonItems(std::nullopt);
    EXPECT_TRUE(item->view()->stackViewRight().arrangedSubviews().empty());
    EXPECT_EQ(share->title(), "Share");
}

// Clearing the title has to destroy the label, not just hide or detach it. The weak reference
// shows this, where a raw pointer would be left dangling after the call.
TEST(NavigationItem, ATitleOfNoneTakesTheLabelAwayAndANewTitleMakesANewOne)
{
    std::shared_ptr<NavigationItem> item = titled("First");
    NavigationItemView& view = *item->view();
    NSWeakReference<NSView> first(view.titleView());
    item->setTitle(std::nullopt);
    EXPECT_TRUE(first.isReleased());
    EXPECT_EQ(view.titleView(), nullptr);
    EXPECT_TRUE(view.stackViewMiddle().arrangedSubviews().empty());

    item->setTitle("Second");
    EXPECT_EQ(view.stackViewMiddle().arrangedSubviews(), std::vector<NSView*>{view.titleView()});
    EXPECT_EQ(labelText(view), "Second");
}

// Holds a bar pinned to all edges of a 300 by 36 host, and two titled items. The fixture keeps its
// own references to the items, so their views outlive a pop unless a test drops them.
class NavigationBarTest : public testing::Test {
protected:
    NavigationBarTest()
    {
        host.addSubview(&bar);
        activate(LayoutConstraintPin().edges({&bar}));
        host.layoutSubtreeIfNeeded();
    }
    // The setting is static and outlives a test, so it is put back here for whichever test comes
    // next.
    ~NavigationBarTest() override { NSAnimationContext::setFinishesAnimationsImmediately(false); }

    NSView host{CGRect(0, 0, 300, 36)};
    // Released from its unique pointer because the host takes it in as a subview; the reference
    // gives the tests access without owning it.
    NavigationBar& bar = *make<NavigationBar>().release();
    std::shared_ptr<NavigationItem> first = titled("First");
    std::shared_ptr<NavigationItem> second = titled("Second");
};

TEST_F(NavigationBarTest, TheBarIs36HighAndShowsOnlyItsTopItem)
{
    // A host of its own, 100 high: the fixture's host is itself 36 high and would force that
    // height on a bar pinned to its edges. Here only the top and the sides are pinned, so the 36
    // must come from the bar.
    NSView tall(CGRect(0, 0, 300, 100));
    auto made = make<NavigationBar>();
    NavigationBar& measured = *made;
    tall.addSubview(made.release());
    activate(LayoutConstraintPin().horizontalEdges({&measured}));
    activate(LayoutConstraint::top(measured, tall));
    tall.layoutSubtreeIfNeeded();
    EXPECT_EQ(measured.frame().size.height, 36);

    // Popping an empty bar is allowed and gives null.
    EXPECT_EQ(bar.popItem(false), nullptr);
    EXPECT_TRUE(bar.subviews().empty());

    bar.pushItem(first, false);
    bar.pushItem(second, false);
    EXPECT_EQ(bar.topItem(), second);
    EXPECT_EQ(bar.subviews(), std::vector<NSView*>{second->view()});
    EXPECT_EQ(second->view()->frame(), bar.bounds());
    EXPECT_EQ(first->view()->superview(), nullptr);

    EXPECT_EQ(bar.popItem(false), second);
    EXPECT_EQ(bar.subviews(), std::vector<NSView*>{first->view()});
    ASSERT_NE(second->view(), nullptr);

    // The last item of the list is the one shown on top; std::nullopt counts as an empty list.
    bar.setItems(NavigationBar::Items{first, second}, false);
    EXPECT_EQ(bar.subviews(), std::vector<NSView*>{second->view()});
    bar.setItems(std::nullopt, false);
    EXPECT_TRUE(bar.items().empty());
    EXPECT_TRUE(bar.subviews().empty());
}

// The old view stays below and fades while the new one slides in above it by its frame. Both
// remain subviews until the completion, so the count falling from two to one marks the end of the
// transition.
TEST_F(NavigationBarTest, AnAnimatedPushSlidesTheNewItemOverTheOldOneUntilItsCompletion)
{
    bar.pushItem(first, false);
    bar.pushItem(second, true);
    EXPECT_EQ(bar.subviews(), (std::vector<NSView*>{first->view(), second->view()}));
    QVariantAnimation* slide = animation(*second->view(), "frame");
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->duration(), 200);
    EXPECT_TRUE(easesOut(*slide));
    ASSERT_NE(animation(*first->view(), "alphaValue"), nullptr);

    ASSERT_TRUE(spinUntil([&] { return bar.subviews().size() == 1; }));
    EXPECT_EQ(bar.subviews(), std::vector<NSView*>{second->view()});
    EXPECT_EQ(second->view()->frame(), bar.bounds());
    EXPECT_DOUBLE_EQ(second->view()->alphaValue(), 1);
    EXPECT_EQ(first->view()->superview(), nullptr);
    // The fade must be undone once the view is out of the bar, or the item would come back
    // transparent when it is uncovered later.
    EXPECT_DOUBLE_EQ(first->view()->alphaValue(), 1);
}

// In both cases the top changes from `second` to `first`. The uncovered view goes in below the
// leaving one and is fully opaque at once; only the leaving view fades, so nothing shows through
// from behind the bar's items.
TEST_F(NavigationBarTest, PopAndSetUncoverTheNewTopBelowTheOldOneAndEaseIn)
{
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    std::shared_ptr<NavigationItem> third = titled("Third");
    // The new list {third, first} replaces every item but also ends in `first`, so it must look
    // just like the pop. Each round is first set back to {first, second} without animation.
    for (const Case& c : {Case{"pop", [&] { bar.popItem(true); }},
                          Case{"set", [&] { bar.setItems(NavigationBar::Items{third, first}, true); }}}) {
        SCOPED_TRACE(c.name);
        bar.setItems(NavigationBar::Items{first, second}, false);
        c.change();
        EXPECT_EQ(bar.subviews(), (std::vector<NSView*>{first->view(), second->view()}));
        EXPECT_DOUBLE_EQ(first->view()->alphaValue(), 1);
        QVariantAnimation* fade = animation(*second->view(), "alphaValue");
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->duration(), 230);
        EXPECT_TRUE(easesIn(*fade));
        ASSERT_TRUE(spinUntil([&] { return bar.subviews().size() == 1; }));
        EXPECT_EQ(bar.subviews(), std::vector<NSView*>{first->view()});
        // The second round shows this same view again, so it needs its opacity back.
        EXPECT_DOUBLE_EQ(second->view()->alphaValue(), 1);
    }
}

// Once the fixture's reference is gone, the running transition is what still keeps the view. It
// has to survive until the fade ends and be freed right after, which the weak reference observes
// at both points.
TEST_F(NavigationBarTest, APoppedItemDroppedDuringItsTransitionTakesItsViewAlong)
{
    bar.pushItem(first, false);
    bar.pushItem(second, false);
    NSWeakReference<NSView> leaving(second->view());
    bar.popItem(true);
    second.reset();
    EXPECT_FALSE(leaving.isReleased());
    ASSERT_TRUE(spinUntil([&] { return leaving.isReleased(); }));
    EXPECT_EQ(bar.subviews(), std::vector<NSView*>{first->view()});
}

// Puts a navigation controller with the root "Files" into the window, its view filling the content
// view and resizing with it. The window is laid out once, so that the tests can read frames
// straight away.
class NavigationControllerTest : public ShownWindowTest {
protected:
    NavigationControllerTest()
    {
        root->setTitle("Files");
        navigation = std::make_shared<NavigationController>(root);
        NSView& view = *navigation->view();
        view.setFrame(window.contentView()->bounds());
        view.setAutoresizingMask(LayoutView::AutoresizingMask::width | LayoutView::AutoresizingMask::height);
        window.contentView()->addSubview(&view);
        window.layoutIfNeeded();
    }
    ~NavigationControllerTest() override { NSAnimationContext::setFinishesAnimationsImmediately(false); }

    // Borrowed pointers, bottom of the stack first, so that a whole stack can be compared in one
    // line.
    std::vector<NSViewController*> stack() const
    {
        std::vector<NSViewController*> controllers;
        for (const auto& each : navigation->viewControllers()) controllers.push_back(each.get());
        return controllers;
    }
    std::vector<NSView*> contained() { return navigation->containerView().subviews(); }

    std::shared_ptr<NSViewController> root = controller();
    std::shared_ptr<NavigationController> navigation;
};

// The root has nothing to go back to, so its back button is hidden and both kinds of pop return
// null and change nothing. The container gets what the bar leaves of the window: 200 - 36 = 164
// points.
TEST_F(NavigationControllerTest, TheRootFillsTheContainerBelowTheBarAndCannotBePopped)
{
    EXPECT_EQ(stack(), std::vector<NSViewController*>{root.get()});
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(navigationController(*root), navigation.get());
    EXPECT_EQ(root->parentViewController(), navigation.get());
    EXPECT_EQ(contained(), std::vector<NSView*>{root->view()});
    EXPECT_EQ(root->view()->frame(), navigation->containerView().bounds());
    EXPECT_TRUE(root->view()->wantsLayer());
    EXPECT_TRUE(navigationItem(*root)->backBarButtonItem()->view()->isHidden());
    EXPECT_EQ(navigation->navigationBar().subviews(), std::vector<NSView*>{navigationItem(*root)->view()});

    NSView& bar = navigation->navigationBar();
    EXPECT_EQ(bar.frame().size, CGSize(320, 36));
    EXPECT_EQ(navigation->containerView().frame().size, CGSize(320, 200 - 36));

    EXPECT_EQ(navigation->popViewController(false), nullptr);
    EXPECT_EQ(navigation->popViewController(true), nullptr);
    EXPECT_EQ(stack(), std::vector<NSViewController*>{root.get()});
    EXPECT_EQ(contained(), std::vector<NSView*>{root->view()});
}

// Both rounds use the same root, so the animated one also shows that the first left nothing
// behind. The back button takes its text from the controller below, hence "Files" and not
// "Details".
TEST_F(NavigationControllerTest, APushThenAPopLeaveTheRootShownWithOrWithoutAnimation)
{
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "at once");
        auto pushed = controller("Details");
        navigation->pushViewController(pushed, animated);
        EXPECT_EQ(stack(), (std::vector<NSViewController*>{root.get(), pushed.get()}));
        EXPECT_EQ(navigationController(*pushed), navigation.get());
        EXPECT_EQ(navigationItem(*pushed)->backBarButtonItem()->title(), back + "Files");
        EXPECT_FALSE(navigationItem(*pushed)->backBarButtonItem()->view()->isHidden());
        if (animated) {
            EXPECT_EQ(contained(), (std::vector<NSView*>{root->view(), pushed->view()}));
            ASSERT_TRUE(spinUntil([&] { return contained().size() == 1; }));
        }
        EXPECT_EQ(contained(), std::vector<NSView*>{pushed->view()});
        EXPECT_EQ(pushed->view()->frame(), navigation->containerView().bounds());
        EXPECT_DOUBLE_EQ(pushed->view()->alphaValue(), 1);
        EXPECT_DOUBLE_EQ(root->view()->alphaValue(), 1);
        // A covered controller stays a child although its view has left the container.
        EXPECT_EQ(root->parentViewController(), navigation.get());

        // The stack shrinks and the popped controller is returned at once, even when animated; its
        // view and its parent link go only when the transition ends.
        EXPECT_EQ(navigation->popViewController(animated), pushed);
        EXPECT_EQ(stack(), std::vector<NSViewController*>{root.get()});
        if (animated) {
            EXPECT_EQ(contained(), (std::vector<NSView*>{root->view(), pushed->view()}));
            ASSERT_TRUE(spinUntil([&] { return pushed->parentViewController() == nullptr; }));
        }
        EXPECT_EQ(pushed->parentViewController(), nullptr);
        EXPECT_EQ(contained(), std::vector<NSView*>{root->view()});
        EXPECT_EQ(root->view()->frame(), navigation->containerView().bounds());
        // The bar runs a transition of its own, so it gets a wait of its own. Without animation
        // the condition already holds and this returns immediately.
        ASSERT_TRUE(spinUntil([&] { return navigation->navigationBar().subviews().size() == 1; }));
        EXPECT_EQ(navigation->navigationBar().topItem(), navigationItem(*root));
    }
}

// Every removal must reach four places together: the stack, the child controllers, the container's
// subviews and the bar's items. From root, B, C, D a pop to B takes two controllers off in one
// step and leaves two children.
TEST_F(NavigationControllerTest, PoppingToAControllerDropsTheOnesAboveIt)
{
    auto b = controller("B"), c = controller("C"), d = controller("D");
    for (const auto& each : {b, c, d}) navigation->pushViewController(each, false);
    ASSERT_EQ(stack().size(), 4u);

    // Outside the stack, or its top: nothing changes.
    navigation->popToViewController(controller("Elsewhere"), false);
    navigation->popToViewController(d, false);
    navigation->popToViewController(nullptr, false);
    EXPECT_EQ(stack(), (std::vector<NSViewController*>{root.get(), b.get(), c.get(), d.get()}));
    EXPECT_EQ(contained(), std::vector<NSView*>{d->view()});

    navigation->popToViewController(b, false);
    EXPECT_EQ(stack(), (std::vector<NSViewController*>{root.get(), b.get()}));
    EXPECT_EQ(c->parentViewController(), nullptr);
    EXPECT_EQ(d->parentViewController(), nullptr);
    EXPECT_EQ(navigation->childViewControllers().size(), 2u);
    EXPECT_EQ(contained(), std::vector<NSView*>{b->view()});
    NavigationBar& bar = navigation->navigationBar();
    EXPECT_EQ(itemViews(bar.items()), (std::vector<NSView*>{navigationItem(*root)->view(), navigationItem(*b)->view()}));
    EXPECT_EQ(bar.subviews(), std::vector<NSView*>{navigationItem(*b)->view()});

    // The root, by itself or named.
    navigation->pushViewController(c, false);
    navigation->popToRootViewController(false);
    EXPECT_EQ(stack(), std::vector<NSViewController*>{root.get()});
    EXPECT_EQ(contained(), std::vector<NSView*>{root->view()});
    EXPECT_EQ(b->parentViewController(), nullptr);
    // Already at the root, so this must change nothing. The pushes after it reuse controllers that
    // were popped before.
    navigation->popToRootViewController(false);
    navigation->pushViewController(b, false);
    navigation->pushViewController(c, false);
    navigation->popToViewController(root, false);
    EXPECT_EQ(stack(), std::vector<NSViewController*>{root.get()});
    EXPECT_EQ(bar.subviews(), std::vector<NSView*>{navigationItem(*root)->view()});
}

TEST_F(NavigationControllerTest, TheBackButtonPopsWhileTheNavigationControllerLives)
{
    auto pushed = controller("Details");
    navigation->pushViewController(pushed, false);
    // The button needs its final frame before the click, which goes to the middle of the widget.
    window.layoutIfNeeded();
    Button& backButton = navigationItem(*pushed)->backBarButtonItem()->button();
    QTest::mouseClick(backButton.qtButton(), Qt::LeftButton);
    EXPECT_EQ(stack(), std::vector<NSViewController*>{root.get()});
    ASSERT_TRUE(spinUntil([&] { return pushed->parentViewController() == nullptr; }));

    navigation->pushViewController(pushed, false);
    // Expiring on reset proves that neither the window, the bar nor the back button's action holds
    // a strong reference to the controller.
    std::weak_ptr<NavigationController> gone = navigation;
    navigation.reset();
    ASSERT_TRUE(gone.expired());
    EXPECT_EQ(navigationController(*pushed), nullptr);
    EXPECT_EQ(pushed->parentViewController(), nullptr);
    // The bar stays in the window with the item's view; its back button now does nothing.
    QTest::mouseClick(backButton.qtButton(), Qt::LeftButton);
    EXPECT_EQ(pushed->parentViewController(), nullptr);
    EXPECT_TRUE(pushed->isViewLoaded());
}

// With a back button on the left and "Done" on the right, which differ in width, the title must
// still sit in the middle of the whole bar: at 160 of 320 points, give or take one.
TEST_F(NavigationControllerTest, ThePushedTitleIsCentredOnTheBar)
{
    auto pushed = controller("Details");
    navigation->pushViewController(pushed, false);
    auto done = std::make_shared<BarButtonItem>("Done");
    navigationItem(*pushed)->setRightBarButtonItems(NavigationItem::Items{done});
    window.layoutIfNeeded();
    NavigationBar& bar = navigation->navigationBar();
    NSView* title = navigationItem(*pushed)->view()->titleView();
    ASSERT_NE(title, nullptr);
    CGRect inBar = title->convertRectToView(title->bounds(), &bar);
    EXPECT_NEAR(inBar.origin.x + inBar.size.width / 2, bar.bounds().size.width / 2, 1);
    // Rules out a collapsed label, which could be centred and yet show nothing.
    EXPECT_GT(inBar.size.width, 20);

    QImage grab = testsupport::grabToArtifact(*navigation->view(), "navigation-controller.png");
    EXPECT_EQ(grab.width(), 320);
}

// The pop comes before the event loop has run, so the push is still in progress. Both transitions
// touch the root's view and its item's view, and whichever finishes last must leave them in place
// and fully opaque.
TEST_F(NavigationControllerTest, APopDuringAnAnimatedPushLeavesTheRootShown)
{
    auto pushed = controller("Details");
    navigation->pushViewController(pushed, true);
    EXPECT_EQ(navigation->popViewController(true), pushed);
    ASSERT_TRUE(spinUntil([&] { return pushed->parentViewController() == nullptr; }));
    ASSERT_TRUE(spinUntil([&] { return navigation->navigationBar().subviews().size() == 1; }));
    EXPECT_EQ(contained(), std::vector<NSView*>{root->view()});
    EXPECT_DOUBLE_EQ(root->view()->alphaValue(), 1);
    std::shared_ptr<NavigationItem> rootItem = navigationItem(*root);
    EXPECT_EQ(navigation->navigationBar().subviews(), std::vector<NSView*>{rootItem->view()});
    EXPECT_DOUBLE_EQ(rootItem->view()->alphaValue(), 1);
}
