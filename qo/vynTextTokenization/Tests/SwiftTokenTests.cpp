/*
 * Tests the Swift token classes together with the base behaviour they inherit: copying,
 * comparison, debug information and conversion from raw values. Tokens are built straight from
 * ranges, with no text behind them, because none of these operations reads the text.
 */
#include "vynTextTokenization/SwiftToken.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

QORTextRange utf16(NSInteger lower, NSInteger upper) { return QORTextRange(QORTextMode::utf16, lower, upper); }

TEST(SwiftTokenTests, CopiesKeepClassAndIdentifierAndAreNewObjects) {
    auto colon = std::make_shared<SwiftSymbolToken>(utf16(1, 2), SwiftSymbolToken::ID::colon);
    // copy() returns a pointer to the base class, so the cast below is what proves that the
    // concrete class survived.
    auto copy = colon->copy();
    ASSERT_NE(copy.get(), colon.get());
    auto symbol = std::dynamic_pointer_cast<SwiftSymbolToken>(copy);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->id(), SwiftSymbolToken::ID::colon);
    EXPECT_EQ(symbol->range(), colon->range());

    SwiftToken name(utf16(0, 4), SwiftToken::ID::className);
    auto moved = std::dynamic_pointer_cast<SwiftToken>(name.copy(utf16(12, 19)));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->id(), SwiftToken::ID::className);
    EXPECT_EQ(moved->range(), utf16(12, 19));
    // Copying with a new range must leave the source token where it was.
    EXPECT_EQ(name.range(), utf16(0, 4));

    SwiftCommentToken year(utf16(3, 7), SwiftCommentToken::ID::copyrightYear);
    auto comment = std::dynamic_pointer_cast<SwiftCommentToken>(year.copy(utf16(5, 9)));
    ASSERT_TRUE(comment);
    EXPECT_EQ(comment->id(), SwiftCommentToken::ID::copyrightYear);
}

TEST(SwiftTokenTests, BaseEqualityComparesRangesAndOrderingLowerBoundsOnly) {
    SwiftToken keyword(utf16(2, 5), SwiftToken::ID::keyword);
    SwiftToken label(utf16(2, 5), SwiftToken::ID::argumentLabel);
    SwiftSymbolToken dot(utf16(2, 5), SwiftSymbolToken::ID::dot);
    // The static type selects the comparison. Through Token references only the ranges count, so a
    // keyword, a label and a dot at (2, 5) are all equal; between two SwiftToken objects the
    // identifier counts too.
    const Token& a = keyword;
    const Token& b = label;
    const Token& c = dot;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == c);
    EXPECT_FALSE(keyword == label);
    EXPECT_TRUE(keyword == SwiftToken(utf16(2, 5), SwiftToken::ID::keyword));
    // The mode is part of range equality: the same bounds in UTF-8 are a different range.
    EXPECT_FALSE(a == Token(QORTextRange(QORTextMode::utf8, 2, 5)));

    Token longer(utf16(2, 9));
    // (2, 5) and (2, 9) share the lower bound 2, so neither is less, though they are not equal
    // either. An ordered container using this operator would treat them as the same key.
    EXPECT_FALSE(a < longer);
    EXPECT_FALSE(longer < a);
    EXPECT_TRUE(Token(utf16(-1, 0)) < a);
}

TEST(SwiftTokenTests, DebugInfoHoldsRangeAndIdentifier) {
    // The summary prints both bounds, not a start and a length: (3, 10) shows as {3,10}.
    EXPECT_EQ(SwiftToken(utf16(3, 10), SwiftToken::ID::enumerationValue).debugInfo(),
              (DebugInfo{{"range", "utf16:{3,10}"}, {"id", "enumerationValue"}}));
    EXPECT_EQ(SwiftSymbolToken(utf16(0, 1), SwiftSymbolToken::ID::leftArrow).debugInfo().at("id"), DebugValue("<"));
    EXPECT_EQ(SwiftCommentToken(utf16(0, 1), SwiftCommentToken::ID::projectName).debugInfo().at("id"),
              DebugValue("projectName"));
    // A plain Token has no identifier, so "range" is its only entry.
    EXPECT_EQ(Token(utf16(0, 1)).debugInfo().size(), 1u);
}

TEST(SwiftTokenTests, IdentifiersFromRawValues) {
    // The limits follow the table sizes: 18 names accept 0 to 17, and the 7 comment names accept 0
    // to 6.
    EXPECT_EQ(SwiftTokenTraits::fromRawValue(17), SwiftToken::ID::propertyValue);
    EXPECT_EQ(SwiftTokenTraits::fromRawValue(18), std::nullopt);
    EXPECT_EQ(SwiftTokenTraits::fromRawValue(-1), std::nullopt);
    EXPECT_EQ(SwiftCommentTokenTraits::fromRawValue(6), SwiftCommentToken::ID::projectName);
    EXPECT_EQ(SwiftCommentTokenTraits::fromRawValue(7), std::nullopt);
    EXPECT_EQ(SwiftSymbolTokenTraits::fromRawValue("|"), SwiftSymbolToken::ID::verticalLine);
    EXPECT_EQ(SwiftSymbolTokenTraits::fromRawValue("!"), SwiftSymbolToken::ID::exclamationMark);
    EXPECT_EQ(SwiftSymbolTokenTraits::fromRawValue("->"), std::nullopt);
    EXPECT_EQ(SwiftSymbolTokenTraits::fromRawValue(""), std::nullopt);
    EXPECT_EQ(SwiftSymbolTokenTraits::rawValue(SwiftSymbolToken::ID::quotationMark), "\"");
}

}  // namespace
}  // namespace qo
