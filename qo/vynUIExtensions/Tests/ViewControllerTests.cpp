/*
 * Exercises embedding one view controller in another and taking it out again. embed links the
 * controllers, puts the child's view into a container or the parent's own view, and sizes it to
 * fill that view; removal undoes both links but leaves the child its loaded view.
 */
#include "vynUIExtensions/AppKit/Views/NSViewController+Helpers.h"

#include "AppKitQt/NSView.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qo;

TEST(ViewControllerEmbedding, TheChildFillsTheContainerAndResizesWithIt)
{
    struct Case {
        CGSize container;
        CGSize child;
    } cases[] = {
        {{320, 200}, {320, 200}},
        // A zero side becomes the smallest positive normal double, 2.2250738585072014e-308.
        {{0, 200}, {std::numeric_limits<double>::min(), 200}},
        {{320, 0}, {320, 2.2250738585072014e-308}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.container.width);
        NSViewController parent;
        parent.view()->setFrame(CGRect(0, 0, 500, 400));
        // The offset of 30, 40 must not show up in the child's frame, which is in the container's
        // coordinates and starts at zero.
        auto* container = new NSView(CGRect(CGPoint{30, 40}, c.container));
        parent.view()->addSubview(container);
        auto child = std::make_shared<NSViewController>();
        embed(parent, child, container);

        EXPECT_EQ(child->parentViewController(), &parent);
        EXPECT_EQ(child->view()->superview(), container);
        EXPECT_EQ(child->view()->frame(), CGRect(CGPoint(), c.child));
        EXPECT_TRUE(child->view()->translatesAutoresizingMaskIntoConstraints());
        // 18 is 2 + 16, AppKit's flexible width and flexible height.
        EXPECT_EQ(child->view()->autoresizingMask(), 18u);
    }
}

TEST(ViewControllerEmbedding, WithoutAContainerTheControllersOwnViewHoldsTheChild)
{
    NSViewController parent;
    parent.view()->setFrame(CGRect(0, 0, 500, 400));
    auto child = std::make_shared<NSViewController>();
    embed(parent, child);
    EXPECT_EQ(child->view()->superview(), parent.view());
    EXPECT_EQ(child->view()->frame(), CGRect(0, 0, 500, 400));
}

TEST(ViewControllerEmbedding, RemovingKeepsTheChildsView)
{
    NSViewController parent;
    auto child = std::make_shared<NSViewController>();
    embed(parent, child);
    // Remembered to show that the same view survives the removal instead of being loaded anew.
    NSView* view = child->view();
    removeFromParentAndSuperview(*child);
    EXPECT_TRUE(parent.childViewControllers().empty());
    EXPECT_EQ(child->parentViewController(), nullptr);
    ASSERT_TRUE(child->isViewLoaded());
    EXPECT_EQ(child->view(), view);
    EXPECT_EQ(view->superview(), nullptr);
}
