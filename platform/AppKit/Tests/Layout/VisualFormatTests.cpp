/*
 * Runs layout format strings through the parser and compares the constraints that come back, or
 * the error raised, with tables of expected text. The fixture builds a small view tree and a
 * name-to-view dictionary; the helper visual() hands both to the parser, and descriptions() turns
 * the result into strings that can be compared in order. One test reads the constraint objects
 * directly for what the text leaves out, such as the inactive state. The last one feeds in
 * malformed input and checks the error kind and part of its message.
 */
#include "Layout/TestLayoutView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Options = NSLayoutConstraint::FormatOptions;
using ::testing::ElementsAreArray;

namespace {

// Five views v0…v4 inside a superview sv, and an orphan without one.
class VisualFormatLanguage : public ::testing::Test {
protected:
    VisualFormatLanguage() {
        // Views made through add() get sv as their superview, which a '|' in a format needs in
        // order to resolve.
        for (int i = 0; i < 5; ++i) {
            std::string name = "v" + std::to_string(i);
            views[name] = &tree.add(name, sv);
        }
        // A second key for the same view. Descriptions use the view's own name, so formats written
        // with [v] still yield "v0" in the expected text.
        views["v"] = views["v0"];
        // Made through root() and therefore never attached to a superview; the case "|[orphan]"
        // depends on that.
        views["orphan"] = &tree.root("orphan", {});
    }

    // Must stay declared before sv, whose initializer calls tree.root(). The tree holds its views
    // by unique_ptr, so sv and the pointers in the map stay valid while its vector grows.
    ViewTree tree;
    TestLayoutView& sv = tree.root("sv", CGRect(0, 0, 400, 300));
    std::map<std::string, LayoutView*> views;
};

// One row of the table: the input to visual() and the exact list of descriptions it must give.
struct FormatCase {
    std::string format;
    std::map<std::string, CGFloat> metrics;
    std::uint32_t options;
    std::vector<std::string> expected;  // descriptions, in the order of the result
};

}  // namespace

// Each description names the first item and attribute, the relation, the second item and attribute, the
// constant and a priority below required; the rows fix the order of the result as well.
TEST_F(VisualFormatLanguage, FormatsGiveTheseConstraintsInThisOrder) {
    // A trailing or bottom edge is written with sv first, so its constant stays positive: "-10-|"
    // gives sv.trailing == v1.trailing + 10. A bare '-' means 8 between two views and 20 next to
    // the superview. Alignment options add constraints per neighbouring pair, right after that
    // pair's spacing: three views with top and bottom alignment give 2 × (1 + 2) = 6.
    const FormatCase cases[] = {
        {"|[v0]|", {}, 0, {"v0.leading == sv.leading", "sv.trailing == v0.trailing"}},
        {"V:|[v0]|", {}, 0, {"v0.top == sv.top", "sv.bottom == v0.bottom"}},
        {"[v0]|", {}, 0, {"sv.trailing == v0.trailing"}},
        {"V:|[v0][v1]|", {}, 0, {"v0.top == sv.top", "v1.top == v0.bottom", "sv.bottom == v1.bottom"}},
        {"V:|[v0][v1][v2]|",
         {},
         0,
         {"v0.top == sv.top", "v1.top == v0.bottom", "v2.top == v1.bottom", "sv.bottom == v2.bottom"}},
        {"|-6-[v0]-(>=8)-[v1]-10-|",
         {},
         0,
         {"v0.leading == sv.leading + 6", "v1.leading >= v0.trailing + 8", "sv.trailing == v1.trailing + 10"}},
        {"|-63-[v0]-(>=63)-|", {}, 0, {"v0.leading == sv.leading + 63", "sv.trailing >= v0.trailing + 63"}},
        {"|-67-[v0]-67-|", {}, 0, {"v0.leading == sv.leading + 67", "sv.trailing == v0.trailing + 67"}},
        {"V:|-41-[v0]-[v1]-[v2]-[v3]-[v4]-36-|",
         {},
         0,
         {"v0.top == sv.top + 41", "v1.top == v0.bottom + 8", "v2.top == v1.bottom + 8", "v3.top == v2.bottom + 8",
          "v4.top == v3.bottom + 8", "sv.bottom == v4.bottom + 36"}},
        // The holders' inset formats; 0.1 arrives rounded to single precision, as the helpers pass it.
        {"|-(left)-[v]-(right)-|",
         {{"left", 16}, {"right", double(0.1f)}},
         0,
         {"v0.leading == sv.leading + 16", "sv.trailing == v0.trailing + 0.10000000149011612"}},
        {"V:|-(top)-[v]-(bottom)-|",
         {{"top", 8}, {"bottom", 5}},
         0,
         {"v0.top == sv.top + 8", "sv.bottom == v0.bottom + 5"}},
        {"|-[v]-|", {}, 0, {"v0.leading == sv.leading + 20", "sv.trailing == v0.trailing + 20"}},
        {"V:|-[v]-|", {}, 0, {"v0.top == sv.top + 20", "sv.bottom == v0.bottom + 20"}},
        {"H:|-8.0-[v0]-8.0-[v1]-8.0-[v2]-8.0-|",
         {},
         0,
         {"v0.leading == sv.leading + 8", "v1.leading == v0.trailing + 8", "v2.leading == v1.trailing + 8",
          "sv.trailing == v2.trailing + 8"}},
        {"H:|-0.0-[v0]-0.0-|", {}, 0, {"v0.leading == sv.leading", "sv.trailing == v0.trailing"}},
        {"H:[v0]-5.5-[v1]", {}, 0, {"v1.leading == v0.trailing + 5.5"}},
        {"V:|-(>=4)-[v0]", {}, 0, {"v0.top >= sv.top + 4"}},
        {"|-8-[v0]-(>=8)-[v1]-(>=8)-[v2]-8-|",
         {},
         0,
         {"v0.leading == sv.leading + 8", "v1.leading >= v0.trailing + 8", "v2.leading >= v1.trailing + 8",
          "sv.trailing == v2.trailing + 8"}},
        {"|-(-5)-[v0]", {}, 0, {"v0.leading == sv.leading - 5"}},
        // Sizes, several predicates, priorities: the connection that reaches a view, then the view's own.
        {"[v0(>=50@750)]-(<=20@999,>=4)-[v1(==v0)]",
         {},
         0,
         {"v0.width >= 50 @750", "v1.leading <= v0.trailing + 20 @999", "v1.leading >= v0.trailing + 4",
          "v1.width == v0.width"}},
        {"V:[v0(h@p)]", {{"h", 30}, {"p", 500}}, 0, {"v0.height == 30 @500"}},
        {"[v0]-[v1]-[v2]",
         {},
         Options::alignAllTop | Options::alignAllBottom,
         {"v1.leading == v0.trailing + 8", "v1.top == v0.top", "v1.bottom == v0.bottom",
          "v2.leading == v1.trailing + 8", "v2.top == v1.top", "v2.bottom == v1.bottom"}},
        {"V:[v0][v1]", {}, Options::alignAllCenterX, {"v1.top == v0.bottom", "v1.centerX == v0.centerX"}},
        {"|-[v0]", {}, Options::directionLeftToRight, {"v0.left == sv.left + 20"}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        // ElementsAreArray compares length and order too, so an extra, missing or moved constraint
        // fails the row.
        EXPECT_THAT(descriptions(visual(c.format, views, c.metrics, c.options)), ElementsAreArray(c.expected));
    }
}

// Checks the objects themselves, since a description mentions neither the active state nor a
// required priority.
TEST_F(VisualFormatLanguage, ResultsAreInactiveRequiredConstraints) {
    NSLayoutConstraint::List constraints = visual("|-6-[v0]-(>=8)-[v1]-10-|", views);
    ASSERT_EQ(constraints.size(), 3u);
    for (const auto& constraint : constraints) {
        EXPECT_FALSE(constraint->isActive());
        EXPECT_EQ(constraint->priority(), NSLayoutConstraint::Priority::required);
        EXPECT_EQ(constraint->multiplier(), 1);
    }
    // Index 1 is the gap between the two views. The later view comes first, so ">=8" reads
    // v1.leading >= v0.trailing + 8 and the relation needs no reversal.
    EXPECT_EQ(constraints[1]->firstItem(), views["v1"]);
    EXPECT_EQ(constraints[1]->secondItem(), views["v0"]);
    EXPECT_EQ(constraints[1]->relation(), NSLayoutConstraint::Relation::greaterThanOrEqual);
    EXPECT_EQ(constraints[2]->firstItem(), &sv);
}

// Positions count from zero over the whole string, prefix included: "V:" fails at 2, and in
// "[v0]|x" the stray x is at 5. A name inside a spacing is looked up among the metrics, so
// "(==v1)" fails there although v1 is a view.
TEST_F(VisualFormatLanguage, MalformedFormatsAreRejectedWithTheirPosition) {
    struct Case {
        std::string format;
        std::uint32_t options;
        std::string reason;
    };
    const Case cases[] = {
        {"", 0, "expected a view at position 0"},
        {"|", 0, "expected a view at position 1"},
        {"V:", 0, "expected a view at position 2"},
        {"[v0", 0, "expected ']' at position 3"},
        {"[v0]-", 0, "a connection must lead to a view or to '|'"},
        {"[v0][*]", 0, "expected a view name at position 5"},
        {"[nope]", 0, "'nope' is not a key in the views dictionary"},
        {"|-gap-[v0]", 0, "'gap' is not a key in the metrics dictionary"},
        {"[v0]-(==v1)-[v1]", 0, "'v1' is not a key in the metrics dictionary"},
        {"[v0(>=10@1001)]", 0, "a priority must lie above 0 and at most at 1000"},
        {"[v0(1.2.3)]", 0, "malformed number"},
        {"[v0]-8[v1]", 0, "expected '-' after the spacing"},
        {"[v0]|x", 0, "unexpected character at position 5"},
        {"|[orphan]", 0, "'|' stands for the superview of orphan, which has none"},
        {"[v0][v1]", Options::alignAllLeading, "views cannot be aligned along the direction"},
        {"[v0]", Options::directionRightToLeft, "the right-to-left direction is not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        try {
            visual(c.format, views, {}, c.options);
            // Reached when the parser raises nothing. The failure is recorded without ending the
            // test, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const NSLayoutConstraint::Error& error) {
            EXPECT_EQ(error.kind(), NSLayoutConstraint::Error::Kind::invalidFormat);
            // A substring match leaves the rest of the message free to change. An exception of
            // another type is not caught here and fails the test.
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.reason));
        }
    }
}
