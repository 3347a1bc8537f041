/*
 * Checks formatString with tables of a format, its arguments and the expected text. Placeholders
 * take arguments in order or by a position counted from 1, and %% gives a percent sign. A
 * placeholder that cannot be filled stays in the text and adds one problem to the result.
 */
#include "Foundation/StringFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(StringFormat, FillsPlaceholdersInOrderAndByPosition)
{
    struct Case {
        std::string format;
        std::vector<FormatArgument> arguments;
        std::string text;
    };
    // The arguments are typed values, with integers for %d and %ld and strings for %@. The last
    // row shows that an argument left unused is no problem.
    const std::vector<Case> cases = {
        {"100%%", {}, "100%"},
        {"%d errors", {std::int64_t(3)}, "3 errors"},
        {"%ld of %ld", {std::int64_t(-2), std::int64_t(10)}, "-2 of 10"},
        {"Preferences: %@", {std::string("Privacy")}, "Preferences: Privacy"},
        {"%2$@ before %1$@", {std::string("a"), std::string("b")}, "b before a"},
        {"%1$ld%% of %2$@", {std::int64_t(5), std::string("x")}, "5% of x"},
        {"no placeholders", {std::string("unused")}, "no placeholders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        FormattedString result = formatString(c.format, Locale::current(), c.arguments);
        EXPECT_EQ(result.text, c.text);
        EXPECT_TRUE(result.problems.empty());
    }
}

TEST(StringFormat, MismatchesStayAsWrittenAndAreReportedWithoutReadingFurther)
{
    struct Case {
        std::string format;
        std::vector<FormatArgument> arguments;
        std::string text;
        std::size_t problems;
    };
    // Positions 3 and 0 both lie outside a list of one argument. In "%s and %f" both placeholders
    // stay as written, so two problems are counted, and a lone % at the end counts as one.
    const std::vector<Case> cases = {
        {"%@ and %@", {std::string("one")}, "one and %@", 1},
        {"%d", {std::string("three")}, "%d", 1},
        {"%@", {std::int64_t(3)}, "%@", 1},
        {"%3$@", {std::string("a")}, "%3$@", 1},
        {"%0$@", {std::string("a")}, "%0$@", 1},
        {"%s and %f", {std::string("a"), std::int64_t(1)}, "%s and %f", 2},
        {"ends in %", {}, "ends in %", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        FormattedString result = formatString(c.format, Locale::current(), c.arguments);
        EXPECT_EQ(result.text, c.text);
        EXPECT_EQ(result.problems.size(), c.problems);
    }
}

}  // namespace
