/*
 * Runs the pin, centre, size and height operations against a shared set of fixture views and
 * compares the constraints they return with expected texts, order included. Most checks are table
 * rows holding a label, a function that calls one operation on the fixture, and the texts it
 * should give. A few properties are read from the constraints directly, and the last test
 * activates a set and checks the resulting frame.
 */
#include "vynUI/Extensions/LayoutConstraintHolders.h"

#include "LayoutFixture.h"

using namespace qo;
using Relation = NSLayoutConstraint::Relation;

namespace {

// Top, left, bottom and right all differ, so a mixed-up side shows in the text: leading gets 2,
// trailing 4, top 1 and bottom 3.
const NSEdgeInsets insets{1, 2, 3, 4};

}  // namespace

// For several views the constraints are grouped by view: the four edges of a come before those of
// b. Within a view the order is leading, trailing, top, bottom. Callers that index into the result
// depend on this order.
TEST(LayoutConstraintPin, EveryOperationMakesItsConstraintsInOrder) {
    // The edge operations put the container first for trailing and bottom, so a positive inset
    // points inwards: sv.trailing == a.trailing + 4. The single trailing operation puts the view
    // first instead and needs -4 for the same gap. Multiplier comes before constant: top with 2, 3
    // gives 2*sv.top + 3. Operations that name their target do not need a superview, so even lone
    // can serve as one.
    const LayoutConstraintPin pin;
    // "lone" has no superview: superview-based operations skip it.
    expectLayoutCases({
        {"edgesInsets", [&](LayoutFixture& f) { return pin.edgesInsets({&f.a, &f.lone, &f.b}, insets); },
         {"a.leading == sv.leading + 2", "sv.trailing == a.trailing + 4", "a.top == sv.top + 1",
          "sv.bottom == a.bottom + 3", "b.leading == sv.leading + 2", "sv.trailing == b.trailing + 4",
          "b.top == sv.top + 1", "sv.bottom == b.bottom + 3"}},
        {"edgesInset", [&](LayoutFixture& f) { return pin.edgesInset({&f.a}, 8); },
         {"a.leading == sv.leading + 8", "sv.trailing == a.trailing + 8", "a.top == sv.top + 8",
          "sv.bottom == a.bottom + 8"}},
        {"edges", [&](LayoutFixture& f) { return pin.edges({&f.a, &f.lone, &f.b}); },
         {"a.leading == sv.leading", "sv.trailing == a.trailing", "a.top == sv.top", "sv.bottom == a.bottom",
          "b.leading == sv.leading", "sv.trailing == b.trailing", "b.top == sv.top", "sv.bottom == b.bottom"}},
        {"edgesTo", [&](LayoutFixture& f) { return pin.edgesTo({&f.a}, f.other); },
         {"a.leading == other.leading", "other.trailing == a.trailing", "a.top == other.top",
          "other.bottom == a.bottom"}},
        {"edgesWithStandardSpacing", [&](LayoutFixture& f) { return pin.edgesWithStandardSpacing({&f.lone, &f.a}); },
         {"a.leading == sv.leading + 20", "sv.trailing == a.trailing + 20", "a.top == sv.top + 20",
          "sv.bottom == a.bottom + 20"}},
        {"horizontalEdges", [&](LayoutFixture& f) { return pin.horizontalEdges({&f.a, &f.lone}); },
         {"a.leading == sv.leading", "sv.trailing == a.trailing"}},
        {"horizontalEdgesInsets", [&](LayoutFixture& f) { return pin.horizontalEdgesInsets({&f.a, &f.lone}, insets); },
         {"a.leading == sv.leading + 2", "sv.trailing == a.trailing + 4"}},
        {"horizontalEdgesInset", [&](LayoutFixture& f) { return pin.horizontalEdgesInset({&f.a}, 5); },
         {"a.leading == sv.leading + 5", "sv.trailing == a.trailing + 5"}},
        {"verticalEdgesInsets", [&](LayoutFixture& f) { return pin.verticalEdgesInsets({&f.a, &f.lone}, insets); },
         {"a.top == sv.top + 1", "sv.bottom == a.bottom + 3"}},
        {"verticalEdgesInset", [&](LayoutFixture& f) { return pin.verticalEdgesInset({&f.a}, 5); },
         {"a.top == sv.top + 5", "sv.bottom == a.bottom + 5"}},
        {"horizontalEdgesTo", [&](LayoutFixture& f) { return pin.horizontalEdgesTo({&f.a, &f.b}, f.other); },
         {"a.leading == other.leading", "other.trailing == a.trailing", "b.leading == other.leading",
          "other.trailing == b.trailing"}},
        {"horizontalEdgesWithStandardSpacing",
         [&](LayoutFixture& f) { return pin.horizontalEdgesWithStandardSpacing({&f.a, &f.lone}); },
         {"a.leading == sv.leading + 20", "sv.trailing == a.trailing + 20"}},
        {"verticalEdges", [&](LayoutFixture& f) { return pin.verticalEdges({&f.a, &f.lone}); },
         {"a.top == sv.top", "sv.bottom == a.bottom"}},
        {"verticalEdgesWithStandardSpacing",
         [&](LayoutFixture& f) { return pin.verticalEdgesWithStandardSpacing({&f.a, &f.lone}); },
         {"a.top == sv.top + 20", "sv.bottom == a.bottom + 20"}},
        {"top", [&](LayoutFixture& f) { return pin.top(f.a, 2, 3); }, {"a.top == 2*sv.top + 3"}},
        {"top without superview", [&](LayoutFixture& f) { return pin.top(f.lone); }, {}},
        {"leading", [&](LayoutFixture& f) { return pin.leading(f.a, 1, 6); }, {"a.leading == sv.leading + 6"}},
        {"leading without superview", [&](LayoutFixture& f) { return pin.leading(f.lone); }, {}},
        {"leadingTo", [&](LayoutFixture& f) { return one(pin.leadingTo(f.a, f.other, 2, 3)); },
         {"a.leading == 2*other.leading + 3"}},
        {"trailing", [&](LayoutFixture& f) { return pin.trailing(f.a, 1, -4); }, {"a.trailing == sv.trailing - 4"}},
        {"trailing without superview", [&](LayoutFixture& f) { return pin.trailing(f.lone); }, {}},
        {"trailingTo", [&](LayoutFixture& f) { return one(pin.trailingTo(f.a, f.lone, 1, 0)); },
         {"a.trailing == lone.trailing"}},
        {"edges of no views", [&](LayoutFixture&) { return pin.edges({}); }, {}},
    });
}

TEST(LayoutConstraintCenter, EveryOperationMakesItsConstraintsInOrder) {
    // centerTo takes multiplier and constant for x, then for y: 2, 3, 4, 5 gives 2*centerX + 3 and
    // 4*centerY + 5. The operations without a target use the superview and yield nothing for lone.
    // verticallyMinimumTop returns two constraints per view, the centring one and then a lower
    // limit on the distance from the top.
    const LayoutConstraintCenter center;
    expectLayoutCases({
        {"centerTo", [&](LayoutFixture& f) { return center.centerTo(f.a, f.other, 2, 3, 4, 5); },
         {"a.centerX == 2*other.centerX + 3", "a.centerY == 4*other.centerY + 5"}},
        {"center", [&](LayoutFixture& f) { return center.center(f.a); }, {"a.centerX == sv.centerX", "a.centerY == sv.centerY"}},
        {"center without superview", [&](LayoutFixture& f) { return center.center(f.lone); }, {}},
        {"verticallyTo", [&](LayoutFixture& f) { return one(center.verticallyTo(f.a, f.other, 1, 6)); },
         {"a.centerY == other.centerY + 6"}},
        {"vertically", [&](LayoutFixture& f) { return center.vertically({&f.a, &f.lone, &f.b}, 0.5, 0); },
         {"a.centerY == 0.5*sv.centerY", "b.centerY == 0.5*sv.centerY"}},
        {"verticallyMinimumTop", [&](LayoutFixture& f) { return center.verticallyMinimumTop({&f.a, &f.lone}, 10); },
         {"a.centerY == sv.centerY", "a.top >= sv.top + 10"}},
        {"horizontallyTo", [&](LayoutFixture& f) { return one(center.horizontallyTo(f.a, f.other)); },
         {"a.centerX == other.centerX"}},
        {"horizontally", [&](LayoutFixture& f) { return center.horizontally({&f.lone, &f.b}, 1, -2); },
         {"b.centerX == sv.centerX - 2"}},
    });
}

// Arguments run width before height, but the result runs height before width. With equal,
// greaterThanOrEqual, 20, 30 the first constraint is height >= 30 and the second is width == 20.
TEST(LayoutConstraintSizeAndHeight, SizesComeHeightFirstWithoutASecondItem) {
    const LayoutConstraintSize size;
    const LayoutConstraintHeight height;
    // A size refers to no other view, so lone gets its constraints here although the
    // superview-based operations skip it.
    expectLayoutCases({
        {"constraints",
         [&](LayoutFixture& f) { return size.constraints(f.a, Relation::equal, Relation::greaterThanOrEqual, 20, 30); },
         {"a.height >= 30", "a.width == 20"}},
        {"square", [&](LayoutFixture& f) { return size.square(f.lone, 20); }, {"lone.height == 20", "lone.width == 20"}},
        {"minimum", [&](LayoutFixture& f) { return size.minimum(f.a, 10, 15); }, {"a.height >= 15", "a.width >= 10"}},
        {"height", [&](LayoutFixture& f) { return height.constraints({&f.a, &f.lone}, Relation::lessThanOrEqual, 1, 40); },
         {"a.height <= 40", "lone.height <= 40"}},
    });

    LayoutFixture f;
    // The multipliers also arrive width first: 2 belongs to the width and 3 to the height, which
    // is why the first result has 3.
    Constraints scaled = size.constraints(f.a, Relation::equal, Relation::equal, 20, 30, 2, 3);
    EXPECT_EQ(scaled[0]->multiplier(), 3);
    EXPECT_EQ(scaled[1]->multiplier(), 2);
    for (const auto& constraint : scaled) {
        // A fixed size has no second item, and its second attribute must say so as well.
        EXPECT_EQ(constraint->secondItem(), nullptr);
        EXPECT_EQ(constraint->secondAttribute(), NSLayoutConstraint::Attribute::notAnAttribute);
    }
}

TEST(LayoutConstraintPin, InsetFormatsPlaceTheViewInsideItsSuperview) {
    LayoutFixture f;
    // The constraints have to be active before the layout pass below, which computes the frame.
    NSLayoutConstraint::activateConstraints(LayoutConstraintPin().edgesInsets({&f.a}, {8, 16, 4, 2}));
    f.sv.layoutSubtreeIfNeeded();
    // The y origin equals the bottom inset, 4, because the superview measures y from its bottom
    // edge. The size is what the insets leave of 400 by 300: 400 - 16 - 2 = 382 and 300 - 8 - 4 =
    // 288.
    EXPECT_EQ(f.a.frame(), CGRect(16, 4, 382, 288));
}
