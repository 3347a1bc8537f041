/*
 * Tests code fragments that pair a text with tokens over ranges of it, and the lexer that cuts the
 * templates they are built from. The tests cover building, joining, replacing, comparing, escaping
 * and splitting into lines, and check after these steps that the ranges still fit the text.
 * spans() turns tokens into plain values that can be compared and printed, and
 * tokensAreWellFormed() checks a fragment's tokens as a whole. Fragments act as values throughout:
 * an operation gives a new one and leaves its operands as they were.
 */
#include "OndrixKit/Parsing/Encoding/SourceCode.h"
#include "OndrixKit/Parsing/Encoding/SourceCodeLexer.h"

#include "Support/TokenInvariant.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace ondrix {
namespace {

using qo::SwiftCommentTokenID;
using qo::SwiftSymbolTokenID;
using qo::SwiftTokenID;
using testing::tokensAreWellFormed;

// One expected token: where it lies and what it is ("keyword", ":" for a symbol, "#author" for a comment).
struct Span {
    // The upper bound is exclusive, so {1, 1} is an empty token. Offsets are counted in the unit
    // of the token's own range and are not converted.
    NSInteger lower, upper;
    std::string kind;
    // Compares member by member, which lets whole lists of spans be compared in one assertion.
    friend bool operator==(const Span&, const Span&) = default;
};

// Lets a failed comparison print spans readably, for instance keyword@0..3 for {0, 3, "keyword"}.
std::ostream& operator<<(std::ostream& out, const Span& span) {
    return out << span.kind << "@" << span.lower << ".." << span.upper;
}

// Keeps the order of the tokens, so a comparison also notices tokens that are right but in the
// wrong sequence.
std::vector<Span> spans(const SourceCode& code) {
    std::vector<Span> result;
    for (const auto& token : code.tokens()) {
        // Stays for a token that is none of the three Swift classes tested below, such as a bare
        // qo::Token.
        std::string kind = "plain";
        if (auto word = std::dynamic_pointer_cast<const qo::SwiftToken>(token))
            kind = qo::SwiftTokenTraits::name(word->id());
        else if (auto symbol = std::dynamic_pointer_cast<const qo::SwiftSymbolToken>(token))
            kind = qo::SwiftSymbolTokenTraits::rawValue(symbol->id());
        else if (auto comment = std::dynamic_pointer_cast<const qo::SwiftCommentToken>(token))
            kind = "#" + std::string(qo::SwiftCommentTokenTraits::name(comment->id()));
        result.push_back({token->range().lowerBound, token->range().upperBound, kind});
    }
    return result;
}

struct FragmentCase {
    std::string name;
    SourceCode code;
    std::string text;
    std::vector<Span> tokens;
};

// Each [*] of a template takes the next argument. With too few arguments the place stays empty, so
// "[*]([*], *)" with just f gives "f(, *)"; arguments left over are dropped.
TEST(SourceCodeTests, BuildersAndTemplatesGiveTheirTextAndTokens) {
    const auto v = [](std::string name) { return SourceCode::variableName(std::move(name)); };
    // Some of the expected tokens are less than obvious. An empty string literal has an empty
    // stringValue token at 1..1 between its quotes. The minus sign belongs to the number, which
    // makes -3 one token at 0..2. "==" is two "=" tokens. Spaces have no token, so the ranges
    // leave gaps for them.
    const std::vector<FragmentCase> cases = {
        {"empty string literal", SourceCode::stringValue(""), "\"\"", {{0, 1, "\""}, {1, 1, "stringValue"}, {1, 2, "\""}}},
        {"method parameter", SourceCode::methodParameter("width", SourceCode::numericValue("12")), "width: 12",
         {{0, 5, "argumentLabel"}, {5, 6, ":"}, {7, 9, "numericValue"}}},
        {"negative number", SourceCode::numericValue(std::int64_t(-3)), "-3", {{0, 2, "numericValue"}}},
        {"boolean", SourceCode::booleanValue(false), "false", {{0, 5, "booleanValue"}}},
        {"nil", SourceCode::nil(), "nil", {{0, 3, "keyword"}}},
        {"enumeration case", SourceCode::enumerationValue("center"), ".center", {{0, 1, "."}, {1, 7, "enumerationValue"}}},
        {"parentheses", SourceCode::parentheses(), "()", {{0, 1, "("}, {1, 2, ")"}}},
        {"if block opening", SourceCode::expand("if [*] {", {v("flag")}), "if flag {",
         {{0, 2, "keyword"}, {3, 7, "variableName"}, {8, 9, "{"}}},
        {"assignment", SourceCode::expand("[*] = [*]", {v("a"), v("b")}), "a = b",
         {{0, 1, "variableName"}, {2, 3, "="}, {4, 5, "variableName"}}},
        {"missing argument left empty", SourceCode::expand("[*]([*], *)", {v("f")}), "f(, *)",
         {{0, 1, "variableName"}, {1, 2, "("}, {2, 3, ","}, {4, 5, "keyword"}, {5, 6, ")"}}},
        {"surplus argument dropped", SourceCode::expand("[*]", {v("a"), v("b")}), "a", {{0, 1, "variableName"}}},
        {"fixed template ignores arguments", SourceCode::expand("()", {v("a")}), "()", {{0, 1, "("}, {1, 2, ")"}}},
        {"two-character operator", SourceCode::expand("[*].[*] == [*]", {v("a"), v("b"), v("c")}), "a.b == c",
         {{0, 1, "variableName"}, {1, 2, "."}, {2, 3, "variableName"}, {4, 5, "="}, {5, 6, "="}, {7, 8, "variableName"}}},
        {"keywords of a declaration", SourceCode::expand("private func [*]() {", {SourceCode::methodName("setup")}),
         "private func setup() {",
         {{0, 7, "keyword"}, {8, 12, "keywordFunc"}, {13, 18, "methodName"}, {18, 19, "("}, {19, 20, ")"}, {21, 22, "{"}}},
        {"plain argument", SourceCode::expand("[*]!", {SourceCode::whitespace("  ")}), "  !", {{2, 3, "!"}}},
        {"empty template", SourceCode::expand(""), "", {}},
        {"size", SourceCode::CGSize("10", "20.5"), "CGSize(width: 10, height: 20.5)",
         {{0, 6, "systemClassName"}, {6, 7, "("}, {7, 12, "argumentLabel"}, {12, 13, ":"}, {14, 16, "numericValue"},
          {16, 17, ","}, {18, 24, "argumentLabel"}, {24, 25, ":"}, {26, 30, "numericValue"}, {30, 31, ")"}}},
        {"range", SourceCode::NSRange("0", "4"), "NSMakeRange(0, 4)",
         {{0, 11, "systemClassName"}, {11, 12, "("}, {12, 13, "numericValue"}, {13, 14, ","}, {15, 16, "numericValue"},
          {16, 17, ")"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.code.string(), c.text);
        EXPECT_EQ(spans(c.code), c.tokens);
        EXPECT_TRUE(tokensAreWellFormed(c.code));
    }
    // The remaining geometry helpers are checked by their text; the tokens of such calls are
    // spelled out for CGSize in the table.
    EXPECT_EQ(SourceCode::CGPoint("1", "2").string(), "CGPoint(x: 1, y: 2)");
    EXPECT_EQ(SourceCode::CGRect("0", "0", "320", "44").string(), "CGRect(x: 0, y: 0, width: 320, height: 44)");
    EXPECT_TRUE(tokensAreWellFormed(SourceCode::CGRect("0", "0", "320", "44")));
}

// Token offsets count UTF-16 units, so the shift of the right-hand side is neither the byte count
// nor the number of visible characters of the left text.
TEST(SourceCodeTests, JoinsShiftRightHandTokensByTheUtf16LengthOfTheLeftText) {
    const auto right = SourceCode::keyword("let");
    const struct {
        std::string left;
        // The emoji takes four bytes but two units, "é" as one code point takes two bytes but one
        // unit, and "e" with a combining accent is two units although it shows as one character.
        NSInteger shift;
    } cases[] = {{"", 0}, {"ab", 2}, {"\xF0\x9F\x98\x80", 2}, {"\xC3\xA9", 1}, {"e\xCC\x81", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        // Whitespace fragments carry no token whatever their text is, so the one token in the
        // result is that of the right-hand side.
        const auto joined = SourceCode::whitespace(c.left) + right;
        EXPECT_EQ(spans(joined), (std::vector<Span>{{c.shift, c.shift + 3, "keyword"}}));
        EXPECT_TRUE(tokensAreWellFormed(joined));
    }
    // The same unit applies when a token is first made, not just when it is moved.
    EXPECT_EQ(spans(SourceCode::className("\xF0\x9F\x98\x80")), (std::vector<Span>{{0, 2, "className"}}));

    // The left tokens stay, the right ones move; neither side changes.
    const auto left = SourceCode::keyword("var");
    // "let" moves from 0..3 to 3..6, behind "var". The original fragment must still say 0, so the
    // move has to work on a copy of the token.
    const auto sum = left + right;
    EXPECT_EQ(sum.tokens()[0]->range(), left.tokens()[0]->range());
    EXPECT_EQ(sum.tokens()[1]->range().lowerBound, 3);
    EXPECT_EQ(right.tokens()[0]->range().lowerBound, 0);

    // Starts as a copy of left, so that appending in place would show up in left if the two shared
    // their content.
    auto accumulated = left;
    accumulated += right;
    EXPECT_EQ(accumulated.string(), "varlet");
    EXPECT_EQ(left.string(), "var");

    // Several at once, each moved by all before it, as the joins one by one move them.
    const auto blank = SourceCode::whitespace("\xC3\xA9 ");
    const SourceCode nothing;
    // The parts are passed by address, which is why they are named variables. The blank is two
    // units long, so the two tokens of sum move to 2..5 and 5..8; the empty fragment shifts
    // nothing, and the last token lands at 8..11.
    const auto all = SourceCode::concatenated({&blank, &sum, &nothing, &right});
    EXPECT_EQ(all, blank + sum + right);
    EXPECT_EQ(spans(all), (std::vector<Span>{{2, 5, "keyword"}, {5, 8, "keyword"}, {8, 11, "keyword"}}));
}

// Moving a token means making a new one, and that must not turn it into another class or lose its
// identifier. A bare token and a symbol token show both.
TEST(SourceCodeTests, TokensGivenAsObjectsKeepTheirClassIdentifierAndMovedRange) {
    using qo::QORTextMode;
    using qo::QORTextRange;
    const SourceCode given("ab.", {std::make_shared<qo::Token>(QORTextRange(QORTextMode::utf16, 0, 2)),
                                   std::make_shared<qo::SwiftSymbolToken>(QORTextRange(QORTextMode::utf16, 2, 3),
                                                                          qo::SwiftSymbolTokenID::dot)});
    const auto code = SourceCode::whitespace("  ") + given + SourceCode::comma();
    ASSERT_EQ(code.tokens().size(), 3u);
    // typeid asks for the exact class. A dynamic_cast to qo::Token would also accept a token that
    // had become one of the derived classes.
    EXPECT_EQ(typeid(*code.tokens()[0]), typeid(qo::Token));
    EXPECT_EQ(code.tokens()[0]->range(), QORTextRange(QORTextMode::utf16, 2, 4));
    const auto* dot = dynamic_cast<const qo::SwiftSymbolToken*>(code.tokens()[1].get());
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->id(), qo::SwiftSymbolTokenID::dot);
    // The dot lies at 2..3 in its own fragment and moves by the two spaces put in front of it.
    EXPECT_EQ(dot->range(), QORTextRange(QORTextMode::utf16, 4, 5));
    EXPECT_EQ(given.tokens()[0]->range(), QORTextRange(QORTextMode::utf16, 0, 2)) << "the joined fragment is unchanged";
}

// The ranges here count UTF-8 bytes, so "é" has to shift them by 2 and not by the 1 it counts in
// UTF-16. The second fragment then follows four bytes, those of "é" and "ab".
TEST(SourceCodeTests, TokensCountedInAnotherUnitMoveByTheLeftTextInThatUnit) {
    using qo::QORTextMode;
    using qo::QORTextRange;
    const SourceCode bytes("ab", {std::make_shared<qo::SwiftToken>(QORTextRange(QORTextMode::utf8, 0, 2),
                                                                   qo::SwiftTokenID::keyword)});
    const auto code = SourceCode::whitespace("\xC3\xA9") + bytes + bytes;
    ASSERT_EQ(code.tokens().size(), 2u);
    EXPECT_EQ(code.tokens()[0]->range(), QORTextRange(QORTextMode::utf8, 2, 4));
    EXPECT_EQ(code.tokens()[1]->range(), QORTextRange(QORTextMode::utf8, 4, 6));
}

// Fragments of one token and of many are held differently; copies, moves and assignments between them
// must leave each fragment its own tokens.
TEST(SourceCodeTests, CopiesMovesAndAssignmentsKeepEachFragmentsTokens) {
    // Factories and not values, because a case copies from, moves from and overwrites several
    // fragments and needs a new one for each.
    const auto one = [] { return SourceCode::keyword("let"); };
    const auto many = [] { return SourceCode::expand("[*] = [*]", {SourceCode::variableName("a"), SourceCode::variableName("b")}); };
    const std::vector<Span> oneSpans = {{0, 3, "keyword"}};
    const std::vector<Span> manySpans = {{0, 1, "variableName"}, {2, 3, "="}, {4, 5, "variableName"}};
    // Pairs fragments of different token counts in both directions, so that an assignment has to
    // replace what the target held before, whichever form that had.
    const struct {
        std::string name;
        std::function<SourceCode()> source, target;
        std::vector<Span> spans;
    } cases[] = {
        {"one onto many", one, many, oneSpans},
        {"many onto one", many, one, manySpans},
        {"many onto many", many, many, manySpans},
        {"one onto empty", one, [] { return SourceCode(); }, oneSpans},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = c.source();
        auto copied = c.target();
        // The target already has tokens of its own; none of them may remain after the assignment.
        copied = source;
        EXPECT_EQ(spans(copied), c.spans);
        auto moving = c.source();
        auto moved = c.target();
        moved = std::move(moving);
        EXPECT_EQ(spans(moved), c.spans);
        moving = c.target();  // a moved-from fragment takes a new value
        EXPECT_EQ(spans(moving), spans(c.target()));
        // Takes the tokens over once more, now by construction, from a fragment that got them by a
        // move itself.
        SourceCode constructed(std::move(moved));
        EXPECT_EQ(spans(constructed), c.spans);
        // Both operands are the same object, so the appended tokens are read from the list that is
        // growing. The result must hold the tokens exactly twice.
        copied += copied;
        EXPECT_EQ(copied.string(), source.string() + source.string());
        EXPECT_EQ(spans(copied).size(), 2 * c.spans.size());
        EXPECT_EQ(spans(source), c.spans) << "the copied fragment is unchanged";
    }
}

// No separator stands before the first or after the last element, so an empty list gives an empty
// fragment and a single element comes back alone.
TEST(SourceCodeTests, JoinedPlacesSeparatorsBetweenElementsOnly) {
    const auto separator = SourceCode::comma() + SourceCode::space();
    EXPECT_EQ(joined({}, separator), SourceCode::empty());
    EXPECT_EQ(joined({SourceCode::keyword("a")}, separator).string(), "a");
    const auto list = joined({SourceCode::keyword("a"), SourceCode::keyword("b"), SourceCode::keyword("c")}, separator);
    EXPECT_EQ(list.string(), "a, b, c");
    // The separator consists of a comma and a space, of which just the comma has a token. That
    // explains the gaps at 2..3 and 5..6.
    EXPECT_EQ(spans(list), (std::vector<Span>{{0, 1, "keyword"}, {1, 2, ","}, {3, 4, "keyword"}, {4, 5, ","}, {6, 7, "keyword"}}));
    // Without a separator argument the elements follow each other directly.
    EXPECT_EQ(joined({SourceCode::keyword("a"), SourceCode::keyword("b")}).string(), "ab");
}

TEST(SourceCodeTests, EqualityComparesTextsAndTokenRangesOrderComparesTexts) {
    // A class name and a method name over the same text are equal: their ranges agree, and the
    // kind of a token is not compared. In the next line the whitespace has no token at all, so
    // equal text is not enough.
    EXPECT_EQ(SourceCode::className("x"), SourceCode::methodName("x"));
    EXPECT_NE(SourceCode::className("x"), SourceCode::whitespace("x"));
    // The two spellings of "é", as one code point and as a letter with a combining accent, count
    // as the same text. The order has to agree, so further down neither of them is less than the
    // other.
    EXPECT_EQ(SourceCode::whitespace("caf\xC3\xA9"), SourceCode::whitespace("cafe\xCC\x81"));
    EXPECT_TRUE(SourceCode::whitespace("a") < SourceCode::keyword("b"));
    EXPECT_FALSE(SourceCode::whitespace("b") < SourceCode::keyword("a"));
    EXPECT_FALSE(SourceCode::whitespace("caf\xC3\xA9") < SourceCode::whitespace("cafe\xCC\x81"));
    EXPECT_FALSE(SourceCode::whitespace("cafe\xCC\x81") < SourceCode::whitespace("caf\xC3\xA9"));
    // Capitals sort before small letters, so the order is not the alphabetical one of a
    // dictionary.
    EXPECT_TRUE(SourceCode::whitespace("B") < SourceCode::whitespace("a"));
}

TEST(SourceCodeTests, StringLiteralsEscapeDocumentText) {
    const struct {
        // A std::string and not a C string, since one case holds a null character and is built
        // with an explicit length of 5; otherwise its text would end at "nul".
        std::string text, literal;
    } cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\dir", "\"C:\\\\dir\""},
        {"a\nb\rc\td", "\"a\\nb\\rc\\td\""},
        {std::string("nul\0!", 5), "\"nul\\0!\""},
        {"\x1B[0m\x7F", "\"\\u{1B}[0m\\u{7F}\""},
        {"\xC2\x85next", "\"\\u{85}next\""},
        {"\\(evil)", "\"\\\\(evil)\""},
        {"\xC3\xA9\xF0\x9F\x98\x80", "\"\xC3\xA9\xF0\x9F\x98\x80\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literal);
        const auto code = SourceCode::stringValue(c.text);
        EXPECT_EQ(code.string(), c.literal);
        // The second token is the content between the quotes, in its escaped form, so the expected
        // literal is compared without its first and last character.
        EXPECT_EQ(code.substrings().at(1), c.literal.substr(1, c.literal.size() - 2));
        EXPECT_TRUE(tokensAreWellFormed(code));
    }
}

// "ab = ab" becomes "xyz = ab". The token of the replaced name grows to 0..3, those after it move
// by one, and the second "ab" stays because just the first occurrence is replaced.
TEST(SourceCodeTests, ReplacingTheFirstOccurrenceAdjustsTokens) {
    const auto code = SourceCode::expand("[*] = [*]", {SourceCode::variableName("ab"), SourceCode::variableName("ab")});
    const auto replaced = code.replacingFirstOccurrence("ab", "xyz");
    EXPECT_EQ(replaced.string(), "xyz = ab");
    EXPECT_EQ(spans(replaced), (std::vector<Span>{{0, 3, "variableName"}, {4, 5, "="}, {6, 8, "variableName"}}));
    EXPECT_EQ(code.string(), "ab = ab");

    // Erasing "(x)" takes away text that several tokens cover. They are kept as empty ranges and
    // not removed: the variable at index 2 ends at 0..0, which still passes the invariant.
    const auto inside = SourceCode::expand("[*]([*])", {SourceCode::methodName("f"), SourceCode::variableName("x")});
    const auto erased = inside.replacingFirstOccurrence("(x)", "");
    EXPECT_EQ(erased.string(), "f");
    EXPECT_EQ(spans(erased)[2], (Span{0, 0, "variableName"}));
    EXPECT_TRUE(tokensAreWellFormed(erased));

    // A text that does not occur leaves both the string and the tokens as they are.
    const auto missing = code.replacingFirstOccurrence("zz", "y");
    EXPECT_EQ(spans(missing), spans(code));
    EXPECT_EQ(missing.string(), code.string());
}

TEST(SourceCodeTests, ReplacingAPlaceKeepsTheTokensBeforeItMovesThoseAfterAndDropsThoseInIt) {
    // "é" counts one UTF-16 unit and two bytes, so that the place is cut by its UTF-16 offsets.
    const auto code = SourceCode::expand("[*].[*] = [*]", {SourceCode::variableName("\xC3\xA9t\xC3\xA9"),
                                                           SourceCode::propertyName("v"), SourceCode::keyword("self")});
    // True for a fragment of Swift words and symbols; the end of this test shows the answer for a
    // bare qo::Token, which is false.
    EXPECT_TRUE(code.hasPlainTokens());
    ASSERT_EQ(code.placesOf(SwiftTokenID::keyword).size(), 1u);
    // The text is "été.v = self". In UTF-16 units the dot is at 3 and the keyword at 8, whereas
    // byte offsets would be larger by two.
    EXPECT_EQ(code.placesOf(SwiftTokenID::keyword)[0].lower, 8u);
    ASSERT_EQ(code.placesOf(SwiftSymbolTokenID::dot).size(), 1u);
    EXPECT_EQ(code.placesOf(SwiftSymbolTokenID::dot)[0].lower, 3u);

    // Units 0 to 4 are the name and the dot. Two units take the place of four, so what follows
    // moves back by two: the property from 4 to 2, the equals sign from 6 to 4, the keyword from 8
    // to 6.
    const auto replaced = code.replacingPlace({0, 4}, SourceCode::variableName("xy"));
    EXPECT_EQ(replaced.string(), "xyv = self");
    EXPECT_EQ(spans(replaced), (std::vector<Span>{{0, 2, "variableName"}, {2, 3, "propertyName"}, {4, 5, "="},
                                                  {6, 10, "keyword"}}));
    EXPECT_TRUE(tokensAreWellFormed(replaced));

    // A place that cuts into a token takes the whole token away; nothing put in leaves a gap of nothing.
    const auto cut = code.replacingPlace({1, 3}, SourceCode());
    EXPECT_EQ(cut.string(), "\xC3\xA9.v = self");
    EXPECT_EQ(spans(cut), (std::vector<Span>{{1, 2, "."}, {2, 3, "propertyName"}, {4, 5, "="}, {6, 10, "keyword"}}));

    const SourceCode foreign("ab", {std::make_shared<qo::Token>(qo::QORTextRange(qo::QORTextMode::utf16, 0, 2))});
    EXPECT_FALSE(foreign.hasPlainTokens());
}

// The space after the colon belongs to no token, so it is absent here, and joining the pieces
// would not give back the full text.
TEST(SourceCodeTests, SubstringsAreTheTokenTexts) {
    const auto code = SourceCode::methodParameter("title", SourceCode::stringValue("\xF0\x9F\x98\x80!"));
    EXPECT_EQ(code.substrings(), (std::vector<std::string>{"title", ":", "\"", "\xF0\x9F\x98\x80!", "\""}));
}

// Where several tokens could match at a place, the raw value order decides. In "[[*]]" the
// placeholder [*] is found as one token between the two brackets and is not cut into a bracket and
// an asterisk.
TEST(SourceCodeLexerTests, CutsTemplatesInRawValueOrder) {
    using L = SourceCodeLexer::Token;
    const struct {
        std::string expression;
        std::vector<L> tokens;
    } cases[] = {
        {"[[*]]", {L::leftSquareBracket, L::placeholder, L::rightSquareBracket}},
        {"[*]([*], *)", {L::placeholder, L::leftParenthesis, L::placeholder, L::comma, L::space, L::asterisk, L::rightParenthesis}},
        {"lazy var [*] = [*]", {L::lazy, L::space, L::var, L::space, L::placeholder, L::space, L::equals, L::space, L::placeholder}},
        {"self.set", {L::self_, L::dot, L::set}},
        {"init if", {L::initialize, L::space, L::if_}},
        {"as?&<!+\"", {L::as, L::questionMark, L::operratorAnd, L::leftArrow, L::exclamation, L::plus, L::quotationMark}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(SourceCodeLexer(c.expression).tokenize(), c.tokens);
    }
    // The raw values run from 0 to 36 without a gap at the end: 36 is the exclamation mark, and 37
    // gives no token. A token added to the list changes these numbers.
    EXPECT_EQ(SourceCodeLexer::allCases().size(), 37u);
    EXPECT_EQ(SourceCodeLexer::tokenFromRawValue(36), L::exclamation);
    EXPECT_EQ(SourceCodeLexer::tokenFromRawValue(37), std::nullopt);
    EXPECT_EQ(SourceCodeLexer::text(L::selector), "#selector");
}

// Text the lexer does not know has to be stepped over, or it would stay at the same place for
// good.
TEST(SourceCodeLexerTests, SkipsCharactersOutsideTheLanguageInsteadOfLooping) {
    using L = SourceCodeLexer::Token;
    EXPECT_EQ(SourceCodeLexer("x=\xC3\xA9y").tokenize(), (std::vector<L>{L::equals}));
    // "->" is not part of the template language and disappears, while the spaces on both sides of
    // it remain. Hence the two blanks between a and b.
    EXPECT_EQ(SourceCode::expand("[*] -> [*]", {SourceCode::keyword("a"), SourceCode::keyword("b")}).string(), "a  b");
}

// The template is split at its line breaks and the arguments are handed on from line to line: the
// first line takes c, the second a and b, and the third has no placeholder. The surplus z is
// dropped, as it is for a single template.
TEST(SourceCodeTests, LinesGiveEachLineItsOwnArguments) {
    const auto lines = SourceCode::lines("if [*] {\n[*] = [*]\n}", {SourceCode::keyword("c"), SourceCode::variableName("a"),
                                                                  SourceCode::variableName("b"), SourceCode::keyword("z")});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].string(), "if c {");
    EXPECT_EQ(lines[1].string(), "a = b");
    EXPECT_EQ(lines[2].string(), "}");
}

}  // namespace
}  // namespace ondrix
