/*
 * Checks the frames that the constraint engine gives to small view trees, and what it logs, as
 * constraints, priorities, sizes and the trees themselves change. The tests build views in a
 * ViewTree, activate constraints written as visual formats or anchors, run a layout pass or ask
 * for a fitting size or ambiguity, and compare exact values. Coordinates are y up unless a view is
 * flipped, so a 30-point view at the top of a 300-point root has y 270. Many tests change
 * something and lay out again within the same tree, so the order of their steps is part of what
 * they check.
 */
#include "Layout/TestLayoutView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using Priority = NSLayoutConstraint::Priority;
using Orientation = NSLayoutConstraint::Orientation;
using Mask = LayoutView::AutoresizingMask;

namespace {

void activate(const NSLayoutConstraint::List& constraints) { NSLayoutConstraint::activateConstraints(constraints); }

// Names in the format are looked up in `views`, and named sizes such as the h in "V:|[v(h)]" in
// `metrics`.
void activate(const std::string& format, const std::map<std::string, LayoutView*>& views,
              const std::map<std::string, CGFloat>& metrics = {}) {
    activate(visual(format, views, metrics));
}

// A child at the top leading corner of a 400 × 300 root with a fixed height; its width is up to the test.
struct PlacedChild {
    // The members below are ready before this body runs, so the formats can already refer to the
    // child.
    explicit PlacedChild(CGFloat height) {
        activate("|[v]", {{"v", &child}});
        activate("V:|[v(h)]", {{"v", &child}}, {{"h", height}});
    }

    // The order matters twice: root and child are made from the tree, so it comes first, and the
    // tests unpack the three members by position.
    ViewTree tree;
    TestLayoutView& root = tree.root("root", CGRect(0, 0, 400, 300));
    TestLayoutView& child = tree.add("child", root);
};

}  // namespace

TEST(LayoutFrames, PinsToEdgesFollowTheSuperviewsOrientation) {
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "unflipped");
        ViewTree tree;
        TestLayoutView& root = tree.root("root", CGRect(0, 0, 400, 300));
        root.flipped = flipped;
        TestLayoutView& formats = tree.add("formats", root);
        TestLayoutView& anchors = tree.add("anchors", root);
        activate("|-20-[v]-20-|", {{"v", &formats}});
        // Leaves 300 − 10 − 30 = 260 points of height. The unequal insets tell the orientations
        // apart: the origin is 10 from the top when flipped and 30 from the bottom when not.
        activate("V:|-10-[v]-30-|", {{"v", &formats}});
        // Insets 8, 16, 8, 16 with the container first for trailing and bottom.
        activate({anchors.leadingAnchor().constraintEqualToAnchor(root.leadingAnchor(), 16),
                  root.trailingAnchor().constraintEqualToAnchor(anchors.trailingAnchor(), 16),
                  anchors.topAnchor().constraintEqualToAnchor(root.topAnchor(), 8),
                  root.bottomAnchor().constraintEqualToAnchor(anchors.bottomAnchor(), 8)});
        root.layoutSubtreeIfNeeded();
        EXPECT_EQ(formats.frame(), flipped ? CGRect(20, 10, 360, 260) : CGRect(20, 30, 360, 260));
        // The insets are equal on opposite sides, so both orientations give the same frame: 400 −
        // 32 wide and 300 − 16 high.
        EXPECT_EQ(anchors.frame(), CGRect(16, 8, 368, 284));
        EXPECT_FALSE(formats.hasAmbiguousLayout());
    }
}

TEST(LayoutFrames, CentringWorksAcrossLevels) {
    ViewTree tree;
    TestLayoutView& root = tree.root("root", CGRect(0, 0, 400, 300));
    TestLayoutView& box = tree.add("box", root);
    TestLayoutView& inner = tree.add("inner", box);
    // The vertical constant counts downwards, so −10 lifts the box although y points up.
    activate({box.centerXAnchor().constraintEqualToAnchor(root.centerXAnchor()),
              box.centerYAnchor().constraintEqualToAnchor(root.centerYAnchor(), -10),
              box.widthAnchor().constraintEqualToConstant(200), box.heightAnchor().constraintEqualToConstant(100),
              inner.centerXAnchor().constraintEqualToAnchor(box.centerXAnchor()),
              inner.centerYAnchor().constraintEqualToAnchor(box.centerYAnchor()),
              inner.widthAnchor().constraintEqualToAnchor(box.widthAnchor(), 0.5, 0),
              inner.heightAnchor().constraintEqualToAnchor(inner.widthAnchor(), 0.25, 15)});
    root.layoutSubtreeIfNeeded();
    // Centre 10 points above the middle: y up, so the box's bottom is at 300 / 2 + 10 − 50.
    EXPECT_EQ(box.frame(), CGRect(100, 110, 200, 100));
    // Relative to the box: 0.5 × 200 = 100 wide, 0.25 × 100 + 15 = 40 high, and centred at (200 −
    // 100) / 2 and (100 − 40) / 2.
    EXPECT_EQ(inner.frame(), CGRect(50, 30, 100, 40));
}

TEST(LayoutFrames, InequalityHoldsAgainstAWeakerEquality) {
    struct Case {
        const char* name;
        float inequalityPriority;
        CGFloat expectedX;
    };
    // The equality asks for 10 at defaultHigh, which is 750, and the inequality for at least 50,
    // so both cannot hold. 751 and 749 lie just either side of that priority and show that one
    // point decides.
    const Case cases[] = {
        {"required inequality wins", 1000, 50},
        {"stronger optional inequality wins", 751, 50},
        {"weaker inequality gives way", 749, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewTree tree;
        TestLayoutView& root = tree.root("root", CGRect(0, 0, 400, 300));
        TestLayoutView& child = tree.add("child", root);
        activate("V:|[v(20)]", {{"v", &child}});
        activate("[v(100)]", {{"v", &child}});
        auto atLeast = child.leadingAnchor().constraintGreaterThanOrEqualToAnchor(root.leadingAnchor(), 50);
        atLeast->setPriority(Priority(c.inequalityPriority));
        auto preferred = child.leadingAnchor().constraintEqualToAnchor(root.leadingAnchor(), 10);
        preferred->setPriority(Priority::defaultHigh);
        activate({atLeast, preferred});
        root.layoutSubtreeIfNeeded();
        EXPECT_EQ(child.frame().origin.x, c.expectedX);

        // With the inequality gone the equality is met in every case, also where it had given way
        // before, which shows that a losing optional constraint is kept and not dropped.
        atLeast->setActive(false);
        root.layoutSubtreeIfNeeded();
        EXPECT_EQ(child.frame().origin.x, 10);
    }
}

TEST(LayoutFrames, ThreeItemChainSharesTheWidth) {
    ViewTree tree;
    TestLayoutView& root = tree.root("root", CGRect(0, 0, 372, 300));
    root.flipped = true;
    TestLayoutView& a = tree.add("a", root);
    TestLayoutView& b = tree.add("b", root);
    TestLayoutView& c = tree.add("c", root);
    std::map<std::string, LayoutView*> views{{"a", &a}, {"b", &b}, {"c", &c}};
    // The gaps take 10 + 8 + 8 + 10 = 36 of the 372 points, and the three equal widths share the
    // other 336, 112 each. So b starts at 10 + 112 + 8 = 130 and c at 130 + 112 + 8 = 250.
    activate("|-10-[a]-8-[b(==a)]-8-[c(==a)]-10-|", views);
    for (const char* name : {"a", "b", "c"}) activate(std::string("V:|-5-[") + name + "]-5-|", views);
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(a.frame(), CGRect(10, 5, 112, 290));
    EXPECT_EQ(b.frame(), CGRect(130, 5, 112, 290));
    EXPECT_EQ(c.frame(), CGRect(250, 5, 112, 290));
}

TEST(LayoutFrames, HuggingAndCompressionResistanceDecideWhoGivesWay) {
    struct Case {
        const char* name;
        CGFloat width;
        // A plain function pointer is enough, as none of the lambdas captures anything.
        void (*adjust)(TestLayoutView& a, TestLayoutView& b);
        CGFloat expectedA, expectedB;
    };
    // The contents need 100 + 50 = 150 points. At 300 the view that hugs less takes the 150 to
    // spare; at 120 the one that resists less gives up the missing 30. The values 249 and 749 lie
    // one below the usual defaults of 250 and 750, and required hugging shows the same from the
    // other end: b, left at its default, has to grow.
    const Case cases[] = {
        {"exact fit", 150, [](TestLayoutView&, TestLayoutView&) {}, 100, 50},
        {"b hugs less and grows", 300,
         [](TestLayoutView&, TestLayoutView& b) { b.setContentHuggingPriority(Priority(249), Orientation::horizontal); },
         100, 200},
        {"a hugs less and grows", 300,
         [](TestLayoutView& a, TestLayoutView&) { a.setContentHuggingPriority(Priority(249), Orientation::horizontal); },
         250, 50},
        {"a resists less and shrinks", 120,
         [](TestLayoutView& a, TestLayoutView&) {
             a.setContentCompressionResistancePriority(Priority(749), Orientation::horizontal);
         },
         70, 50},
        {"b resists less and shrinks", 120,
         [](TestLayoutView&, TestLayoutView& b) {
             b.setContentCompressionResistancePriority(Priority(749), Orientation::horizontal);
         },
         100, 20},
        {"a required hugging keeps its size", 300,
         [](TestLayoutView& a, TestLayoutView&) { a.setContentHuggingPriority(Priority::required, Orientation::horizontal); },
         100, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewTree tree;
        TestLayoutView& root = tree.root("root", CGRect(0, 0, c.width, 100));
        TestLayoutView& a = tree.add("a", root);
        TestLayoutView& b = tree.add("b", root);
        a.intrinsicSize = {100, 20};
        b.intrinsicSize = {50, 20};
        c.adjust(a, b);
        std::map<std::string, LayoutView*> views{{"a", &a}, {"b", &b}};
        // Pinning both outer edges and joining the views makes their widths add up to the root's,
        // so one of them has to give way whenever the root is not 150 wide.
        activate("|[a][b]|", views);
        activate("V:|[a]", views);
        activate("V:|[b]", views);
        root.layoutSubtreeIfNeeded();
        EXPECT_EQ(a.frame().size.width, c.expectedA);
        EXPECT_EQ(b.frame().size.width, c.expectedB);
        // Only the top is pinned, so the height can come from the intrinsic size alone.
        EXPECT_EQ(a.frame().size.height, 20);
        EXPECT_FALSE(a.hasAmbiguousLayout());
    }
}

TEST(LayoutFrames, ContradictingRequiredConstraintBreaksTheLaterOneWithOneLogLine) {
    for (bool layOutInBetween : {false, true}) {
        SCOPED_TRACE(layOutInBetween ? "engine built in between" : "both activated before the first layout");
        // Made anew in each round, so both rounds count their log lines from none.
        LogCapture log;
        PlacedChild placed(20);
        auto& [tree, root, child] = placed;
        auto narrow = child.widthAnchor().constraintEqualToConstant(100);
        auto wide = child.widthAnchor().constraintEqualToConstant(200);
        narrow->setActive(true);
        // In one round the second constraint meets an engine that already holds the first; in the
        // other both enter a new engine together. The outcome has to be the same.
        if (layOutInBetween) root.layoutSubtreeIfNeeded();
        wide->setActive(true);
        root.layoutSubtreeIfNeeded();
        // Of two required constraints that contradict each other, the one activated first holds.
        EXPECT_EQ(child.frame().size.width, 100);
        EXPECT_THAT(log.lines,
                    ::testing::ElementsAre("Unable to simultaneously satisfy constraints; breaking child.width == 200"));
        // The broken constraint stays active and is marked in the trace, which is why it can come
        // back below.
        EXPECT_THAT(root.autolayoutTrace(), ::testing::HasSubstr("| child.width == 200 (broken)"));

        // A new engine after a tree change breaks the same constraint again, silently.
        TestLayoutView& sibling = tree.add("sibling", root);
        activate("|[v(10)]", {{"v", &sibling}});
        activate("V:|[v(10)]", {{"v", &sibling}});
        root.layoutSubtreeIfNeeded();
        EXPECT_EQ(child.frame().size.width, 100);
        EXPECT_EQ(log.lines.size(), 1u);

        // Nothing opposes the wide constraint any more, so it takes effect without being activated
        // again, and its recovery logs nothing.
        narrow->setActive(false);
        root.layoutSubtreeIfNeeded();
        EXPECT_EQ(child.frame().size.width, 200);
        EXPECT_EQ(log.lines.size(), 1u);

        // Now the narrow one comes later; once it holds again, the wide one breaks and is reported anew. The
        // narrow one broke only in passing, while the wide one was still active, and is not reported.
        narrow->setActive(true);
        wide->setActive(false);
        wide->setActive(true);
        root.layoutSubtreeIfNeeded();
        EXPECT_EQ(child.frame().size.width, 100);
        // Two equal lines: the wide constraint held in between, so its second break counts as a
        // new one.
        EXPECT_THAT(log.lines, ::testing::ElementsAre(::testing::EndsWith("child.width == 200"),
                                                      ::testing::EndsWith("child.width == 200")));

        // Broken while the pass has yet to place a frame that it then agrees with: nothing to report.
        TestLayoutView& fixed = tree.add("fixed", root);
        // The view is now placed by its frame, so its width of 10 acts as a constraint that the
        // minimum of 50 contradicts until the frame of 60 replaces it. The log has to stay at two
        // lines.
        fixed.setTranslatesAutoresizingMaskIntoConstraints(true);
        fixed.setFrame(CGRect(0, 0, 10, 10));
        auto atLeast = fixed.widthAnchor().constraintGreaterThanOrEqualToConstant(50);
        atLeast->setActive(true);
        fixed.setFrame(CGRect(0, 0, 60, 10));
        root.layoutSubtreeIfNeeded();
        EXPECT_EQ(fixed.frame().size.width, 60);
        EXPECT_EQ(log.lines.size(), 2u);
    }
}

TEST(LayoutFrames, ConflictingConstantChangeBreaksThatConstraint) {
    LogCapture log;
    PlacedChild placed(20);
    auto& [tree, root, child] = placed;
    auto maximum = child.widthAnchor().constraintLessThanOrEqualToConstant(150);
    auto width = child.widthAnchor().constraintEqualToConstant(100);
    // The maximum goes first, so the width is both the later constraint and the one changed
    // afterwards.
    activate({maximum, width});
    root.layoutSubtreeIfNeeded();
    // 180 cannot hold under a maximum of 150, so the width constraint breaks. The maximum alone
    // then leaves the width open, and the test asks only for 150 or less, not for an exact value.
    width->setConstant(180);
    root.layoutSubtreeIfNeeded();
    EXPECT_LE(child.frame().size.width, 150);
    // An assertion, since the next line reads the first entry and an empty log has none.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Unable to simultaneously satisfy constraints; breaking child.width == 180");
    // 120 fits under the maximum, so the broken constraint holds again after a mere change of its
    // constant.
    width->setConstant(120);
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(child.frame().size.width, 120);
}

TEST(LayoutFrames, AViewSqueezedBelowNothingIsEmptyAtItsSolvedOrigin) {
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "unflipped");
        ViewTree tree;
        TestLayoutView& root = tree.root("root", CGRect(0, 0, 400, 10));
        root.flipped = flipped;
        TestLayoutView& bar = tree.add("bar", root);
        TestLayoutView& rest = tree.add("rest", root);
        activate("|[v]|", {{"v", &bar}});
        activate("|[v]|", {{"v", &rest}});
        // The bar needs 25 of the root's 10 points, which leaves the other view a height of 10 −
        // 25 = −15, given as 0. Its origin is its top edge when flipped, 25 down, and its bottom
        // edge when not, which is pinned to the root's bottom at 0.
        activate("V:|[bar(25)][rest]|", {{"bar", &bar}, {"rest", &rest}});
        root.layoutSubtreeIfNeeded();
        // Solved 15 points short: its top edge below the root's bottom one.
        EXPECT_EQ(rest.frame(), CGRect(0, flipped ? 25 : 0, 400, 0));
    }
}

TEST(LayoutFrames, AutoresizingMasksFollowTheSuperview) {
    struct Case {
        unsigned mask;
        CGRect frame;
        CGRect expected;  // after the container grows by 100 × 100
    };
    // The masks name the parts that may stretch. With the bottom margin flexible y goes from 5 to
    // 105, while a flexible top margin leaves the frame as it was. Where both side margins flex,
    // the left one gets 100 × 33 / (33 + 297) = 10 points, so x goes from 33 to 43.
    const Case cases[] = {
        {Mask::none, CGRect(5, 5, 50, 50), CGRect(5, 5, 50, 50)},
        {Mask::width | Mask::height, CGRect(5, 5, 50, 50), CGRect(5, 5, 150, 150)},
        {Mask::minYMargin, CGRect(5, 5, 50, 50), CGRect(5, 105, 50, 50)},  // y up: keeps to the top
        // The flexible margins 33 and 297 share the 100 points in proportion.
        {Mask::minXMargin | Mask::maxXMargin, CGRect(33, 5, 50, 50), CGRect(43, 5, 50, 50)},
        {Mask::maxYMargin, CGRect(5, 5, 50, 50), CGRect(5, 5, 50, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        ViewTree tree;
        TestLayoutView& window = tree.root("window", CGRect(0, 0, 400, 300));
        TestLayoutView& container = tree.root("container", CGRect(10, 20, 380, 260));
        // 18 is width and height together, 2 + 16, so the container takes up the whole growth of
        // the window and passes it on to the child.
        container.setAutoresizingMask(18);
        window.addSubview(container);
        TestLayoutView& child = tree.root("child", c.frame);
        child.setAutoresizingMask(c.mask);
        container.addSubview(child);
        // The first pass has to leave the given frames alone; they are what the later growth is
        // measured from.
        window.layoutSubtreeIfNeeded();
        EXPECT_EQ(child.frame(), c.frame);

        // Grows the window by 100 each way, and through its mask the container from 380 × 260 to
        // 480 × 360.
        window.setFrame(CGRect(0, 0, 500, 400));
        window.layoutSubtreeIfNeeded();
        EXPECT_EQ(container.frame(), CGRect(10, 20, 480, 360));
        EXPECT_EQ(child.frame(), c.expected);
        EXPECT_FALSE(child.hasAmbiguousLayout());
    }
}

TEST(LayoutFrames, TranslatedViewInsideAConstrainedViewFollowsIt) {
    ViewTree tree;
    TestLayoutView& root = tree.root("root", CGRect(0, 0, 400, 300));
    TestLayoutView& box = tree.add("box", root, CGRect(0, 0, 10, 10));
    TestLayoutView& document = tree.root("document", CGRect(0, 0, 10, 10));
    // Width and height both stretch, so the document grows by as much as the box: from 10 × 10 by
    // 370 and 270 to 380 × 280.
    document.setAutoresizingMask(18);
    box.addSubview(document);
    activate("|-10-[v]-10-|", {{"v", &box}});
    activate("V:|-10-[v]-10-|", {{"v", &box}});
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(box.frame(), CGRect(10, 10, 380, 280));
    EXPECT_EQ(document.frame(), CGRect(0, 0, 380, 280));

    // A frame set from outside is taken in as the new translation.
    document.setFrame(CGRect(0, 0, 300, 200));
    // Laid out before the root grows, so that the new frame is taken in against a box still 380
    // wide.
    root.layoutSubtreeIfNeeded();
    // The box gains 20 points of width and none of height, so the document goes from 300 to 320
    // and stays 200 high.
    root.setFrame(CGRect(0, 0, 420, 300));
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(document.frame(), CGRect(0, 0, 320, 200));
}

TEST(LayoutFrames, ConstantChangesAndResizesAreLaidOutAgain) {
    ViewTree tree;
    TestLayoutView& root = tree.root("root", CGRect(0, 0, 400, 300));
    TestLayoutView& child = tree.add("child", root);
    auto leading = child.leadingAnchor().constraintEqualToAnchor(root.leadingAnchor(), 10);
    activate({leading, root.trailingAnchor().constraintEqualToAnchor(child.trailingAnchor(), 10)});
    activate("V:|[v(30)]", {{"v", &child}});
    root.layoutSubtreeIfNeeded();
    EXPECT_FALSE(root.needsLayout());
    // The top is pinned and y points up, so y is 300 − 30 = 270; the width is 400 less 10 on each
    // side.
    EXPECT_EQ(child.frame(), CGRect(10, 270, 380, 30));

    // A new constant has to mark the root for layout by itself; the test calls nothing else before
    // the pass.
    leading->setConstant(40);
    EXPECT_TRUE(root.needsLayout());
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(child.frame(), CGRect(40, 270, 350, 30));

    root.setFrame(CGRect(0, 0, 600, 500));
    root.layoutSubtreeIfNeeded();
    // 600 − 40 − 10 = 550 wide, and y follows the higher top edge to 500 − 30 = 470.
    EXPECT_EQ(child.frame(), CGRect(40, 470, 550, 30));
    // Counted after the pass, so that the comparison sees only what the second, idle call does.
    int layouts = child.layoutCount;
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(child.layoutCount, layouts);  // nothing moved, nothing laid out
}

TEST(LayoutFrames, LayoutOverridesThatChangeConstraintsSettleInOneCall) {
    struct Resizing : TestLayoutView {
        using TestLayoutView::TestLayoutView;
        std::shared_ptr<NSLayoutConstraint> height;
        // Changes a constraint in the middle of the pass, after this view has its frame. The width
        // does not depend on the height, so a further round sets the same constant again and the
        // layout comes to rest.
        void layout() override {
            TestLayoutView::layout();
            // Null until the test has made the constraint, which needs the child and so comes
            // after the root.
            if (height) height->setConstant(frame().size.width / 4);
        }
    };
    ViewTree tree;
    Resizing root("root", CGRect(0, 0, 400, 300));
    TestLayoutView& child = tree.add("child", root);
    root.height = child.heightAnchor().constraintEqualToConstant(10);
    activate({root.height});
    activate("|[v]|", {{"v", &child}});
    activate("V:|[v]", {{"v", &child}});
    // One call has to be enough: the width of 400 sets the height to 100 in place of 10, and the
    // child ends up at y 300 − 100 = 200.
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(child.frame(), CGRect(0, 200, 400, 100));
}

TEST(LayoutFrames, FittingSizeIsTheSmallestSizeOfTheSubtree) {
    ViewTree tree;
    TestLayoutView& root = tree.root("root", CGRect(0, 0, 400, 300));
    TestLayoutView& box = tree.add("box", root, CGRect(0, 0, 300, 300));
    TestLayoutView& label = tree.add("label", box);
    label.intrinsicSize = {80, 20};
    activate("|-10-[v]-10-|", {{"v", &label}});
    activate("V:|-10-[v]-10-|", {{"v", &label}});
    // Constraints to the outside do not count.
    activate({box.widthAnchor().constraintEqualToAnchor(root.widthAnchor())});
    // The label's 80 × 20 plus 10 points on each side. The box's tie to the root's 400 points
    // would otherwise win.
    EXPECT_EQ(box.fittingSize(), (CGSize{100, 40}));
    // Asking for the size leaves the frame alone.
    EXPECT_EQ(box.frame(), CGRect(0, 0, 300, 300));

    TestLayoutView& empty = tree.add("empty", root);
    // Nothing asks for any room, so the smallest size is zero both ways.
    EXPECT_EQ(empty.fittingSize(), (CGSize{0, 0}));
    TestLayoutView& sized = tree.add("sized", root);
    activate({sized.widthAnchor().constraintGreaterThanOrEqualToConstant(30)});
    // A minimum alone decides the width, 30, while the unconstrained height falls to 0.
    EXPECT_EQ(sized.fittingSize(), (CGSize{30, 0}));
}

// Text of one 200-point line, 20 points a line, wrapping within a narrower width.
TEST(LayoutFrames, FittingSizeMeasuresWrappingTextAtTheWidthItIsGiven) {
    ViewTree tree;
    TestLayoutView& root = tree.root("root", CGRect(0, 0, 400, 300));
    TestLayoutView& page = tree.add("page", root);
    TestLayoutView& text = tree.add("text", page);
    text.sizeForWidth = [](CGFloat width) {
        // Written as a negation so that a width that is not a number also gets the unwrapped size,
        // like one of 0, a negative one, or one of 200 and more.
        if (!(width > 0 && width < 200)) return CGSize{200, 20};
        // At 100 points, ceil(200 / 100) = 2 lines, so the height is 40.
        return CGSize{width, 20 * std::ceil(200 / width)};
    };
    text.setContentCompressionResistancePriority(Priority(249), LayoutView::Orientation::horizontal);
    activate("|-10-[v]-10-|", {{"v", &text}});
    activate("V:|-10-[v]-10-|", {{"v", &text}});
    // The limit of 120 less the two insets leaves the text 100 points. Its two lines take 40, and
    // with the insets above and below the page is 60 high.
    activate({page.widthAnchor().constraintLessThanOrEqualToConstant(120)});
    // Held to 100 points, the text takes two lines; its frame is not laid out yet.
    EXPECT_EQ(page.fittingSize(), (CGSize{120, 60}));
    EXPECT_EQ(text.frame(), CGRect());

    TestLayoutView& wide = tree.add("wide", root);
    TestLayoutView& line = tree.add("line", wide);
    line.sizeForWidth = text.sizeForWidth;
    activate("|[v]|", {{"v", &line}});
    activate("V:|[v]|", {{"v", &line}});
    // Without a limit the line keeps its natural width and stays a single one.
    EXPECT_EQ(wide.fittingSize(), (CGSize{200, 20}));
}

TEST(LayoutFrames, AmbiguityIsReportedUntilTheFrameIsDetermined) {
    ViewTree tree;
    TestLayoutView& root = tree.root("root", CGRect(0, 0, 400, 300));
    TestLayoutView& child = tree.add("child", root);
    // Placed by its own frame, so it is not ambiguous although no constraint was written for it.
    TestLayoutView& translated = tree.root("translated", CGRect(1, 2, 3, 4));
    root.addSubview(translated);
    EXPECT_FALSE(root.hasAmbiguousLayout());
    EXPECT_FALSE(translated.hasAmbiguousLayout());
    // No pass runs in this test; the question has to be answered from the constraints alone.
    EXPECT_TRUE(child.hasAmbiguousLayout());
    activate({child.widthAnchor().constraintEqualToConstant(20), child.heightAnchor().constraintEqualToConstant(20)});
    // The size is known now, but nothing yet says where the view is.
    EXPECT_TRUE(child.hasAmbiguousLayout());
    auto atLeast = child.leadingAnchor().constraintGreaterThanOrEqualToAnchor(root.leadingAnchor(), 5);
    activate({atLeast, child.topAnchor().constraintEqualToAnchor(root.topAnchor())});
    EXPECT_TRUE(child.hasAmbiguousLayout());  // anywhere from 5 on
    // Asks for 0, which the required minimum of 5 rules out. Even unmet it draws the edge as near
    // as it can, to 5, and so leaves one position only.
    auto preferred = child.leadingAnchor().constraintEqualToAnchor(root.leadingAnchor());
    preferred->setPriority(Priority::defaultLow);
    activate({preferred});
    EXPECT_FALSE(child.hasAmbiguousLayout());
    EXPECT_THAT(root.autolayoutTrace(), ::testing::Not(::testing::HasSubstr("AMBIGUOUS")));
    preferred->setActive(false);
    // The view is undetermined again; its frame reads as zeros because it has never been laid out.
    EXPECT_THAT(root.autolayoutTrace(), ::testing::HasSubstr("child (0.0, 0.0, 0.0, 0.0) AMBIGUOUS LAYOUT"));
}

TEST(LayoutFrames, RemovingAViewDropsTheConstraintsThatReachIntoIt) {
    ViewTree tree;
    TestLayoutView& root = tree.root("root", CGRect(0, 0, 400, 300));
    TestLayoutView& panel = tree.add("panel", root);
    TestLayoutView& item = tree.add("item", panel);
    TestLayoutView& other = tree.add("other", root);
    activate("|[v]|", {{"v", &panel}});
    activate("V:|[v]|", {{"v", &panel}});
    activate("|-5-[v]", {{"v", &item}});
    auto crossing = other.leadingAnchor().constraintEqualToAnchor(item.trailingAnchor());
    activate({crossing});
    // The constraint joins a child of the root to a grandchild, so it is held by their nearest
    // common ancestor.
    EXPECT_EQ(crossing->holder(), &root);
    // Four edges of the panel and the crossing constraint; the item's own pin lies within the
    // panel and is held there.
    EXPECT_EQ(root.constraints().size(), 5u);

    // Breaks the constraints with one end inside the panel and one outside. Those wholly inside go
    // with it and stay active.
    panel.removeFromSuperview();
    EXPECT_FALSE(crossing->isActive());
    EXPECT_EQ(root.constraints().size(), 0u);  // all four edges of the panel went too
    EXPECT_EQ(panel.constraints().size(), 1u);
    EXPECT_TRUE(panel.constraints()[0]->isActive());
}

TEST(LayoutFrames, DestroyedViewsLeaveNoActiveConstraints) {
    ViewTree tree;
    TestLayoutView& root = tree.root("root", CGRect(0, 0, 400, 300));
    TestLayoutView& child = tree.add("child", root);
    TestLayoutView& grandchild = tree.add("grandchild", child);
    auto pin = child.leadingAnchor().constraintEqualToAnchor(root.leadingAnchor());
    auto inner = grandchild.leadingAnchor().constraintEqualToAnchor(child.leadingAnchor());
    activate({pin, inner});
    root.layoutSubtreeIfNeeded();
    // The child is an end of both constraints, so both have to go, also the one to the grandchild,
    // which outlives it without a superview.
    tree.destroy(child);
    EXPECT_FALSE(pin->isActive());
    EXPECT_FALSE(inner->isActive());
    // The constraint object lives on in the test, so its pointer to the destroyed view has to be
    // cleared.
    EXPECT_EQ(pin->firstItem(), nullptr);
    EXPECT_EQ(grandchild.superview(), nullptr);
    // With an item gone the constraint can no longer be activated and has to say so by throwing.
    EXPECT_THROW(pin->setActive(true), NSLayoutConstraint::Error);
    // A last pass over the root, which was laid out with the child in it, has to run without
    // reaching for the destroyed views.
    root.layoutSubtreeIfNeeded();
}

TEST(LayoutFrames, GuidesAndBaselinesTakePart) {
    ViewTree tree;
    TestLayoutView& root = tree.root("root", CGRect(0, 0, 300, 100));
    root.flipped = true;
    auto gap = std::make_shared<NSLayoutGuide>();
    gap->setIdentifier("gap");
    root.addLayoutGuide(gap);
    TestLayoutView& label = tree.add("label", root);
    TestLayoutView& field = tree.add("field", root);
    label.intrinsicSize = {60, 20};
    label.firstBaseline = 15;
    field.intrinsicSize = {100, 30};
    field.firstBaseline = 20;
    activate({label.leadingAnchor().constraintEqualToAnchor(root.leadingAnchor()),
              gap->leadingAnchor().constraintEqualToAnchor(label.trailingAnchor()),
              gap->widthAnchor().constraintEqualToConstant(12), gap->topAnchor().constraintEqualToAnchor(root.topAnchor()),
              gap->heightAnchor().constraintEqualToAnchor(root.heightAnchor()),
              field.leadingAnchor().constraintEqualToAnchor(gap->trailingAnchor()),
              field.topAnchor().constraintEqualToAnchor(root.topAnchor(), 10),
              label.firstBaselineAnchor().constraintEqualToAnchor(field.firstBaselineAnchor())});
    // Across: the label is 60 wide, the gap runs from 60 to 72 and the field starts at 72. Down:
    // the field's baseline is at 10 + 20 = 30, so the label, with its own 15 below its top, starts
    // at 15.
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(gap->frame(), CGRect(60, 0, 12, 100));
    EXPECT_EQ(field.frame(), CGRect(72, 10, 100, 30));
    EXPECT_EQ(label.frame(), CGRect(0, 15, 60, 20));
    EXPECT_FALSE(gap->hasAmbiguousLayout());

    label.firstBaseline = 5;
    label.intrinsicSize = {40, 20};
    // The two values above are plain members, so this call is what tells the engine to read them
    // again. The baseline of 5 then puts the label's top at 30 − 5 = 25, and its width of 40 moves
    // the field to 40 + 12 = 52.
    label.invalidateIntrinsicContentSize();
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(label.frame(), CGRect(0, 25, 40, 20));
    EXPECT_EQ(field.frame().origin.x, 52);

    root.removeLayoutGuide(gap);
    EXPECT_EQ(gap->owningView(), nullptr);
    // Five of the eight constraints name the guide and go with it. The label's leading edge, the
    // field's top and the shared baseline remain.
    EXPECT_EQ(root.constraints().size(), 3u);
}

TEST(LayoutFrames, PriorityMayMoveBetweenRequiredAndOptional) {
    LogCapture log;
    PlacedChild placed(10);
    auto& [tree, root, child] = placed;
    auto wide = child.widthAnchor().constraintEqualToConstant(300);
    auto narrow = child.widthAnchor().constraintEqualToConstant(100);
    // Optional at first, so it gives way to the required 300 without a conflict to report.
    narrow->setPriority(Priority(500));
    activate({wide, narrow});
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(child.frame().size.width, 300);
    // One below the narrow constraint's 500, so the order turns over while both are optional.
    wide->setPriority(Priority(499));
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(child.frame().size.width, 100);
    // Made required first, so that it is the wide one that comes to contradict a required
    // constraint, and the one line logged is for that.
    narrow->setPriority(Priority::required);
    wide->setPriority(Priority::required);  // contradicts now: stays out
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(child.frame().size.width, 100);
    EXPECT_EQ(log.lines.size(), 1u);
}

namespace {

// A column of rows, each 20 high with a label inside; rows are chained 4 points apart from the top.
struct Column {
    explicit Column(ViewTree& tree) : tree(tree) {
        // Only the column is flipped: rows count down from its top, while the labels inside a row
        // stay y up.
        column.flipped = true;
        activate("|[c]|", {{"c", &column}});
        activate("V:|[c]|", {{"c", &column}});
    }

    // Null for `above` starts the chain at the column's top. Without a label the row stays empty,
    // for the test that brings one in from elsewhere.
    TestLayoutView& addRow(const std::string& name, TestLayoutView* above, bool withLabel = true) {
        TestLayoutView& row = tree.add(name, column);
        if (withLabel) {
            TestLayoutView& label = tree.add(name + ".label", row);
            label.intrinsicSize = {50, 12};
            activate("|-[l]", {{"l", &label}});
            activate({label.centerYAnchor().constraintEqualToAnchor(row.centerYAnchor())});
        }
        // A bare dash is the standard spacing, 20 points to a superview, so a row is 300 − 40 =
        // 260 wide.
        activate("|-[r]-|", {{"r", &row}});
        activate({row.heightAnchor().constraintEqualToConstant(20)});
        activate({above ? row.topAnchor().constraintEqualToAnchor(above->bottomAnchor(), 4)
                        : row.topAnchor().constraintEqualToAnchor(column.topAnchor())});
        return row;
    }

    // Declared first, since the initializers of the root and the column use it.
    ViewTree& tree;
    TestLayoutView& root = tree.root("root", CGRect(0, 0, 300, 200));
    TestLayoutView& column = tree.add("column", root);
};

}  // namespace

TEST(LayoutFrames, TreeChangesUpdateTheEngineInPlace) {
    ViewTree changedTree;
    Column changed(changedTree);
    TestLayoutView& r0 = changed.addRow("r0", nullptr);
    TestLayoutView& r1 = changed.addRow("r1", &r0);
    TestLayoutView& r2 = changed.addRow("r2", &r1);
    TestLayoutView& r3 = changed.addRow("r3", &r2);
    changed.root.layoutSubtreeIfNeeded();
    // Each row takes 20 points and a gap of 4, so the fourth starts at 3 × 24 = 72.
    EXPECT_EQ(r3.frame(), CGRect(20, 72, 260, 20));

    // Take r1 out (its chain constraints go with it), join r2 to r0, add a row below r3, then move r3's label.
    r1.removeFromSuperview();
    // Removing r1 took away the top of r2, which would leave it and the rows chained below it
    // without a vertical position.
    activate({r2.topAnchor().constraintEqualToAnchor(r0.bottomAnchor(), 4)});
    TestLayoutView& r4 = changed.addRow("r4", &r3);
    // A pass before the label moves, so that the engine already holds it in r3 and has to carry it
    // over.
    changed.root.layoutSubtreeIfNeeded();
    // The label is the row's only subview. The reference is taken before the move, since r3 has no
    // subviews afterwards.
    TestLayoutView& moved = *static_cast<TestLayoutView*>(r3.subviews().front());
    // Adding it to another row takes it out of r3, and its constraints to r3 go with that; the two
    // formats below place it anew.
    r4.addSubview(moved);
    activate("|-30-[l]", {{"l", &moved}});
    activate("V:|[l]", {{"l", &moved}});
    changed.root.layoutSubtreeIfNeeded();

    ViewTree freshTree;
    Column fresh(freshTree);
    TestLayoutView& f0 = fresh.addRow("r0", nullptr);
    TestLayoutView& f2 = fresh.addRow("r2", &f0);
    // Built without a label, as r3 is left at the end; its label is made directly in r4 instead.
    // This second tree reaches the same final state with no changes on the way and is what the
    // first is measured against.
    TestLayoutView& f3 = fresh.addRow("r3", &f2, false);
    TestLayoutView& f4 = fresh.addRow("r4", &f3);
    TestLayoutView& label = freshTree.add("r3.label", f4);
    label.intrinsicSize = {50, 12};
    activate("|-30-[l]", {{"l", &label}});
    activate("V:|[l]", {{"l", &label}});
    fresh.root.layoutSubtreeIfNeeded();

    for (auto [a, b] : {std::pair{&r0, &f0}, {&r2, &f2}, {&r3, &f3}, {&r4, &f4}}) {
        EXPECT_EQ(a->frame(), b->frame()) << a->layoutDescription();
        // Stops here when the counts differ, since the loop below uses one index for both lists.
        ASSERT_EQ(a->subviews().size(), b->subviews().size()) << a->layoutDescription();
        for (std::size_t i = 0; i < a->subviews().size(); ++i)
            EXPECT_EQ(a->subviews()[i]->frame(), b->subviews()[i]->frame()) << a->layoutDescription();
    }
    // The label's top is at the row's top and y points up, so y is 20 − 12 = 8.
    EXPECT_EQ(moved.frame(), CGRect(30, 8, 50, 12));  // rows are not flipped
    EXPECT_FALSE(moved.hasAmbiguousLayout());
    EXPECT_TRUE(r3.subviews().empty());
}

// Two panes placed by their frames, one after the other, as a split view places them; what they hold is equally
// wide and at least as wide as its content.
TEST(LayoutFrames, FramesSetOneAfterTheOtherAreTakenInTogether) {
    LogCapture log;
    ViewTree tree;
    TestLayoutView& root = tree.root("root", CGRect(0, 0, 400, 300));
    TestLayoutView& first = tree.add("first", root, CGRect(0, 0, 100, 300));
    TestLayoutView& second = tree.add("second", root, CGRect(101, 0, 100, 300));
    TestLayoutView& a = tree.add("a", first);
    TestLayoutView& b = tree.add("b", second);
    // With no part allowed to stretch, the panes stand where their frames put them and impose
    // their widths on what they hold.
    for (TestLayoutView* pane : {&first, &second}) {
        pane->setTranslatesAutoresizingMaskIntoConstraints(true);
        pane->setAutoresizingMask(Mask::none);
    }
    activate("|[v]|", {{"v", &a}});
    activate("V:|[v]|", {{"v", &a}});
    activate("|[v]|", {{"v", &b}});
    activate("V:|[v]|", {{"v", &b}});
    b.intrinsicSize = CGSize(80, LayoutView::noIntrinsicMetric);
    // Required, so a pane narrower than 80 is a real contradiction and not just a squeezed view.
    b.setContentCompressionResistancePriority(Priority::required, Orientation::horizontal);
    // Ties the panes together: with the first at 60 and the second still at 100, no solution
    // exists. Taken in one by one, the frames below would break a constraint on the way.
    activate({a.widthAnchor().constraintEqualToAnchor(b.widthAnchor())});
    root.layoutSubtreeIfNeeded();
    // The starting point has to hold, or the widths below would prove nothing.
    ASSERT_EQ(a.frame().size.width, 100);

    // Narrower than the content for a moment, then wider: only the frames as they are at the pass count.
    first.setFrame(CGRect(0, 0, 60, 300));
    second.setFrame(CGRect(61, 0, 60, 300));
    first.setFrame(CGRect(0, 0, 150, 300));
    second.setFrame(CGRect(151, 0, 150, 300));
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(a.frame().size.width, 150);
    EXPECT_EQ(b.frame().size.width, 150);
    EXPECT_THAT(log.lines, ::testing::IsEmpty());
    EXPECT_THAT(root.autolayoutTrace(), ::testing::Not(::testing::HasSubstr("(broken)")));
}

// A pass over one part of a tree while another part waits for its own: what the waiting part breaks in the
// meantime is not told, and what still breaks once the whole tree is laid out is.
TEST(LayoutFrames, APassOverPartOfTheTreeLeavesTheRestsConflictsToItsPass) {
    LogCapture log;
    ViewTree tree;
    TestLayoutView& root = tree.root("root", CGRect(0, 0, 400, 300));
    TestLayoutView& bar = tree.add("bar", root);
    TestLayoutView& pane = tree.add("pane", root, CGRect(0, 0, 10, 10));
    TestLayoutView& content = tree.add("content", pane);
    activate("|[v]|", {{"v", &bar}});
    activate("V:|[v(20)]", {{"v", &bar}});
    pane.setTranslatesAutoresizingMaskIntoConstraints(true);
    pane.setAutoresizingMask(Mask::none);
    activate("|[v]|", {{"v", &content}});
    activate("V:|[v]|", {{"v", &content}});
    // The content fills the pane, which is 10 wide at this point, so this minimum cannot hold
    // until the pane gets its real frame.
    auto minimum = content.widthAnchor().constraintGreaterThanOrEqualToConstant(50);
    minimum->setActive(true);

    // Lays out the bar only. The pane's conflict is known by then, but it lies outside this pass
    // and must not be logged yet.
    bar.layoutSubtreeIfNeeded();
    EXPECT_THAT(log.lines, ::testing::IsEmpty());
    // Placed as its owner would in its own layout.
    pane.setFrame(CGRect(0, 20, 400, 280));
    root.layoutSubtreeIfNeeded();
    // The pane's new width of 400 meets the minimum of 50, so the earlier conflict is gone before
    // it was ever told.
    EXPECT_EQ(content.frame().size.width, 400);
    EXPECT_THAT(log.lines, ::testing::IsEmpty());

    // 30 is below the minimum and no later frame mends it, so the pass over the whole tree reports
    // it. The line names the constraint made from the pane's frame, not the minimum.
    pane.setFrame(CGRect(0, 20, 30, 280));
    root.layoutSubtreeIfNeeded();
    EXPECT_THAT(log.lines, ::testing::ElementsAre(::testing::EndsWith("pane.width (autoresizing mask 0)")));
}
