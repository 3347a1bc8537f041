// The runs a list of text attributes gives in one pass, and those runs set in one go, against the same entries
// added one by one.

#include "vynTextUI/TextStringAttribute.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qo;

namespace {

using Attributes = NSAttributedString::Attributes;
using Runs = std::vector<NSAttributedString::AttributeRun>;

// Fourteen UTF-16 units, eleven characters: "ab\r\n" 0-3, "c😀d" 4-7, "\r\n" 8-9, "e\r\nf" 10-13.
const NSString text(u"ab\r\nc\U0001F600d\r\ne\r\nf");

const NSColor::Ptr red = NSColor::colorWithRed(1, 0, 0, 1);
const NSColor::Ptr blue = NSColor::colorWithRed(0, 0, 1, 1);
const NSColor::Ptr grey = NSColor::colorWithRed(0.5, 0.5, 0.5, 1);

// `to` is the end, not a length: from 2 to 6 covers four units, {2, 4}. The numbers count in
// `mode`, so the same pair can cover other units when it counts characters.
TextStringAttribute colour(NSInteger from, NSInteger to, const NSColor::Ptr& color, QORTextMode mode = QORTextMode::utf16)
{
    return TextStringAttribute::attribute(QORTextRange(mode, from, to), NSForegroundColorAttributeName, color);
}

// Base over all, each entry in turn, then the trailing attributes over all: how the source views always did it.
NSMutableAttributedString oneByOne(const std::vector<TextStringAttribute>& entries, const Attributes& base,
                                   const Attributes& trailing)
{
    NSMutableAttributedString string(text);
    const NSRange whole{0, string.length()};
    string.setAttributes(base, whole);
    for (const auto& entry : entries) entry.applyTo(string);
    string.addAttributes(trailing, whole);
    return string;
}

// The string starts with an "old" attribute that neither the base nor the entries contain. If
// setting the runs added to what was there instead of replacing it, "old" would remain and the
// comparison with the one-by-one string would fail.
NSMutableAttributedString inOneGo(const std::vector<TextStringAttribute>& entries, const Attributes& base,
                                  const Attributes& trailing)
{
    NSMutableAttributedString string(text, {{"old", Any(1)}});
    string.setAttributeRuns({0, string.length()}, attributeRuns(text, base, entries, trailing));
    return string;
}

TEST(AttributeRunsTest, OnePassGivesTheRunsOfAddingTheEntriesOneByOne)
{
    const Attributes base{{NSForegroundColorAttributeName, grey}, {NSFontAttributeName, NSFont::systemFontOfSize(12)}};
    const Attributes trailing{{NSToolTipAttributeName, NSString("all")}};
    struct Case {
        const char* name;
        std::vector<TextStringAttribute> entries;
    };
    // With red over 2 to 12 and then blue over 4 to 6, the runs are grey 0-2, red 2-4, blue 4-6,
    // red 6-12 and grey 12-14: red comes back after blue ends. Two reds that touch at 4 give one
    // run, 0-8.
    const std::vector<Case> cases{
        {"no entries", {}},
        {"apart", {colour(0, 2, red), colour(4, 8, blue)}},
        {"a later entry wins where they overlap", {colour(0, 8, red), colour(4, 12, blue)}},
        {"an earlier entry stays where a later one does not reach", {colour(2, 12, red), colour(4, 6, blue)}},
        {"the same colour again merges the runs", {colour(0, 4, red), colour(4, 8, red)}},
        {"the base colour again merges with the base", {colour(4, 8, grey)}},
        {"different keys add up",
         {colour(0, 10, red), TextStringAttribute::tooltip(QORTextRange(QORTextMode::utf16, 2, 6), "tip"),
          TextStringAttribute::underlineStyle(QORTextRange(QORTextMode::utf16, 4, 14), 17)}},
        {"a trailing key wins over an entry", {TextStringAttribute::tooltip(QORTextRange(QORTextMode::utf16, 0, 3), "tip")}},
        {"characters through the string's positions", {colour(3, 7, red, QORTextMode::characters)}},
        {"empty and out of range entries are left out", {colour(5, 5, red), colour(12, 20, blue), colour(0, 30, red, QORTextMode::characters)}},
        {"the whole text", {colour(0, 14, blue)}},
    };
    for (const Case& test : cases) {
        const auto expected = oneByOne(test.entries, base, trailing);
        EXPECT_TRUE(inOneGo(test.entries, base, trailing) == expected) << test.name;
    }
}

// A part's runs from the entries' ranges kept in 32 bits are those from the ranges themselves; a range that does
// not fit in 32 bits is kept as an empty one.
TEST(AttributeRunsTest, RangesKeptInThirtyTwoBitsGiveTheSameRuns)
{
    const std::vector<TextStringAttribute> entries = {colour(0, 9, red), colour(2, 6, blue), colour(5, 12, grey)};
    // The entries' ranges again, written by hand as location and length: the entry from 5 to 12 is
    // {5, 7}. Each must stay at the index of its entry.
    const std::vector<NSRange> ranges = {{0, 9}, {2, 4}, {5, 7}};
    std::vector<EntryRange> kept;
    for (NSRange range : ranges) kept.push_back(EntryRange::from(range));
    const Attributes base{{"base", Any(1)}}, trailing{{"trailing", Any(2)}};
    // The parts are the whole text, one that begins and ends inside entries, and its tail. For {3,
    // 5} the runs are blue {3, 2} and grey {5, 3}; for {9, 5} they are grey {9, 3} and the bare
    // base {12, 2}, as the first entry ends just at 9.
    for (NSRange part : {NSRange{0, 14}, NSRange{3, 5}, NSRange{9, 5}}) {
        const Runs fromRanges = attributeRuns(part, base, entries, ranges, trailing);
        const Runs fromKept = attributeRuns(part, base, entries, kept, trailing, {0, 1, 2});
        // The sizes must agree before the loop indexes both lists by the same number, so a
        // difference stops the test here.
        ASSERT_EQ(fromKept.size(), fromRanges.size()) << part.location;
        for (std::size_t run = 0; run < fromRanges.size(); ++run) {
            EXPECT_EQ(fromKept[run].range, fromRanges[run].range) << part.location << " " << run;
            EXPECT_EQ(fromKept[run].attributes, fromRanges[run].attributes) << part.location << " " << run;
        }
    }
    // The limit applies to a range's end, not only to its location: {past - 1, 2} ends one beyond
    // the largest 32-bit number and becomes empty, while {past - 1, 1} ends exactly on it and is
    // kept below.
    const NSInteger past = NSInteger(UINT32_MAX);
    for (NSRange outside : {NSRange{past, 1}, NSRange{past - 1, 2}, NSRange{-1, 3}})
        EXPECT_EQ(EntryRange::from(outside).nsRange(), (NSRange{0, 0})) << outside.location;
    EXPECT_EQ(EntryRange::from({past - 1, 1}).nsRange(), (NSRange{past - 1, 1}));
}

TEST(AttributeRunsTest, RunsSetOverPartOfTheTextMergeWithTheirNeighbours)
{
    NSMutableAttributedString string(text, {{"k", Any(1)}});
    // The first run repeats the value already before it, so it joins units 0-3 into {0, 6}. The
    // second differs from both sides and stays {6, 2}, which leaves the untouched rest as {8, 6}.
    string.setAttributeRuns({4, 4}, {{{4, 2}, {{"k", Any(1)}}}, {{6, 2}, {{"k", Any(2)}}}});
    NSRange run;
    EXPECT_EQ(string.attributesAtIndex(0, &run), (Attributes{{"k", Any(1)}}));
    EXPECT_EQ(run, (NSRange{0, 6}));
    EXPECT_EQ(string.attributesAtIndex(6, &run), (Attributes{{"k", Any(2)}}));
    EXPECT_EQ(run, (NSRange{6, 2}));
    string.attributesAtIndex(8, &run);
    EXPECT_EQ(run, (NSRange{8, 6}));
}

}  // namespace
