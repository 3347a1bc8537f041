/*
 * Checks the calls that build constraints against a table of written-out constraints, and the
 * object that moves one constraint's constant within a range. The table part gives each case its
 * own fixture and compares descriptions in order, so a changed order fails just as a changed
 * constraint does. The longest range test is one sequence on a single object: its steps start from
 * the constant that the earlier ones left, so moving or removing a step changes the numbers
 * expected later.
 */
#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintDynamics.h"
#include "vynUI/Extensions/NSLayoutAnchorExtensions.h"

#include "LayoutFixture.h"

#include <cmath>
#include <limits>

using namespace qo;
using Attribute = NSLayoutConstraint::Attribute;
using Relation = NSLayoutConstraint::Relation;
using Border = LayoutConstraint::Border;
using Center = LayoutConstraint::Center;
using Corner = LayoutConstraint::Corner;

// Operations that answer a single constraint are wrapped by `one`, so every case yields a list.
// The descriptions leave out a multiplier of 1 and a constant of 0, and write a constant of -1 as
// `- 1`.
TEST(LayoutConstraintRelations, EveryOperationMakesItsConstraintsInOrder) {
    using L = LayoutConstraint;
    // The lone view shows what a missing superview does: constraints to the superview drop out,
    // while those to an explicitly given view remain. In "pin bottom in other", a gets both sides
    // and its bottom, but lone gets only `other.bottom == lone.bottom`. The sides go to the
    // superview even there; only the chosen border goes to the given view.
    expectLayoutCases({
        {"pin top", [](LayoutFixture& f) { return L::pin({&f.a, &f.lone}, Border::top); },
         {"a.leading == sv.leading", "sv.trailing == a.trailing", "sv.top == a.top"}},
        {"pin trailing", [](LayoutFixture& f) { return L::pin({&f.a}, Border::trailing); },
         {"a.top == sv.top", "sv.bottom == a.bottom", "sv.trailing == a.trailing"}},
        {"pin bottom in other", [](LayoutFixture& f) { return L::pin({&f.a, &f.lone}, Border::bottom, f.other); },
         {"a.leading == sv.leading", "sv.trailing == a.trailing", "other.bottom == a.bottom", "other.bottom == lone.bottom"}},
        {"center both", [](LayoutFixture& f) { return L::center({&f.lone, &f.a}, Center::both); },
         {"sv.centerY == a.centerY", "a.top >= sv.top", "sv.centerX == a.centerX", "a.leading >= sv.leading"}},
        {"center horizontally in other", [](LayoutFixture& f) { return L::center({&f.a}, Center::horizontally, f.other); },
         {"other.centerX == a.centerX", "a.leading >= other.leading"}},
        {"center vertically", [](LayoutFixture& f) { return L::center({&f.a}, Center::vertically); },
         {"sv.centerY == a.centerY", "a.top >= sv.top"}},
        {"corner", [](LayoutFixture& f) { return L::pin({&f.a, &f.lone}, Corner::bottomTrailing); },
         {"sv.bottom == a.bottom", "sv.trailing == a.trailing"}},
        {"corner in other", [](LayoutFixture& f) { return L::pin({&f.a}, Corner::bottomTrailing, f.other); },
         {"other.bottom == a.bottom", "other.trailing == a.trailing"}},
        {"top", [](LayoutFixture& f) { return one(L::top(f.a, f.b, 2, 3)); }, {"a.top == 2*b.top + 3"}},
        {"bottom", [](LayoutFixture& f) { return one(L::bottom(f.a, f.b, 1, -1)); }, {"a.bottom == b.bottom - 1"}},
        {"sameAttribute", [](LayoutFixture& f) { return one(L::sameAttribute(f.a, f.b, Attribute::centerX)); },
         {"a.centerX == b.centerX"}},
        {"relate", [](LayoutFixture& f) { return one(L::relate(f.a, f.b, Attribute::leading, Relation::greaterThanOrEqual, 1, 4)); },
         {"a.leading >= b.leading + 4"}},
        {"equalWidth", [](LayoutFixture& f) { return one(L::equalWidth(f.a, f.b, Relation::lessThanOrEqual, 0.5, 0)); },
         {"a.width <= 0.5*b.width"}},
        {"equalHeight", [](LayoutFixture& f) { return one(L::equalHeight(f.a, f.b)); }, {"a.height == b.height"}},
        {"equalSize", [](LayoutFixture& f) { return L::equalSize(f.a, f.b); }, {"a.height == b.height", "a.width == b.width"}},
        {"aspectRatio", [](LayoutFixture& f) { return one(L::aspectRatio(f.a, 1.5)); }, {"a.width == 1.5*a.height"}},
        {"relateTo", [](LayoutFixture& f) { return one(L::relateTo(f.a, f.b, Attribute::leading, Attribute::trailing, 1, 8)); },
         {"a.leading == b.trailing + 8"}},
        {"centerXToLeadingOf", [](LayoutFixture& f) { return one(L::centerXToLeadingOf(f.a, f.b)); },
         {"a.centerX == b.leading"}},
        {"centerXToTrailingOf", [](LayoutFixture& f) { return one(L::centerXToTrailingOf(f.a, f.b)); },
         {"a.centerX == b.trailing"}},
        {"below", [](LayoutFixture& f) { return one(L::below(f.a, f.b, 1, 8)); }, {"a.top == b.bottom + 8"}},
        {"above", [](LayoutFixture& f) { return one(L::above(f.a, f.b)); }, {"a.bottom == b.top"}},
        {"bottomToSuperview", [](LayoutFixture& f) { return L::bottomToSuperview(f.a, 1, -6); },
         {"a.bottom == sv.bottom - 6"}},
        {"bottomToSuperview without one", [](LayoutFixture& f) { return L::bottomToSuperview(f.lone); }, {}},
        {"widths", [](LayoutFixture& f) { return L::widths({&f.a, &f.lone}, Relation::greaterThanOrEqual, 1, 30); },
         {"a.width >= 30", "lone.width >= 30"}},
        {"chain", [](LayoutFixture& f) { return L::chain({&f.a, &f.b, &f.c}, Attribute::top); },
         {"a.top == b.top", "b.top == c.top"}},
        {"chain of one", [](LayoutFixture& f) { return L::chain({&f.a}, Attribute::top); }, {}},
        {"chain of none", [](LayoutFixture&) { return L::chain({}, Attribute::top); }, {}},
        {"equalHeights", [](LayoutFixture& f) { return L::equalHeights({&f.a, &f.b}); }, {"a.height == b.height"}},
        {"alignCentersY", [](LayoutFixture& f) { return L::alignCentersY({&f.c, &f.a}); }, {"c.centerY == a.centerY"}},
        {"anchor equal to many", [](LayoutFixture& f) { return constraintsWithEqualTo(f.a.topAnchor(), {f.b.topAnchor(), f.c.bottomAnchor()}); },
         {"a.top == b.top", "a.top == c.bottom"}},
        {"anchor at least many", [](LayoutFixture& f) { return constraintsWithGreaterThanOrEqualTo(f.a.widthAnchor(), {f.b.widthAnchor()}); },
         {"a.width >= b.width"}},
    });
}

// The range is fixed from the constant at construction: from 0 up to the constant when that is
// positive, otherwise up to 0. With 120 the object starts at the top, hence 100 percent.
TEST(LayoutConstraintDynamics, StartsWithARangeFromZeroToAPositiveConstant) {
    LayoutFixture f;
    auto height = f.a.heightAnchor().constraintEqualToConstant(120);
    LayoutConstraintDynamics dynamics(height);
    EXPECT_EQ(dynamics.minValue(), 0);
    EXPECT_EQ(dynamics.maxValue(), 120);
    EXPECT_EQ(dynamics.originalValue(), 120);
    EXPECT_EQ(dynamics.progressPercent(), 100);

    auto offset = f.a.topAnchor().constraintEqualToAnchor(f.sv.topAnchor(), -5);
    // A constant of -5 gives a range from 0 to 0 and so starts below its own minimum; construction
    // alone does not pull it in.
    LayoutConstraintDynamics negative(offset);
    EXPECT_EQ(negative.minValue(), 0);
    EXPECT_EQ(negative.maxValue(), 0);
    EXPECT_EQ(negative.currentValue(), -5);
    // Current less minimum, -5 - 0, without clamping.
    EXPECT_EQ(negative.valueAboveMin(), -5);
    // Minimum and maximum coincide, so there is no width to divide by, and callers must expect a
    // progress that is not finite.
    EXPECT_FALSE(std::isfinite(negative.progress()));
    // The first move clamps: -5 + 1 = -4 lies below the range, so the constant goes to 0.
    negative.increase(1);
    EXPECT_EQ(negative.currentValue(), 0);
}

// The constraint has to be active and laid out first, because its holder's layout flag is what
// shows whether the constant was really set.
TEST(LayoutConstraintDynamics, MovesTheConstantInsideTheRangeOnlyWhenItChanges) {
    LayoutFixture f;
    auto height = f.a.heightAnchor().constraintEqualToConstant(120);
    NSLayoutConstraint::activateConstraints({height});
    f.sv.layoutSubtreeIfNeeded();
    // Asserted rather than expected: with layout still pending, the later checks on this flag
    // would prove nothing.
    ASSERT_FALSE(height->holder()->needsLayout());
    LayoutConstraintDynamics dynamics(height);

    // Already at the top of the range: nothing is set, so nothing needs layout.
    dynamics.increase(50);
    dynamics.expandToMax();
    EXPECT_EQ(dynamics.currentValue(), 120);
    EXPECT_FALSE(height->holder()->needsLayout());

    // 120 - 20 = 100 lies inside the range, so this is the first step that changes the constant
    // and makes layout due.
    dynamics.decrease(20);
    EXPECT_EQ(dynamics.currentValue(), 100);
    EXPECT_EQ(dynamics.valueAboveMin(), 100);
    EXPECT_EQ(dynamics.valueBelowMax(), 20);
    // The constant lies 20 below its starting value, which here is also the maximum, so the delta
    // and the distance to the maximum agree.
    EXPECT_EQ(dynamics.deltaValue(), 20);
    EXPECT_TRUE(height->holder()->needsLayout());

    // A new delta counts down from 120, so writing back the one just read must leave 100 in place.
    dynamics.setDeltaValue(dynamics.deltaValue());
    EXPECT_EQ(dynamics.currentValue(), 100);
    // 120 - 200 = -80 is clamped to the minimum.
    dynamics.setDeltaValue(200);
    EXPECT_EQ(dynamics.currentValue(), 0);

    dynamics.decrease(10);
    EXPECT_EQ(dynamics.currentValue(), 0);
    dynamics.expandToMax();
    EXPECT_EQ(dynamics.currentValue(), 120);
    dynamics.collapseToMin();
    EXPECT_EQ(dynamics.currentValue(), 0);

    // A constant that fits the lowered range is left alone; 0 lies within 0 to 60.
    dynamics.setMaxValue(60);
    EXPECT_EQ(dynamics.currentValue(), 0);
    // A NaN step ends at the maximum, 60, so no NaN reaches the constant.
    dynamics.increase(std::nan(""));
    EXPECT_EQ(dynamics.currentValue(), 60);

    dynamics.removeMaxLimit();
    EXPECT_EQ(dynamics.maxValue(), std::numeric_limits<double>::max());
    // Counts from 60: lifting the limit moved nothing, and 60 + 1000 is no longer cut off.
    dynamics.increase(1000);
    EXPECT_EQ(dynamics.currentValue(), 1060);
    dynamics.removeMinLimit();
    EXPECT_EQ(dynamics.minValue(), std::numeric_limits<double>::lowest());
    // 1060 - 2000 goes below zero now that the minimum is gone, while the original value is still
    // the one from construction.
    dynamics.decrease(2000);
    EXPECT_EQ(dynamics.currentValue(), -940);
    EXPECT_EQ(dynamics.originalValue(), 120);
}

TEST(LayoutConstraintDynamics, ReflectsItsValuesInOrder) {
    LayoutFixture f;
    auto height = f.a.heightAnchor().constraintEqualToConstant(80);
    LayoutConstraintDynamics dynamics(height);
    dynamics.decrease(30);
    Mirror mirror = dynamics.customMirror();
    std::vector<std::string> labels;
    std::vector<double> values;
    for (const auto& child : mirror.children()) {
        labels.push_back(child.label.value_or(""));
        // A child without a label or a double becomes an empty string or -1, neither of which is
        // expected below, so it fails the comparison instead of being skipped.
        values.push_back(child.value.as<double>().value_or(-1));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"currentValue", "originalValue", "minValue", "maxValue", "deltaValue"}));
    // From 80 down by 30: current 50, delta 30, and the range still 0 to 80.
    EXPECT_EQ(values, (std::vector<double>{50, 80, 0, 80, 30}));
    EXPECT_EQ(mirror.displayStyle(), Mirror::DisplayStyle::class_);
}
