/*
 * Exercises editing helpers for attributed strings, then run queries, then the search for a font
 * size that fits a width. The wrapper and its builder both work on the shared string they were
 * given, so the tests edit through them and inspect the original pointer. The font-size tests
 * install a fake measurer as the shared one, which makes text widths plain arithmetic and records
 * every size tried. Ranges count UTF-16 units unless a test says otherwise.
 */
#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSStringDrawing.h"
#include "vynFoundationExtensions/ParagraphStyleExtensions.h"
#include "vynFoundationExtensions/QORMutableAttributedString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using qo::QORMutableAttributedString;

namespace {

// A key no other code sets, so finding it in a run proves that the call under test put it there.
const NSAttributedString::Key kMark = "mark";

// The text with every run that holds the mark in brackets: "Press [Enter] to go".
std::string marked(const NSAttributedString& string) {
    std::string text;
    string.enumerateAttributesInRange({0, string.length()}, [&](const auto& attributes, NSRange range, bool&) {
        // The run's range is in UTF-16 units, so the part is cut from the NSString before it is
        // converted to UTF-8.
        std::string part = string.string().substringWithRange(range).utf8();
        text += attributes.contains(kMark) ? "[" + part + "]" : part;
    });
    return text;
}

// Shared ownership lets a test keep its own pointer and see the edits made through the wrapper.
std::shared_ptr<NSMutableAttributedString> make(const char* text) {
    return std::make_shared<NSMutableAttributedString>(NSString(text));
}

}  // namespace

TEST(QORMutableAttributedString, SpansBetweenAsterisksLoseTheirDelimitersAndGainTheAttributes) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Press *Enter* to go", "Press [Enter] to go"},
        {"*a* and *b*", "[a] and [b]"},
        {"x**y", "xy"},
        {"a *single", "a *single"},
        {"*a* *b", "[a] *b"},
        {"", ""},
    };
    // Delimiters work in pairs. Two adjacent ones enclose nothing and both vanish, while one
    // without a partner stays in the text, even after a complete pair.
    for (const auto& c : cases) {
        auto string = make(c.text);
        qo::ext(string).addAttributesToSpansEnclosedBy("*", {{kMark, true}});
        EXPECT_EQ(marked(*string), c.expected) << c.text;
    }

    auto string = make("Press *Enter* to go");
    qo::ext(string).addAttributesToSpansEnclosedBy("*", {{kMark, true}});
    EXPECT_EQ(string->string(), NSString("Press Enter to go"));
    NSRange span;
    EXPECT_TRUE(string->attributesAtIndex(6, &span).contains(kMark));
    // "Press " takes units 0 to 5. Once the opening asterisk is gone, "Enter" starts at 6 and is 5
    // units long.
    EXPECT_EQ(span, NSMakeRange(6, 5));
}

TEST(QORMutableAttributedString, WholeTextOperations) {
    auto string = make("abc");
    auto main = qo::ext(string);
    // Without a range the setter covers the whole text, so the reset has something to clear.
    main.composable().setUnderlineStyle(1);
    main.resetAttributes();
    EXPECT_EQ(*string, NSAttributedString(NSString("abc")));

    // An empty string has no attributes to carry over, so the new text must come out plain.
    auto empty = make("");
    qo::ext(empty).setString("new");
    EXPECT_EQ(*empty, NSAttributedString(NSString("new")));

    main.composable().setUnderlineStyle(1, NSMakeRange(1, 2));
    main.setString("replaced");
    EXPECT_EQ(main.length(), 8);
    EXPECT_EQ(string->string(), NSString("replaced"));
    // Clears the first unit only; the range form must work on its own part of the text.
    main.resetAttributes(NSMakeRange(0, 1));
    EXPECT_TRUE(string->attributesAtIndex(0).empty());
}

TEST(QORMutableAttributedString, SettersAddOrReplaceTheirAttribute) {
    auto string = make("abcd");
    auto builder = qo::ext(string).composable();
    auto red = NSColor::redColor(), green = NSColor::greenColor();
    auto font = NSFont::systemFontOfSize(11);
    builder.setForegroundColor(red);
    builder.setBackgroundColor(green, NSMakeRange(0, 2));
    builder.setUnderlineColor(red, NSMakeRange(0, 2));
    builder.setUnderlineStyle(9, NSMakeRange(0, 2));
    builder.setFont(font, NSMakeRange(0, 2));
    builder.setParagraphStyle(qo::paragraphStyleWithLineSpacing(4), NSMakeRange(0, 2));

    const auto& first = string->attributesAtIndex(0);
    // Foreground, background, underline color, underline style, font and paragraph style: six
    // setters, none of which removed the work of another.
    EXPECT_EQ(first.size(), 6u);
    EXPECT_EQ(first.find(NSForegroundColorAttributeName)->as<std::shared_ptr<NSColor>>(), red);
    EXPECT_EQ(first.find(NSBackgroundColorAttributeName)->as<std::shared_ptr<NSColor>>(), green);
    EXPECT_EQ(first.find(NSUnderlineColorAttributeName)->as<std::shared_ptr<NSColor>>(), red);
    // The kind is checked as well as the value, so that the style is stored as an integer and not
    // as some other number type.
    EXPECT_EQ(first.find(NSUnderlineStyleAttributeName)->kind(), Any::Kind::integer);
    EXPECT_EQ(first.find(NSUnderlineStyleAttributeName)->intValue(), 9);
    EXPECT_EQ(first.find(NSFontAttributeName)->as<NSFont>(), font);
    auto style = first.find(NSParagraphStyleAttributeName)->as<std::shared_ptr<NSParagraphStyle>>();
    ASSERT_TRUE(style);
    EXPECT_EQ((*style)->lineSpacing(), 4);
    // Index 3 lies outside the range {0, 2}, so it has just the foreground color that was set on
    // the whole text.
    EXPECT_EQ(string->attributesAtIndex(3).size(), 1u);

    // Replacing drops the other attributes in its range, so at index 1 the font is all that
    // remains.
    builder.replaceAttributesWithFont(font, NSMakeRange(1, 1));
    EXPECT_EQ(string->attributesAtIndex(1), (NSAttributedString::Attributes{{NSFontAttributeName, font}}));
    // setAttribute also replaces, here over the whole text, which is why the font and colors are
    // gone at each index below.
    builder.setAttribute("k", 1);
    for (NSInteger i = 0; i < string->length(); ++i) {
        EXPECT_EQ(string->attributesAtIndex(i), (NSAttributedString::Attributes{{"k", 1}}));
    }
    // addAttribute keeps what is there, so k survives next to j.
    builder.addAttribute("j", 2, NSMakeRange(3, 1));
    EXPECT_EQ(string->attributesAtIndex(3), (NSAttributedString::Attributes{{"k", 1}, {"j", 2}}));
}

TEST(QORMutableAttributedString, AppendingAndSharedInstances) {
    auto string = make("");
    auto builder = qo::ext(string).composable();
    auto font = NSFont::systemFontOfSize(20);
    builder.append("plain ");
    builder.append("big", font);
    // A second wrapper and builder over the same string must continue where the first one stopped.
    qo::ext(string).composable().append("!");
    EXPECT_EQ(string->string(), NSString("plain big!"));
    EXPECT_TRUE(string->attributesAtIndex(0).empty());
    EXPECT_EQ(string->attributesAtIndex(6).find(NSFontAttributeName)->as<NSFont>(), font);
    // The text is 6 + 3 units long before the "!", which therefore sits at 9 and must not inherit
    // the font of "big".
    EXPECT_TRUE(string->attributesAtIndex(9).empty());
}

TEST(AttributedStringQueries, RunsAreCharacterRangesOnCharacterBoundaries) {
    // "a", "e" and a combining acute accent, "b": the accent's run splits the second character.
    NSMutableAttributedString string(NSString(u"ae\u0301b"));
    string.addAttribute("k", 1, {2, 1});
    auto runs = qo::attributeRuns(string);
    // The units are a, e, accent, b, and the attribute covers unit 2. That gives the runs 0-2, 2-3
    // and 3-4; the first ends and the second starts inside the accented character, so both are
    // left out.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].range.lowerBound.utf16, 3);
    EXPECT_EQ(runs[0].range.upperBound.utf16, 4);
    EXPECT_TRUE(runs[0].attributes.empty());

    NSMutableAttributedString plain(NSString("xyz"));
    plain.addAttribute("k", 1, {1, 1});
    runs = qo::attributeRuns(plain);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].range.lowerBound.utf16, 1);
    EXPECT_EQ(runs[1].attributes, (NSAttributedString::Attributes{{"k", 1}}));
}

TEST(AttributedStringQueries, AMutableCopyIsIndependent) {
    NSAttributedString original(NSString("abc"), {{"k", 1}});
    auto copy = qo::mutableAttributedString(original);
    EXPECT_EQ(*copy, original);
    // Clearing the copy would show up in the original if they shared storage.
    copy->setAttributes({}, {0, 3});
    EXPECT_EQ(original.attributesAtIndex(0).size(), 1u);
}

namespace {

// Each UTF-16 unit takes half its font's size; lines wrap at the width; every measured size is recorded.
class FakeTextMeasurer : public NSTextMeasurer {
public:
    CGRect boundingRect(const NSAttributedString& string, CGSize size, NSStringDrawingOptions options) const override {
        EXPECT_EQ(options, NSStringDrawingOptions::usesLineFragmentOrigin);
        // The height must be unlimited, or a real measurer could cut the text and hide extra
        // lines.
        EXPECT_EQ(size.height, std::numeric_limits<CGFloat>::max());
        // Relies on the caller having set a font on the text before measuring; without one this
        // would dereference nothing.
        auto font = *string.attributesAtIndex(0).find(NSFontAttributeName)->as<NSFont>();
        sizes.push_back(font.pointSize());
        CGFloat width = 0.5 * font.pointSize() * static_cast<CGFloat>(string.length());
        CGFloat lines = std::ceil(width / size.width);
        // The height is the line count times one line's height. The descender is subtracted
        // because it is negative for a font that reaches below the baseline.
        return CGRect(0, 0, std::min(width, size.width), lines * (font.ascender() - font.descender() + font.leading()));
    }
    // Mutable because boundingRect is const but still has to record its calls.
    mutable std::vector<CGFloat> sizes;
};

class FittingFontSize : public testing::Test {
protected:
    void SetUp() override { NSTextMeasurer::setShared(measurer); }
    // The shared measurer is global, so it is taken out again lest later tests measure with the
    // fake.
    void TearDown() override { NSTextMeasurer::setShared(nullptr); }

    CGFloat fit(CGFloat width, CGFloat minimum, CGFloat maximum) {
        // Ten units at half the font size each make the text 5 times as wide as the size: 60
        // points at size 12.
        NSAttributedString text(NSString("abcdefghij"));
        return qo::fittingFontSize(text, NSFont::systemFontOfSize(30), width, minimum, maximum);
    }

    std::shared_ptr<FakeTextMeasurer> measurer = std::make_shared<FakeTextMeasurer>();
};

}  // namespace

TEST_F(FittingFontSize, StepsDownByTwoTenthsUntilTheTextTakesOneLine) {
    // Ten units fit 50.5 points up to size 10.1.
    EXPECT_NEAR(fit(50.5, 8, 12), 10.0, 1e-9);
    // The sizes run from 12.0 down to 10.0 in steps of 0.2, which is eleven measurements. At 10.2
    // the text is 51 points wide and wraps; at 10.0 it is 50 and fits.
    ASSERT_EQ(measurer->sizes.size(), 11u);
    EXPECT_EQ(measurer->sizes.front(), 12);
    for (std::size_t i = 1; i < measurer->sizes.size(); ++i) {
        EXPECT_NEAR(measurer->sizes[i - 1] - measurer->sizes[i], 0.2, 1e-9);
    }
}

TEST_F(FittingFontSize, StopsAtTheLastSizeAboveTheMinimum) {
    // The text never fits 10 points. After 12, 11.8 and 11.6 the next step, 11.4, would pass the
    // minimum of 11.5, so 11.6 is returned although it still wraps.
    EXPECT_NEAR(fit(10, 11.5, 12), 11.6, 1e-9);
    EXPECT_EQ(measurer->sizes.size(), 3u);
}

TEST_F(FittingFontSize, EdgesThatNeedNoOrOneMeasurement) {
    // A width of zero gives the minimum straight away.
    EXPECT_EQ(fit(0, 8, 12), 8);
    // When the minimum is above the maximum, the maximum wins, also without measuring.
    EXPECT_EQ(fit(100, 14, 12), 12);
    EXPECT_TRUE(measurer->sizes.empty());
    // 60 points fit easily, so the first measurement settles it.
    EXPECT_EQ(fit(1000, 8, 12), 12);
    EXPECT_EQ(measurer->sizes.size(), 1u);
}
