/*
 * Exercises the helpers that list, add, remove and reorder subviews, and those that configure a
 * view and return it. The list tests compare exact order, since callers see direct subviews before
 * deeper ones. The reordering test also sends real mouse clicks through an exposed window, to show
 * that stacking and hit testing agree with the subview list.
 */
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include "AppKitQt/NSWindow.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

using namespace qo;

namespace {

class ClickedView : public NSView {
public:
    using NSView::NSView;
    // Counts the click and does not pass it on, so one click raises the count of a single view.
    void mouseDown(const NSEvent&) override { ++clicks; }
    int clicks = 0;
};

}  // namespace

TEST(ViewTree, AllSubviewsListsTheDirectSubviewsThenEachSubtreeInTurn)
{
    NSView root;
    auto *a = new NSView, *b = new NSView, *a1 = new NSView, *a11 = new NSView, *b1 = new NSView;
    addSubviews(root, a, b);
    a->addSubview(a1);
    a1->addSubview(a11);
    b->addSubview(b1);
    // Not a plain depth-first walk, which would give a, a1, a11, b, b1: both direct subviews come
    // first, then what lies below a, then below b.
    EXPECT_EQ(allSubviews(root), (std::vector<NSView*>{a, b, a1, a11, b1}));
    EXPECT_TRUE(allSubviews(*a11).empty());
}

TEST(ViewTree, TypedListsKeepTheSubtreeOrder)
{
    NSView root;
    auto* box = new NSView;
    auto* first = new NSControl;
    auto* nested = new NSControl;
    addSubviews(root, {box, first});
    box->addSubview(nested);
    // nested sits inside box, so the direct list omits it and the full list has it after first.
    EXPECT_EQ(controls(root), std::vector<NSControl*>{first});
    EXPECT_EQ(allControls(root), (std::vector<NSControl*>{first, nested}));
    EXPECT_EQ(subviewsOfType<NSView>(root), (std::vector<NSView*>{box, first}));
}

TEST(ViewTree, RemovedSubviewsAndConstraintsLeaveTheView)
{
    NSView root;
    auto *a = new NSView, *b = new NSView;
    addSubviews(root, a, b);
    // The constraint ties two siblings and is held by their parent, which is where
    // removeAllConstraints has to find it.
    root.addConstraint(usingAutoLayout(*a).widthAnchor().constraintEqualToAnchor(b->widthAnchor()));
    removeAllConstraints(root);
    EXPECT_TRUE(root.constraints().empty());
    // The result owns the removed views in their former order, which keeps a and b alive for the
    // checks that follow.
    auto removed = removeAllSubviews(root);
    EXPECT_TRUE(root.subviews().empty());
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].get(), a);
    EXPECT_EQ(removed[1].get(), b);
    EXPECT_EQ(a->superview(), nullptr);
}

TEST(ViewTree, BuildingCallsChainOnTheSameView)
{
    NSControl control;
    // Each helper returns the type it was given, so the chain still ends in an NSControl. The
    // inner call turns the mask translation off and the next one turns it on again, so the order
    // matters.
    NSControl& same = usingLayer(resizingWithSuperview(usingAutoresizingMask(usingAutoLayout(control))));
    EXPECT_EQ(&same, &control);
    EXPECT_TRUE(control.translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(control.autoresizingMask(), 18u);
    EXPECT_TRUE(control.wantsLayer());
    EXPECT_EQ(withAutoresizingMask(control, 2).autoresizingMask(), 2u);
}

// Three views over one another in a shown window; the click lands where all three overlap.
TEST(ViewTree, FrontAndBackReorderTheSubviewsAndTheClickFollows)
{
    NSWindow window(CGRect(100, 100, 300, 200), NSWindow::StyleMask::titled);
    NSView* content = window.contentView();
    std::vector<ClickedView*> views;
    // The views span 50 to 170, 70 to 190 and 90 to 210 across, so all three share 90 to 170, and
    // the click at 140 hits that strip.
    for (int i = 0; i < 3; ++i) views.push_back(new ClickedView(CGRect(50 + 20 * i, 50, 120, 100)));
    addSubviews(*content, {views[0], views[1], views[2]});
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    QWindow* handle = window.qtWidget()->windowHandle();
    auto clickOverlap = [&] {
        QPoint inContent = content->mapTo(window.qtWidget(), QPoint(140, 100));
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, inContent);
    };

    bringSubviewToFront(*content, *views[1]);
    // The list runs from back to front: the last view is frontmost and gets the click.
    EXPECT_EQ(content->subviews(), (std::vector<NSView*>{views[0], views[2], views[1]}));
    clickOverlap();
    EXPECT_EQ(views[1]->clicks, 1);
    EXPECT_EQ(views[2]->clicks, 0);

    sendSubviewToBack(*content, *views[1]);
    EXPECT_EQ(content->subviews(), (std::vector<NSView*>{views[1], views[0], views[2]}));
    clickOverlap();
    EXPECT_EQ(views[2]->clicks, 1);
    // Still the one click from before, so the view now at the back received nothing.
    EXPECT_EQ(views[1]->clicks, 1);
    window.close();
}
