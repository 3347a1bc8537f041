/*
 * Lays out a 300 by 40 bar in a host view without a window and checks the frames, gaps and item
 * lifetimes that result. Frames are read through one helper that runs layout first, because a
 * changed constraint moves nothing until a pass runs. Bar button items are then tried in a shown
 * window, where mouse clicks can reach their buttons. A plain item dropped from the bar is
 * destroyed, while the view of a bar button item outlives both the removal and the bar.
 */
#include "vynUIReusable/AppKit/Custom/NavigationController/ActionsBar.h"
#include "vynUIReusable/AppKit/Custom/NavigationController/BarButtonItem.h"

#include "ShownWindowTest.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace qo;

namespace {

// A view of a fixed size, as a bar's item.
NSView* item(CGFloat width)
{
    // No frame is set, so these constraints alone give the size; a height of 20 fits the 24 points
    // inside the default margins. After `release()` the view has no owner until a bar takes it.
    auto view = make<View>();
    activate(view->widthAnchor().constraintEqualToConstant(width));
    activate(view->heightAnchor().constraintEqualToConstant(20));
    return view.release();
}

// A bar of 300 × 40 pinned inside a host of that size.
class ActionsBarTest : public testing::Test {
protected:
    ActionsBarTest()
    {
        host.addSubview(&bar);
        activate(LayoutConstraintPin().edges({&bar}));
    }

    // A frame of a view of the bar, in the bar's coordinates.
    CGRect inBar(NSView& view)
    {
        // Layout starts at the host, so the bar's own edges are resolved too. Converting the
        // view's bounds gives the right frame however deep in the stacks it sits.
        host.layoutSubtreeIfNeeded();
        return view.convertRectToView(view.bounds(), &bar);
    }
    // The distance of a frame from the bar's top edge.
    CGFloat fromTop(const CGRect& frame) const
    {
        // When y grows upwards the top distance is what remains above the frame: in a bar 40 high,
        // y 3 and height 36 leave 1.
        return bar.isFlipped() ? frame.origin.y : bar.bounds().size.height - frame.origin.y - frame.size.height;
    }

    NSView host{CGRect(0, 0, 300, 40)};
    // The view is released at once, so it has no owner until the constructor body adds it to
    // `host`.
    ActionsBar& bar = *make<ActionsBar>().release();
};

}  // namespace

TEST_F(ActionsBarTest, TheContainerSitsInsideTheMarginAndTheGapOpensOnlyBetweenTwoGroups)
{
    // The margin of 8 on each side leaves 300 - 16 = 284 by 40 - 16 = 24.
    EXPECT_EQ(inBar(bar.containerView()), CGRect(8, 8, 284, 24));
    EXPECT_EQ(bar.leftItemsStackView().spacing(), 8);
    EXPECT_EQ(bar.rightItemsStackView().spacing(), 8);
    // The gap between the groups is a constraint of its own, apart from the spacing inside each
    // stack, and stays 0 while either group is empty.
    EXPECT_EQ(bar.stackViewsSpacing()->constant(), 0);
    EXPECT_EQ(bar.leftItem(), nullptr);

    NSView* left = item(40);
    bar.setLeftItem(left);
    EXPECT_EQ(bar.leftItems(), std::vector<NSView*>{left});
    EXPECT_EQ(bar.stackViewsSpacing()->constant(), 0);
    // A lone group hugs its own edge.
    EXPECT_EQ(inBar(*left).origin.x, 8);

    NSView* right = item(50);
    bar.addRightItem(right);
    EXPECT_EQ(bar.rightItem(), right);
    EXPECT_EQ(bar.stackViewsSpacing()->constant(), 8);
    // The right edge of the item, x plus its width of 50, lies at 300 - 8 = 292.
    EXPECT_EQ(inBar(*right).origin.x + 50, 292);

    // With both groups filled, one call changes the two stacks and the open gap together.
    bar.setItemsSpacing(12);
    EXPECT_EQ(bar.leftItemsStackView().spacing(), 12);
    EXPECT_EQ(bar.rightItemsStackView().spacing(), 12);
    EXPECT_EQ(bar.stackViewsSpacing()->constant(), 12);

    bar.removeAllLeftItems();
    EXPECT_TRUE(bar.leftItems().empty());
    EXPECT_EQ(bar.stackViewsSpacing()->constant(), 0);
    EXPECT_EQ(inBar(*right).origin.x + 50, 292);
    // The spacing of 12 was kept while the gap was closed, so the gap opens again at 12 and not at
    // the first 8.
    bar.setLeftItem(item(10));
    EXPECT_EQ(bar.stackViewsSpacing()->constant(), 12);
    bar.removeAllRightItems();
    EXPECT_EQ(bar.stackViewsSpacing()->constant(), 0);
}

TEST_F(ActionsBarTest, EdgeInsetsMoveEachEdgeOfTheContainer)
{
    // Four different values, so that two swapped edges would show.
    bar.setEdgeInsets(NSEdgeInsets{1, 2, 3, 4});
    CGRect container = inBar(bar.containerView());
    EXPECT_EQ(fromTop(container), 1);
    EXPECT_EQ(container.origin.x, 2);
    // The container is 40 - 1 - 3 = 36 high, which leaves 3 below it; across, 300 - 2 - 294 leaves
    // 4.
    EXPECT_EQ(40 - fromTop(container) - container.size.height, 3);
    EXPECT_EQ(300 - container.origin.x - container.size.width, 4);
    EXPECT_EQ(bar.edgeInsets(), (NSEdgeInsets{1, 2, 3, 4}));
}

TEST_F(ActionsBarTest, ViewsListedAgainStayAndABarButtonItemGetsItsViewBack)
{
    NSView* first = item(10);
    NSView* second = item(20);
    bar.setLeftItems({first, second});
    // The weak reference has to be taken while `first` is alive, because the next list leaves it
    // out and so destroys it. `second` is in both lists and must stay the same view.
    NSWeakReference<NSView> dropped(first);
    NSView* third = item(30);
    bar.setLeftItems({second, third});
    EXPECT_TRUE(dropped.isReleased());
    EXPECT_EQ(bar.leftItemsStackView().arrangedSubviews(), (std::vector<NSView*>{second, third}));

    // A bar button item keeps its view when the bar lets it go, and when the bar goes.
    auto button = std::make_shared<BarButtonItem>("Share");
    bar.setRightItem(button->view());
    EXPECT_EQ(button->view()->superview(), &bar.rightItemsStackView());
    bar.removeAllRightItems();
    ASSERT_NE(button->view(), nullptr);
    EXPECT_EQ(button->view()->superview(), nullptr);
    // Destroying a whole bar must detach the item's view, not delete it with the other subviews.
    auto other = make<ActionsBar>();
    other->addRightItem(button->view());
    other.reset();
    ASSERT_NE(button->view(), nullptr);
    EXPECT_EQ(button->view()->superview(), nullptr);
    EXPECT_EQ(button->title(), "Share");
}

class BarButtonItemTest : public ShownWindowTest {};

TEST_F(BarButtonItemTest, AnEmptyOrMissingTitleReadsAsNone)
{
    struct Case {
        std::optional<std::string> set;
        std::optional<std::string> read;
    };
    BarButtonItem item("Start");
    EXPECT_EQ(item.title(), "Start");
    // An empty title and a missing one both read back as none, while the button shows an empty
    // string for either.
    for (const Case& c : {Case{std::nullopt, std::nullopt}, Case{"", std::nullopt}, Case{"OK", "OK"}}) {
        item.setTitle(c.set);
        EXPECT_EQ(item.title(), c.read);
        EXPECT_EQ(item.button().title(), c.set.value_or(""));
    }
    item.setEnabled(false);
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(item.button().isEnabled());
}

TEST_F(BarButtonItemTest, TheButtonFillsTheViewAndAClickReachesTheTargetOnlyWhileItLives)
{
    struct Target {
        int clicks = 0;
    };
    // This is the only owner of the target as long as the item holds it weakly; a strong hold
    // would make the second click count 2.
    auto target = std::make_shared<Target>();
    int seen = 0;
    auto item = std::make_shared<BarButtonItem>("Run", target, [&](Target& t) { seen = ++t.clicks; });
    NSView& itemView = *item->view();
    itemView.setFrame(CGRect(10, 10, 80, 30));
    add(std::unique_ptr<NSView>(OwnedView::handOver(&itemView)));
    window.layoutIfNeeded();
    EXPECT_EQ(item->button().superview(), &itemView);
    EXPECT_EQ(item->button().frame(), itemView.bounds());

    QTest::mouseClick(item->button().qtButton(), Qt::LeftButton);
    EXPECT_EQ(seen, 1);
    target.reset();
    QTest::mouseClick(item->button().qtButton(), Qt::LeftButton);
    EXPECT_EQ(seen, 1);

    int plain = 0;
    // A handler given without a target depends on no other object's lifetime.
    BarButtonItem withHandler("Go", [&] { ++plain; });
    add(std::unique_ptr<NSView>(OwnedView::handOver(withHandler.view())));
    window.layoutIfNeeded();
    QTest::mouseClick(withHandler.button().qtButton(), Qt::LeftButton);
    EXPECT_EQ(plain, 1);
}

TEST_F(BarButtonItemTest, ACustomViewFillsTheViewAndTheButtonStaysOut)
{
    auto custom = make<View>();
    // The raw pointer is taken before the move, which leaves `custom` empty.
    View* shown = custom.get();
    BarButtonItem item(std::move(custom));
    EXPECT_EQ(item.view()->subviews(), std::vector<NSView*>{shown});
    EXPECT_FALSE(shown->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(item.title(), std::nullopt);
    EXPECT_EQ(item.button().superview(), nullptr);
    // Checked again because the `button()` call just above must not put the button into the view.
    EXPECT_EQ(item.view()->subviews(), std::vector<NSView*>{shown});
}
