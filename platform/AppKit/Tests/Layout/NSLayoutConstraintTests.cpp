/*
 * Exercises layout constraints on a small view tree: which attribute pairs are legal, which view
 * holds a constraint once it is active, what anchors fill in, how constraints print, which values
 * setters refuse, and how moving views changes the tree. The tests share a fixture that supplies
 * the tree and a helper that turns a thrown layout error into a comparable value. Activation tests
 * read both the constraint's holder and the holder's own list, because the two must agree.
 */
#include "Layout/TestLayoutView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

using Attribute = NSLayoutConstraint::Attribute;
using Relation = NSLayoutConstraint::Relation;
using Priority = NSLayoutConstraint::Priority;
using Kind = NSLayoutConstraint::Error::Kind;

namespace {

// GoogleTest builds a new fixture for each test, so a test may rearrange the tree freely. At the
// start a holds a1 and a2, a1 holds a11, and loner has no parent.
class Constraints : public ::testing::Test {
protected:
    // a1 goes in before a2, and the subview order checked in TreeChangesKeepTheTreeSound depends
    // on that.
    Constraints() {
        a.addSubview(a1);
        a.addSubview(a2);
        a1.addSubview(a11);
    }

    // Members are destroyed in reverse order of declaration, so a11 goes before a1 and a2, and a
    // goes last. Keep parents declared ahead of their children.
    TestLayoutView a{"a"};
    TestLayoutView a1{"a1"}, a2{"a2"}, a11{"a11"};
    TestLayoutView loner{"loner"};
};

// An action that throws nothing yields nullopt, which never equals a Kind, so a missing error
// fails the comparison too. Exceptions of other types pass through to GoogleTest.
std::optional<Kind> errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const NSLayoutConstraint::Error& error) {
        return error.kind();
    }
    return std::nullopt;
}

}  // namespace

TEST_F(Constraints, NonsensicalPairsAreRejected) {
    struct Case {
        const char* name;
        LayoutItem* first;
        Attribute firstAttribute;
        LayoutItem* second;
        Attribute secondAttribute;
        CGFloat multiplier;
        CGFloat constant;
    };
    // Every row must fail with invalidConstraint. A size may equal a bare constant, but a location
    // needs another item to be measured from. A zero multiplier on centerX cancels the second item
    // and leaves just such a bare location.
    const Case cases[] = {
        {"no first item", nullptr, Attribute::width, nullptr, Attribute::notAnAttribute, 1, 0},
        {"no first attribute", &a1, Attribute::notAnAttribute, nullptr, Attribute::notAnAttribute, 1, 0},
        {"location set to a constant", &a1, Attribute::leading, nullptr, Attribute::notAnAttribute, 1, 8},
        {"second attribute without an item", &a1, Attribute::width, nullptr, Attribute::height, 1, 8},
        {"item without an attribute", &a1, Attribute::width, &a2, Attribute::notAnAttribute, 1, 8},
        {"size against location", &a1, Attribute::width, &a2, Attribute::leading, 1, 0},
        {"horizontal against vertical", &a1, Attribute::leading, &a2, Attribute::top, 1, 0},
        {"leading against left", &a1, Attribute::leading, &a2, Attribute::right, 1, 0},
        {"location with a zero multiplier", &a1, Attribute::centerX, &a2, Attribute::centerX, 0, 0},
        {"infinite constant", &a1, Attribute::width, nullptr, Attribute::notAnAttribute, 1, INFINITY},
        {"multiplier that is not a number", &a1, Attribute::width, &a2, Attribute::height, NAN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf([&] {
                      NSLayoutConstraint::constraintWithItem(c.first, c.firstAttribute, Relation::equal, c.second,
                                                             c.secondAttribute, c.multiplier, c.constant);
                  }),
                  Kind::invalidConstraint)
            << c.name;
    }
    // Allowed: centres with edges of their axis, sizes with each other, a size set to a constant.
    EXPECT_NO_THROW(NSLayoutConstraint::constraintWithItem(&a1, Attribute::centerX, Relation::equal, &a2,
                                                           Attribute::trailing, 1, 0));
    // With a zero multiplier this reduces to width == 0, a size set to a constant, so it is legal
    // where the centerX row above is not.
    EXPECT_NO_THROW(NSLayoutConstraint::constraintWithItem(&a1, Attribute::width, Relation::equal, &a2,
                                                           Attribute::height, 0, 0));
    EXPECT_NO_THROW(NSLayoutConstraint::constraintWithItem(&a1, Attribute::firstBaseline, Relation::equal, &a2,
                                                           Attribute::centerY, 1, 0));
}

TEST_F(Constraints, ActivationInstallsOnTheNearestCommonAncestor) {
    struct Case {
        const char* name;
        LayoutView* first;
        LayoutView* second;
        LayoutView* holder;
    };
    // A view counts as its own ancestor here: a11 with a1 is held by a1, while a11 with a2 has to
    // climb to a.
    const Case cases[] = {
        {"siblings", &a1, &a2, &a},
        {"cousin levels", &a11, &a2, &a},
        {"child and parent", &a11, &a1, &a1},
        {"one item", &a11, nullptr, &a11},
        {"the view and itself", &a1, &a1, &a1},
    };
    for (const Case& c : cases) {
        // A null second selects a one-item height constraint, since a top edge cannot be set to a
        // constant.
        auto constraint = c.second ? c.first->topAnchor().constraintEqualToAnchor(c.second->topAnchor())
                                   : c.first->heightAnchor().constraintEqualToConstant(5);
        constraint->setActive(true);
        EXPECT_EQ(constraint->holder(), c.holder) << c.name;
        EXPECT_THAT(c.holder->constraints(), ::testing::Contains(constraint)) << c.name;
        // Deactivation must empty the holder's list, also because later rows reuse the same
        // holders.
        constraint->setActive(false);
        EXPECT_TRUE(c.holder->constraints().empty()) << c.name;
    }
    // Creating a constraint across separate trees succeeds; the tree is consulted on activation,
    // and a failed activation leaves the constraint inactive.
    auto stray = a1.topAnchor().constraintEqualToAnchor(loner.topAnchor());
    EXPECT_EQ(errorOf([&] { stray->setActive(true); }), Kind::noCommonAncestor);
    EXPECT_FALSE(stray->isActive());
    // a11 and a2 meet at a, which lies above a1, so a1 cannot hold this constraint.
    EXPECT_EQ(errorOf([&] { a1.addConstraint(a11.topAnchor().constraintEqualToAnchor(a2.topAnchor())); }),
              Kind::noCommonAncestor);

    // Until a view owns the guide it has no place in the tree, so even a one-item constraint on it
    // cannot be activated. Once a1 owns it, pairing it with a2 resolves to a.
    auto guided = std::make_shared<NSLayoutGuide>();
    auto onGuide = guided->widthAnchor().constraintEqualToConstant(3);
    EXPECT_EQ(errorOf([&] { onGuide->setActive(true); }), Kind::noCommonAncestor);
    a1.addLayoutGuide(guided);
    auto guideToCousin = guided->leadingAnchor().constraintEqualToAnchor(a2.leadingAnchor());
    guideToCousin->setActive(true);
    EXPECT_EQ(guideToCousin->holder(), &a);
}

TEST_F(Constraints, AddingToAnAncestorMovesTheConstraint) {
    auto constraint = a11.leadingAnchor().constraintEqualToAnchor(a1.leadingAnchor());
    constraint->setActive(true);
    // A holder need not be the nearest common ancestor, only one that covers both items. The
    // constraint leaves a1's list, so it has one holder at a time.
    a.addConstraint(constraint);
    EXPECT_EQ(constraint->holder(), &a);
    EXPECT_TRUE(a1.constraints().empty());
    a.removeConstraint(constraint);
    EXPECT_FALSE(constraint->isActive());
}

TEST_F(Constraints, AnchorsPutTheReceiverFirst) {
    auto gap = a2.leadingAnchor().constraintGreaterThanOrEqualToAnchor(a1.trailingAnchor(), 8);
    EXPECT_EQ(gap->firstItem(), &a2);
    EXPECT_EQ(gap->firstAttribute(), Attribute::leading);
    EXPECT_EQ(gap->secondItem(), &a1);
    EXPECT_EQ(gap->secondAttribute(), Attribute::trailing);
    EXPECT_EQ(gap->relation(), Relation::greaterThanOrEqual);
    EXPECT_EQ(gap->constant(), 8);
    EXPECT_EQ(gap->multiplier(), 1);
    EXPECT_EQ(gap->priority(), Priority::required);
    EXPECT_FALSE(gap->isActive());

    // The multiplier comes before the constant: width <= 1.5 * height + 2, so a height of 100
    // allows a width of up to 152.
    auto ratio = a1.widthAnchor().constraintLessThanOrEqualToAnchor(a1.heightAnchor(), 1.5, 2);
    EXPECT_EQ(ratio->multiplier(), 1.5);
    EXPECT_EQ(ratio->relation(), Relation::lessThanOrEqual);
    auto fixed = a1.heightAnchor().constraintGreaterThanOrEqualToConstant(44);
    EXPECT_EQ(fixed->secondItem(), nullptr);
    EXPECT_EQ(fixed->secondAttribute(), Attribute::notAnAttribute);
    EXPECT_EQ(a1.lastBaselineAnchor().attribute(), Attribute::lastBaseline);
}

TEST_F(Constraints, DescriptionsReadAsEquations) {
    auto gap = a2.leadingAnchor().constraintGreaterThanOrEqualToAnchor(a1.trailingAnchor(), 8);
    EXPECT_EQ(gap->description(), "a2.leading >= a1.trailing + 8");
    // Default parts are left out of the text: no multiplier of 1 and no required priority. A
    // negative constant prints as a subtraction, so -4 becomes "- 4".
    auto ratio = a1.widthAnchor().constraintEqualToAnchor(a2.heightAnchor(), 0.5, -4);
    ratio->setPriority(Priority(749.5f));
    ratio->setIdentifier("aspect");
    EXPECT_EQ(ratio->description(), "'aspect' a1.width == 0.5*a2.height - 4 @749.5");
    EXPECT_EQ(a1.heightAnchor().constraintLessThanOrEqualToConstant(20)->description(), "a1.height <= 20");
    EXPECT_EQ(NSLayoutConstraint::nameOf(Attribute::firstBaseline), "firstBaseline");
    // A value outside the named attributes gives a fallback string instead of an error.
    EXPECT_EQ(NSLayoutConstraint::nameOf(static_cast<Attribute>(42)), "Unknown");
}

TEST_F(Constraints, PrioritiesAndConstantsAreChecked) {
    auto constraint = a1.widthAnchor().constraintEqualToConstant(10);
    // NaN needs its own case because every ordered comparison with it is false, so a test such as
    // "p <= 0 or p > 1000" would let it through.
    for (float bad : {0.0f, -5.0f, 1000.5f, NAN})
        EXPECT_EQ(errorOf([&] { constraint->setPriority(Priority(bad)); }), Kind::invalidPriority) << bad;
    constraint->setPriority(Priority(1));
    EXPECT_EQ(constraint->priority().rawValue, 1);
    // A refused constant must leave the old value, 10, in place.
    EXPECT_EQ(errorOf([&] { constraint->setConstant(NAN); }), Kind::invalidConstraint);
    EXPECT_EQ(constraint->constant(), 10);
    EXPECT_EQ(Priority::defaultHigh.rawValue, 750);
    EXPECT_EQ(Priority::defaultLow.rawValue, 250);
    EXPECT_EQ(Priority::fittingSizeCompression.rawValue, 50);
    EXPECT_EQ(a1.contentHuggingPriorityForOrientation(NSLayoutConstraint::Orientation::vertical), Priority::defaultLow);
    EXPECT_EQ(a1.contentCompressionResistancePriorityForOrientation(NSLayoutConstraint::Orientation::horizontal),
              Priority::defaultHigh);
}

TEST_F(Constraints, TreeChangesKeepTheTreeSound) {
    // Either call would make a loop, with a view ending up beneath itself.
    EXPECT_THROW(a11.addSubview(a), std::invalid_argument);
    EXPECT_THROW(a.addSubview(a), std::invalid_argument);
    a2.addSubview(a11);  // moves
    EXPECT_EQ(a11.superview(), &a2);
    // A view has one superview, so adding it elsewhere must also drop it from the old parent's
    // list.
    EXPECT_THAT(a1.subviews(), ::testing::IsEmpty());
    a.insertSubview(loner, 0);
    EXPECT_THAT(a.subviews(), ::testing::ElementsAre(&loner, &a1, &a2));
    EXPECT_TRUE(a11.isDescendantOf(&a));
    // The relation includes the view itself, in line with a single-item constraint being held by
    // its own view.
    EXPECT_TRUE(a.isDescendantOf(&a));
    EXPECT_FALSE(a.isDescendantOf(&a11));
}
