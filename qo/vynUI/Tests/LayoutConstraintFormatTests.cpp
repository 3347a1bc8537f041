/*
 * Checks how visual format strings turn into constraints, and how finished constraints are
 * activated. Placeholders are first replaced by numbered keys, then the format is parsed with its
 * metrics and views, and the result is compared as readable text. Chains and pinned edges are
 * checked by the constraints they produce. The activation tests cover priorities that are kept,
 * replaced, or lowered for the last constraint.
 */
#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"

#include "LayoutFixture.h"

using namespace qo;
using Texts = std::vector<std::string>;
using Priority = NSLayoutConstraint::Priority;

TEST(LayoutConstraintFormat, PlaceholdersBecomeNumberedKeysInViewOrder) {
    LayoutFixture f;
    auto substitution = LayoutConstraint::substitutingPlaceholders("V:|[*][*]|", {&f.a, &f.b});
    EXPECT_EQ(substitution.format, "V:|[v0][v1]|");
    EXPECT_EQ(substitution.views, (std::map<std::string, LayoutView*>{{"v0", &f.a}, {"v1", &f.b}}));

    // A view without a placeholder still gets a key, which the format simply does not use.
    auto surplusViews = LayoutConstraint::substitutingPlaceholders("|[*]|", {&f.a, &f.b});
    EXPECT_EQ(surplusViews.format, "|[v0]|");
    EXPECT_EQ(surplusViews.views.size(), 2u);
    // A placeholder without a view stays as it is, and substitution itself raises no error.
    EXPECT_EQ(LayoutConstraint::substitutingPlaceholders("[*]-[*]", {&f.a}).format, "[v0]-[*]");

    EXPECT_EQ(descriptions(LayoutConstraint::constraintsWithVisualFormat("V:|[*][*]|", 0, {}, {&f.a, &f.b})),
              (Texts{"a.top == sv.top", "b.top == a.bottom", "sv.bottom == b.bottom"}));
    // The metric m supplies the 6. The trailing constraint puts the superview first, so its
    // constant is +10 and the gap still lies inside.
    EXPECT_EQ(descriptions(LayoutConstraint::constraintsWithVisualFormat("|-m-[*]-(>=8)-[*]-10-|", 0, {{"m", 6}},
                                                                          {&f.a, &f.b})),
              (Texts{"a.leading == sv.leading + 6", "b.leading >= a.trailing + 8", "sv.trailing == b.trailing + 10"}));
}

// The format is applied once per view, so three views give three independent pairs of constraints
// to the superview and none between siblings.
TEST(LayoutConstraintFormat, EachVisualFormatAppliesTheFormatToEveryViewAlone) {
    LayoutFixture f;
    EXPECT_EQ(descriptions(LayoutConstraint::constraintsForEachVisualFormat("|[*]|", 0, {}, {&f.a, &f.b, &f.c})),
              (Texts{"a.leading == sv.leading", "sv.trailing == a.trailing", "b.leading == sv.leading",
                     "sv.trailing == b.trailing", "c.leading == sv.leading", "sv.trailing == c.trailing"}));
}

TEST(LayoutConstraintFormat, MetricsReachTheParserInSinglePrecision) {
    LayoutFixture f;
    // 0.1 has no exact binary form, so its float and double values differ. The assertion below
    // makes sure that the comparison can tell them apart.
    const double nearest = static_cast<float>(0.1);
    ASSERT_NE(nearest, 0.1);
    for (const auto& constraint : LayoutConstraintPin().horizontalEdgesInset({&f.a}, 0.1))
        EXPECT_EQ(constraint->constant(), nearest);

    // 12.5 is exact in both precisions and passes through unchanged, while 0.1 is rounded to its
    // nearest float.
    Metrics metrics = LayoutConstraint::singlePrecisionMetrics({{"gap", 0.1}, {"wide", 12.5}});
    EXPECT_EQ(metrics, (Metrics{{"gap", 0.1f}, {"wide", 12.5f}}));
    auto constraints = LayoutConstraint::constraintsWithVisualFormat("|-gap-[*]", 0, metrics, {&f.a});
    ASSERT_EQ(constraints.size(), 1u);
    EXPECT_EQ(constraints[0]->constant(), nearest);
}

TEST(LayoutConstraintFormat, ChainsJoinTheViewsWithTheSpacing) {
    struct Case {
        const char* what;
        bool vertical;
        std::size_t count;
        bool attached;
        CGFloat spacing;
        Texts expected;
    };
    // A chain of n views has n - 1 gaps, and attaching it adds one constraint at each end: three
    // attached views give 2 + 2 = 4. One loose view has no gap, and an empty chain gives nothing
    // even when attached.
    for (const auto& c : std::vector<Case>{
             {"three attached at 8", false, 3, true, 8,
              {"a.leading == sv.leading + 8", "b.leading == a.trailing + 8", "c.leading == b.trailing + 8",
               "sv.trailing == c.trailing + 8"}},
             {"one attached at 0", false, 1, true, 0, {"a.leading == sv.leading", "sv.trailing == a.trailing"}},
             {"two loose vertical at 5.5", true, 2, false, 5.5, {"b.top == a.bottom + 5.5"}},
             {"one loose", false, 1, false, 8, {}},
             {"none attached", false, 0, true, 8, {}},
         }) {
        SCOPED_TRACE(c.what);
        LayoutFixture f;
        Views views{&f.a, &f.b, &f.c};
        // Keeps the first count views of a, b, c.
        views.resize(c.count);
        auto constraints = c.vertical ? LayoutConstraint::verticalChain(views, c.attached, c.spacing)
                                      : LayoutConstraint::horizontalChain(views, c.attached, c.spacing);
        EXPECT_EQ(descriptions(constraints), c.expected);
    }
}

TEST(LayoutConstraintFormat, PlaceholdersBeyondTheViewsAreRefusedByTheParser) {
    LayoutFixture f;
    // The second [*] has no view and stays in the format, which the parser rejects.
    EXPECT_THROW(LayoutConstraint::constraintsWithVisualFormat("|[*]-[*]|", 0, {}, {&f.a}), NSLayoutConstraint::Error);
}

TEST(LayoutConstraintActivation, ActivatesAllInOneCallAtAnOptionalPriority) {
    LayoutFixture f;
    auto edges = LayoutConstraintPin().edges({&f.a});
    // Gives one constraint its own priority, to show that activation without a priority argument
    // keeps it and leaves the second at required.
    edges[0]->setPriority(Priority(300));
    activate(edges);
    EXPECT_EQ(edges[0]->priority(), Priority(300));
    EXPECT_EQ(edges[1]->priority(), Priority::required);
    for (const auto& constraint : edges) EXPECT_TRUE(constraint->isActive());
    deactivate(edges);
    for (const auto& constraint : edges) EXPECT_FALSE(constraint->isActive());

    // With a priority argument each constraint takes it, including the one that was at 300.
    activate(edges, Priority(600));
    for (const auto& constraint : edges) {
        EXPECT_EQ(constraint->priority(), Priority(600));
        EXPECT_TRUE(constraint->isActive());
    }

    auto sides = LayoutConstraintPin().horizontalEdges({&f.b});
    activateLoweringLastPriority(sides);
    EXPECT_EQ(sides[0]->priority(), Priority::required);
    // One below the required 1000, so the last side can give way if the constraints conflict.
    EXPECT_EQ(sides[1]->priority(), Priority(999));
    EXPECT_TRUE(sides[0]->isActive() && sides[1]->isActive());
    // An empty list has no last constraint and must be accepted.
    activateLoweringLastPriority({});

    // The pin operations return a list, as a view without a superview yields nothing; c has one,
    // so the first element exists.
    auto top = LayoutConstraintPin().top(f.c)[0];
    activate(top);
    EXPECT_TRUE(top->isActive());
    EXPECT_EQ(top->priority(), Priority::required);
    auto leading = LayoutConstraintPin().leading(f.c)[0];
    activateWithPriority(leading, Priority(251));
    EXPECT_TRUE(leading->isActive());
    EXPECT_EQ(leading->priority(), Priority(251));
}
