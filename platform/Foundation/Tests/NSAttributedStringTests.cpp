/*
 * Checks how an attributed string divides its text into runs, where neighbours with equal
 * attributes must form a single run. Most tests edit a short string and compare its runs, written
 * out as text by one helper, with the expected form. Others look at the ranges handed to callers,
 * at the process stopping on a bad range, and at equal dictionaries being one object. Ranges are a
 * location and a length, not a start and an end.
 */
#include "Foundation/NSAttributedString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Attributes = NSAttributedString::Attributes;

// Each run as its text in brackets followed by its attributes: "[ab]{k=1}[c]{}".
std::string runs(const NSAttributedString& string) {
    std::string text;
    string.enumerateAttributesInRange({0, string.length()}, [&](const Attributes& attributes, NSRange range, bool&) {
        text += "[" + string.string().substringWithRange(range).utf8() + "]{";
        bool first = true;
        for (const auto& [key, value] : attributes) {
            text += (first ? "" : ",") + key + "=";
            // A value that is neither text nor an integer is written as -1.
            text += value.stringValue() ? *value.stringValue() : std::to_string(value.intValue().value_or(-1));
            first = false;
        }
        text += "}";
    });
    return text;
}

}  // namespace

TEST(NSAttributedString, AttributeChangesSplitAndMergeRuns) {
    NSMutableAttributedString string(NSString("abcdef"), {{"k", 1}});
    // Covers "bc", in the middle of the only run, so that run falls into three.
    string.addAttribute("b", 2, {1, 2});
    EXPECT_EQ(runs(string), "[a]{k=1}[bc]{k=1,b=2}[def]{k=1}");
    // Covers "cd", across the edge of two runs. Both change k and gain c, but only "c" had b, so
    // they remain two runs.
    string.addAttributes({{"k", 3}, {"c", 4}}, {2, 2});
    EXPECT_EQ(runs(string), "[a]{k=1}[b]{k=1,b=2}[c]{k=3,b=2,c=4}[d]{k=3,c=4}[ef]{k=1}");
    // Setting replaces the whole dictionary instead of adding to it. "bcd" then equals its
    // neighbours on both sides, and everything merges back into one run.
    string.setAttributes({{"k", 1}}, {1, 3});
    EXPECT_EQ(runs(string), "[abcdef]{k=1}");
}

TEST(NSAttributedString, SettingAttributesOverAllRunsLeavesOneRun) {
    NSMutableAttributedString string(NSString("abcdef"));
    string.addAttribute("a", 1, {0, 2});
    string.addAttribute("b", 2, {4, 2});
    string.setAttributes({}, {0, 6});
    EXPECT_EQ(runs(string), "[abcdef]{}");
    // Equality with a string that never had attributes shows that no trace of the old runs is
    // left.
    EXPECT_EQ(string, NSAttributedString(NSString("abcdef")));
}

TEST(NSAttributedString, ReplacedTextInheritsAttributes) {
    struct Case {
        const char* label;
        NSRange range;
        const char* replacement;
        const char* expected;
    };
    // New text takes the attributes of the first character it replaces; a pure insertion takes
    // those of the character before it, or of the first character at the very start. Replacing
    // "cde" gives "XY" k=2, which joins it with the "f" that follows. Taking "bcd" out shows that
    // removal leaves the rest unchanged.
    const Case cases[] = {
        {"first replaced character", {2, 3}, "XY", "[a]{k=1}[b]{}[XYf]{k=2}"},
        {"character before an insertion", {2, 0}, "XY", "[a]{k=1}[bXY]{}[cdef]{k=2}"},
        {"insertion at the end", {6, 0}, "XY", "[a]{k=1}[b]{}[cdefXY]{k=2}"},
        {"insertion at the start takes the first character's", {0, 0}, "XY", "[XYa]{k=1}[b]{}[cdef]{k=2}"},
        {"removal", {1, 3}, "", "[a]{k=1}[ef]{k=2}"},
    };
    for (const auto& c : cases) {
        NSMutableAttributedString string(NSString("abcdef"));
        // The runs before each edit are "a" with k=1, "b" with nothing and "cdef" with k=2.
        string.addAttribute("k", 1, {0, 1});
        string.addAttribute("k", 2, {2, 4});
        string.replaceCharactersInRange(c.range, NSString(c.replacement));
        EXPECT_EQ(runs(string), c.expected) << c.label;
    }
}

TEST(NSAttributedString, RemovingAnAttributeMergesTheRunsItSeparated) {
    NSMutableAttributedString string(NSString("abcdef"), {{"k", 1}});
    string.addAttribute("b", 2, {1, 2});
    string.addAttribute("b", 3, {4, 1});
    // The name alone decides, so the values 2 and 3 both go, and five runs become one.
    string.removeAttribute("b", {0, 6});
    EXPECT_EQ(runs(string), "[abcdef]{k=1}");
}

TEST(NSAttributedString, ReplacingWithAnAttributedStringKeepsItsRunsAndMovesTheRest) {
    NSMutableAttributedString string(NSString("abcdef"));
    string.addAttribute("k", 1, {4, 2});
    NSMutableAttributedString insert(NSString("XYZ"), {{"k", 1}});
    insert.addAttribute("k", 2, {1, 1});
    // Two characters give way to three, so the run that began at 4 now begins at 5. The inserted
    // runs keep their own attributes and inherit none from "bc".
    string.replaceCharactersInRange({1, 2}, insert);
    EXPECT_EQ(runs(string), "[a]{}[X]{k=1}[Y]{k=2}[Z]{k=1}[d]{}[ef]{k=1}");
    NSRange effective;
    string.attributesAtIndex(6, &effective);
    // Index 6 is the last character, yet the effective range reports its whole run.
    EXPECT_EQ(effective, NSMakeRange(5, 2));
}

TEST(NSAttributedString, TextReplacingAnEmptyStringHasNoAttributes) {
    NSMutableAttributedString string;
    // With no character to inherit from, the new text has an empty dictionary.
    string.replaceCharactersInRange({0, 0}, NSString("new"));
    EXPECT_EQ(runs(string), "[new]{}");
}

TEST(NSAttributedString, AppendingKeepsBothSidesAttributes) {
    NSMutableAttributedString string(NSString("ab"), {{"k", 1}});
    // Equal attributes on both sides of the join give one run, while the plain "ef" below does not
    // inherit k=1.
    string.appendAttributedString(NSAttributedString(NSString("cd"), {{"k", 1}}));
    string.appendAttributedString(NSAttributedString(NSString("ef")));
    EXPECT_EQ(runs(string), "[abcd]{k=1}[ef]{}");
}

TEST(NSAttributedString, EnumerationClipsRunsToTheRangeAndStops) {
    NSMutableAttributedString string(NSString("abcdef"));
    string.addAttribute("k", 1, {2, 2});
    std::vector<NSRange> seen;
    // The range covers indexes 1 to 4, so the first and last runs are reported with one character
    // each.
    string.enumerateAttributesInRange({1, 4}, [&](const Attributes&, NSRange range, bool&) { seen.push_back(range); });
    EXPECT_EQ(seen, (std::vector<NSRange>{{1, 1}, {2, 2}, {4, 1}}));

    seen.clear();
    string.enumerateAttributesInRange({0, 6}, [&](const Attributes&, NSRange range, bool& stop) {
        seen.push_back(range);
        // The flag ends the walk after the current run, so the two later ones are not visited.
        stop = true;
    });
    EXPECT_EQ(seen, (std::vector<NSRange>{{0, 2}}));

    NSRange effective;
    EXPECT_EQ(string.attributesAtIndex(3, &effective).size(), 1u);
    // The effective range starts at 2, before the index that was asked for.
    EXPECT_EQ(effective, NSMakeRange(2, 2));
}

TEST(NSAttributedString, RangesOutsideTheTextStopTheProcess) {
    NSMutableAttributedString string(NSString("abc"));
    // Starts inside the text but ends at 4, one past its length of 3. A death test runs the call
    // in a child process, so this process goes on.
    EXPECT_DEATH(string.addAttribute("k", 1, {2, 2}), "out of bounds");
    // An index equal to the length is already outside.
    EXPECT_DEATH(string.attributesAtIndex(3), "out of bounds");
}

// A text coloured a token at a time has many runs but few distinct dictionaries: equal ones are kept once, and a
// change to the runs over a range leaves the runs outside it as they were.
TEST(NSAttributedString, RunsWithEqualAttributesShareOneDictionaryAndChangeApart) {
    NSMutableAttributedString string(NSString("ab cd ef"));
    const Attributes tag{{"colour", 1}, {"font", 2}};
    const Attributes space{{"colour", 3}};
    // The dictionary for "cd" names the same two attributes in the other order, and must still
    // count as equal to tag.
    string.setAttributeRuns({0, 8}, {{{0, 2}, tag}, {{2, 1}, space}, {{3, 2}, {{"font", 2}, {"colour", 1}}},
                                     {{5, 1}, space}, {{6, 2}, tag}});
    EXPECT_EQ(runs(string), "[ab]{colour=1,font=2}[ ]{colour=3}[cd]{colour=1,font=2}[ ]{colour=3}[ef]{colour=1,font=2}");
    // Addresses are compared, not contents: equal runs must refer to the same dictionary object.
    EXPECT_EQ(&string.attributesAtIndex(0), &string.attributesAtIndex(3));
    EXPECT_EQ(&string.attributesAtIndex(0), &string.attributesAtIndex(6));
    EXPECT_EQ(&string.attributesAtIndex(2), &string.attributesAtIndex(5));

    // Only "cd" may change, although its dictionary was shared with "ab" and "ef" until now.
    string.addAttribute("tooltip", 4, {3, 2});
    EXPECT_EQ(runs(string),
              "[ab]{colour=1,font=2}[ ]{colour=3}[cd]{colour=1,font=2,tooltip=4}[ ]{colour=3}[ef]{colour=1,font=2}");
    string.removeAttribute("font", {0, 8});
    EXPECT_EQ(runs(string), "[ab]{colour=1}[ ]{colour=3}[cd]{colour=1,tooltip=4}[ ]{colour=3}[ef]{colour=1}");
    // After a change over the whole text, the runs that are still equal share one dictionary
    // again.
    EXPECT_EQ(&string.attributesAtIndex(0), &string.attributesAtIndex(6));
}
