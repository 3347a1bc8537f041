/*
 * Checks the colour themes from token to text attribute: a token maps to a syntax element, the
 * element to a light and dark colour and perhaps a font, and both end up in an attribute
 * dictionary. Expected colours are written as strings, which the describe() helpers produce from
 * the real colour objects. The tables are checked against the number of syntax elements, so a new
 * element makes them fail until it gets a row. Font tests install a fake set of fonts first, so
 * their results don't depend on the machine. The last test covers the identifiers through which a
 * theme is chosen.
 */
#include "AppKit/NSAttributedStringKeys.h"
#include "TestSupport/FakeFontProvider.h"
#include "vynFoundationExtensions/PlatformColor.h"
#include "vynTextTheming/ColorThemeID.h"
#include "vynTextTheming/SolarizedColorTheme.h"
#include "vynTextTheming/SystemColorTheme.h"
#include "vynTextTokenization/SwiftToken.h"
#include "vynTextTokenization/XMLToken.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

using qo::ColorTheme;
using qo::ColorThemeID;
using qo::DynamicColor;
using qo::SolarizedColorTheme;
using qo::SystemColorTheme;
using E = ColorTheme::SyntaxElement;
using V = ColorTheme::ViewColor;

namespace {

// "#RRGGBB" for an opaque sRGB colour, or the name of one of the platform's shared named colours.
std::string describe(const std::shared_ptr<NSColor>& color) {
    // These compare pointers, not components: a black made separately from components comes out as
    // "#000000". That lets the tests tell a shared platform colour from an equal one.
    if (color == NSColor::blackColor()) return "black";
    if (color == NSColor::grayColor()) return "gray";
    if (color == NSColor::darkGrayColor()) return "darkGray";
    if (color == NSColor::whiteColor()) return "white";
    CGFloat red = 0, green = 0, blue = 0, alpha = 0;
    color->getRed(red, green, blue, alpha);
    char text[16];
    // Rounding before the cast matters, since a component such as 146 / 255 may come back slightly
    // below 146 when multiplied by 255, and truncation would print 91 instead of 92. A colour that
    // is not fully opaque gets a trailing "?", so it can't match an expected string by accident.
    std::snprintf(text, sizeof text, "#%02X%02X%02X%s", static_cast<unsigned>(std::lround(red * 255)),
                  static_cast<unsigned>(std::lround(green * 255)), static_cast<unsigned>(std::lround(blue * 255)),
                  alpha == 1 ? "" : "?");
    return text;
}

// The light and dark colours, with " single" for a one-colour value.
std::string describe(const DynamicColor& color) {
    // The suffix keeps a value made of one colour apart from one made of the same colour twice,
    // which would otherwise read alike.
    return describe(color.light()) + " / " + describe(color.dark()) + (color.isSingleComponent() ? " single" : "");
}

// One row of a colour table; expected has the form that describe(const DynamicColor&) returns,
// light before dark.
struct ColorCase {
    E element;
    const char* expected;
};

// Themes are asked about a token's class and id here, not its place in the text, so one range of a
// single UTF-16 unit serves for all tokens.
qo::QORTextRange someRange() { return qo::QORTextRange(qo::QORTextMode::utf16, 0, 1); }

// T can't be deduced from typename T::ID, so callers name the token class, as in
// token<qo::XMLToken>(qo::XMLTokenID::tag). The result is a pointer to the base class, which makes
// the theme find the concrete class by itself.
template <class T>
std::shared_ptr<qo::Token> token(typename T::ID id) {
    return std::make_shared<T>(someRange(), id);
}

}  // namespace

// Holds the raw strings fixed in both directions. The syntax strings are listed in the order of
// the enumerators, so moving an enumerator or changing a string fails here.
TEST(ColorTheme, RawValuesAreExactAndCaseSensitive) {
    const char* syntaxRawValues[] = {
        "swift-symbol",          "swift-symbol-quotes",  "swift-symbol-braces",  "swift-symbol-colon",
        "swift-symbol-plus",     "swift-symbol-equals",  "swift-keyword",        "swift-keyword-import",
        "swift-keyword-type",    "swift-keyword-func",   "swift-comment",        "swift-type",
        "swift-superClass",      "swift-systemType",     "swift-module",         "swift-methodName",
        "swift-variableName",    "swift-propertyName",   "swift-staticProperty", "swift-argumentLabel",
        "swift-parameterName",   "swift-stringValue",    "swift-numericValue",   "swift-boolValue",
        "xml-declarationSymbol", "xml-symbol",           "xml-symbol-quote",     "xml-symbol-equals",
        "xml-comment",           "xml-tagName",          "xml-tagText",          "xml-attributeName",
        "xml-attributeValue",
    };
    // Must stop the test on a mismatch, because the loop indexes both sequences with the same i.
    ASSERT_EQ(std::size(syntaxRawValues), ColorTheme::allSyntaxElements().size());
    for (std::size_t i = 0; i < std::size(syntaxRawValues); ++i) {
        E element = ColorTheme::allSyntaxElements()[i];
        // Enumerators have to count up from 0 without gaps, in the order of allSyntaxElements();
        // with 33 elements the last one has the value 32.
        EXPECT_EQ(static_cast<std::size_t>(element), i);
        EXPECT_EQ(ColorTheme::rawValue(element), syntaxRawValues[i]);
        EXPECT_EQ(ColorTheme::syntaxElementFromRawValue(syntaxRawValues[i]), element);
    }
    // The first string differs from a valid one in case alone. The second follows the enumerator
    // xmlAttName, whose raw value is "xml-attributeName", so an enumerator's name is no substitute
    // for the raw value.
    EXPECT_EQ(ColorTheme::syntaxElementFromRawValue("XML-tagName"), std::nullopt);
    EXPECT_EQ(ColorTheme::syntaxElementFromRawValue("xml-attName"), std::nullopt);

    // Pairs each view colour with its string, so the order of the enumerators plays no part in
    // this check.
    const std::pair<V, const char*> viewColors[] = {
        {V::textForeground, "text-foreground"},
        {V::textBackground, "text-background"},
        {V::textInsertionPoint, "text-insertionPoint"},
        {V::selectedTextBackground, "selectedText-background"},
        {V::rullerBackground, "ruller-background"},
        {V::rullerVerticalSeparator, "ruller-verticalSeparator"},
        {V::rullerLineNumberForeground, "ruller-lineNumber-foreground"},
    };
    for (auto [color, rawValue] : viewColors) {
        EXPECT_EQ(ColorTheme::rawValue(color), rawValue);
        EXPECT_EQ(ColorTheme::viewColorFromRawValue(rawValue), color);
    }
    // The raw values spell this word with a double l, and the lookup accepts no other spelling.
    EXPECT_EQ(ColorTheme::viewColorFromRawValue("ruler-background"), std::nullopt);

    // View elements are a third set of identifiers beside syntax elements and view colours, with
    // the same exact matching.
    EXPECT_EQ(ColorTheme::rawValue(ColorTheme::ViewElement::rullerLineNumber), "ruller-lineNumber");
    EXPECT_EQ(ColorTheme::viewElementFromRawValue("text"), ColorTheme::ViewElement::text);
    EXPECT_EQ(ColorTheme::viewElementFromRawValue("Text"), std::nullopt);
}

// Runs tokens of each token class through ColorTheme::syntaxElement and checks the mapping from
// both sides: each listed token gives the expected element, and together they reach all elements.
TEST(ColorTheme, EveryTokenMapsToItsSyntaxElement) {
    using SwiftID = qo::SwiftTokenID;
    using SymbolID = qo::SwiftSymbolTokenID;
    using CommentID = qo::SwiftCommentTokenID;
    using XMLID = qo::XMLTokenID;
    using XMLSymbolID = qo::XMLSymbolTokenID;
    using DeclarationID = qo::XMLDeclarationSymbolTokenID;
    using XMLCommentID = qo::XMLCommentTokenID;
    // The token is held through its base class pointer, so that tokens of different classes fit
    // into one array.
    struct Case {
        std::shared_ptr<qo::Token> token;
        E element;
    };
    // Several ids may share an element: all comment ids give swiftComment, both curly brackets
    // give swiftSymbolBraces, and symbols without an element of their own give swiftSymbol. A new
    // token id should get a row here, since nothing in the test counts the ids.
    const Case cases[] = {
        {token<qo::SwiftCommentToken>(CommentID::generic), E::swiftComment},
        {token<qo::SwiftCommentToken>(CommentID::author), E::swiftComment},
        {token<qo::SwiftCommentToken>(CommentID::date), E::swiftComment},
        {token<qo::SwiftCommentToken>(CommentID::copyrightYear), E::swiftComment},
        {token<qo::SwiftCommentToken>(CommentID::copyrightCompany), E::swiftComment},
        {token<qo::SwiftCommentToken>(CommentID::fileName), E::swiftComment},
        {token<qo::SwiftCommentToken>(CommentID::projectName), E::swiftComment},
        {token<qo::SwiftSymbolToken>(SymbolID::colon), E::swiftSymbolColon},
        {token<qo::SwiftSymbolToken>(SymbolID::equals), E::swiftSymbolEquals},
        {token<qo::SwiftSymbolToken>(SymbolID::quotationMark), E::swiftSymbolQuotes},
        {token<qo::SwiftSymbolToken>(SymbolID::leftCurlyBracket), E::swiftSymbolBraces},
        {token<qo::SwiftSymbolToken>(SymbolID::rightCurlyBracket), E::swiftSymbolBraces},
        {token<qo::SwiftSymbolToken>(SymbolID::plus), E::swiftSymbolPlus},
        {token<qo::SwiftSymbolToken>(SymbolID::comma), E::swiftSymbol},
        {token<qo::SwiftSymbolToken>(SymbolID::dot), E::swiftSymbol},
        {token<qo::SwiftSymbolToken>(SymbolID::questionMark), E::swiftSymbol},
        {token<qo::SwiftSymbolToken>(SymbolID::leftParenthesis), E::swiftSymbol},
        {token<qo::SwiftSymbolToken>(SymbolID::rightParenthesis), E::swiftSymbol},
        {token<qo::SwiftSymbolToken>(SymbolID::leftSquareBracket), E::swiftSymbol},
        {token<qo::SwiftSymbolToken>(SymbolID::rightSquareBracket), E::swiftSymbol},
        {token<qo::SwiftSymbolToken>(SymbolID::verticalLine), E::swiftSymbol},
        {token<qo::SwiftSymbolToken>(SymbolID::underscore), E::swiftSymbol},
        {token<qo::SwiftSymbolToken>(SymbolID::asterisk), E::swiftSymbol},
        {token<qo::SwiftSymbolToken>(SymbolID::leftArrow), E::swiftSymbol},
        {token<qo::SwiftSymbolToken>(SymbolID::operatorAnd), E::swiftSymbol},
        {token<qo::SwiftSymbolToken>(SymbolID::exclamationMark), E::swiftSymbol},
        {token<qo::SwiftToken>(SwiftID::keyword), E::swiftKeyword},
        {token<qo::SwiftToken>(SwiftID::keywordType), E::swiftKeywordType},
        {token<qo::SwiftToken>(SwiftID::keywordFunc), E::swiftKeywordFunc},
        {token<qo::SwiftToken>(SwiftID::keywordImport), E::swiftKeywordImport},
        {token<qo::SwiftToken>(SwiftID::className), E::swiftType},
        {token<qo::SwiftToken>(SwiftID::superClassName), E::swiftSuperClass},
        {token<qo::SwiftToken>(SwiftID::systemClassName), E::swiftSystemType},
        {token<qo::SwiftToken>(SwiftID::moduleName), E::swiftModule},
        {token<qo::SwiftToken>(SwiftID::methodName), E::swiftMethodName},
        {token<qo::SwiftToken>(SwiftID::argumentLabel), E::swiftArgumentLabel},
        {token<qo::SwiftToken>(SwiftID::parameterName), E::swiftParameterName},
        {token<qo::SwiftToken>(SwiftID::variableName), E::swiftVariableName},
        {token<qo::SwiftToken>(SwiftID::propertyName), E::swiftPropertyName},
        {token<qo::SwiftToken>(SwiftID::numericValue), E::swiftNumericValue},
        {token<qo::SwiftToken>(SwiftID::stringValue), E::swiftStringValue},
        {token<qo::SwiftToken>(SwiftID::booleanValue), E::swiftBoolValue},
        {token<qo::SwiftToken>(SwiftID::enumerationValue), E::swiftStaticProperty},
        {token<qo::SwiftToken>(SwiftID::propertyValue), E::swiftStaticProperty},
        {token<qo::XMLCommentToken>(XMLCommentID::start), E::xmlComment},
        {token<qo::XMLCommentToken>(XMLCommentID::end), E::xmlComment},
        {token<qo::XMLDeclarationSymbolToken>(DeclarationID::bracketOpening), E::xmlDeclarationSymbol},
        {token<qo::XMLDeclarationSymbolToken>(DeclarationID::bracketClosing), E::xmlDeclarationSymbol},
        {token<qo::XMLDeclarationSymbolToken>(DeclarationID::questionMark), E::xmlDeclarationSymbol},
        {token<qo::XMLSymbolToken>(XMLSymbolID::bracketOpening), E::xmlSymbol},
        {token<qo::XMLSymbolToken>(XMLSymbolID::bracketClosing), E::xmlSymbol},
        {token<qo::XMLSymbolToken>(XMLSymbolID::slash), E::xmlSymbol},
        {token<qo::XMLSymbolToken>(XMLSymbolID::equals), E::xmlSymbolEquals},
        {token<qo::XMLSymbolToken>(XMLSymbolID::quotationMark), E::xmlSymbolQuote},
        {token<qo::XMLSymbolToken>(XMLSymbolID::apostrophe), E::xmlSymbolQuote},
        {token<qo::XMLToken>(XMLID::attributeName), E::xmlAttName},
        {token<qo::XMLToken>(XMLID::attributeValue), E::xmlAttValue},
        {token<qo::XMLToken>(XMLID::commentText), E::xmlComment},
        {token<qo::XMLToken>(XMLID::tag), E::xmlTagName},
        {token<qo::XMLToken>(XMLID::declarationTag), E::xmlTagName},
        {token<qo::XMLToken>(XMLID::text), E::xmlTagText},
    };
    // Collects the distinct elements that came out, as opposed to those the table expects.
    std::set<E> reached;
    for (const auto& c : cases) {
        E element = ColorTheme::syntaxElement(*c.token);
        // The failure message gives the token's id and the element's raw value, because the loop
        // would otherwise not show which row failed.
        EXPECT_EQ(element, c.element) << c.token->debugInfo().at("id").description() << " gave "
                                      << ColorTheme::rawValue(element);
        reached.insert(element);
    }
    // Fails when an element exists that no listed token produces, for instance an enumerator added
    // without a token that maps to it.
    EXPECT_EQ(reached.size(), ColorTheme::syntaxElementCount);
}

// A plain Token belongs to none of the classes the mapping knows. There is no default element for
// it: the call ends the process with "Fatal error".
TEST(ColorTheme, ATokenOfAnotherClassStopsTheProcess) {
    qo::Token plain(someRange());
    // The statement runs in a child process, so the test program itself goes on; the child must
    // die and its error output must contain the given text.
    EXPECT_DEATH(ColorTheme::syntaxElement(plain), "Fatal error");
}

// Fixes the base theme's syntax colours, seen through SystemColorTheme, which overrides none of
// them. No row ends in "single": each element has separate light and dark colours.
TEST(ColorTheme, SystemSyntaxColours) {
    const ColorCase cases[] = {
        {E::swiftSymbol, "black / #F1F1F1"},
        {E::swiftSymbolQuotes, "#D96C69 / #A6B478"},
        {E::swiftSymbolBraces, "black / #F1F1F1"},
        {E::swiftSymbolColon, "black / #F1F1F1"},
        {E::swiftSymbolPlus, "#923398 / #D2B784"},
        {E::swiftSymbolEquals, "#923398 / #D2B784"},
        {E::swiftKeyword, "#923398 / #D2B784"},
        {E::swiftKeywordImport, "#704A2E / #D2B784"},
        {E::swiftKeywordType, "#923398 / #F9EFB1"},
        {E::swiftKeywordFunc, "#923398 / #F9EFB1"},
        {E::swiftComment, "#358122 / #B4C87D"},
        {E::swiftType, "#597F86 / #A68357"},
        {E::swiftSuperClass, "#8291DF / #A99AAC"},
        {E::swiftSystemType, "#0028AA / #E0D79E"},
        {E::swiftModule, "#597F86 / #A68357"},
        {E::swiftMethodName, "#0028AA / #A68357"},
        {E::swiftVariableName, "black / #F1F1F1"},
        {E::swiftPropertyName, "black / #F1F1F1"},
        {E::swiftStaticProperty, "#5494A3 / #8B9AB3"},
        {E::swiftArgumentLabel, "#0028AA / #A68357"},
        {E::swiftParameterName, "#39575B / #8B9AB3"},
        {E::swiftStringValue, "#A31515 / #726E73"},
        {E::swiftNumericValue, "#2233CF / #CD8264"},
        {E::swiftBoolValue, "#923398 / #CD8264"},
        {E::xmlDeclarationSymbol, "#1751CE / #9A7A51"},
        {E::xmlSymbol, "#1751CE / #9A7A51"},
        {E::xmlSymbolQuote, "#D96C69 / #A6B478"},
        {E::xmlSymbolEquals, "#1751CE / #A98558"},
        {E::xmlComment, "#358122 / #B4C87D"},
        {E::xmlTagName, "#1751CE / #A68357"},
        {E::xmlTagText, "#080808 / #DEDEDE"},
        {E::xmlAttName, "#4E7ED0 / #D2B683"},
        {E::xmlAttValue, "#A31515 / #726E73"},
    };
    // Rows are not matched to enumerators by position, so this count shows that none was left out,
    // as long as no element is listed twice.
    ASSERT_EQ(std::size(cases), ColorTheme::syntaxElementCount);
    SystemColorTheme theme;
    for (const auto& c : cases) {
        EXPECT_EQ(describe(theme.color(c.element)), c.expected) << ColorTheme::rawValue(c.element);
    }
}

// Fixes the Solarized syntax colours. Accent colours such as green and blue are the same in light
// and dark mode and show as "single", while the base tones change with the mode.
TEST(ColorTheme, SolarizedSyntaxColours) {
    const ColorCase cases[] = {
        {E::swiftSymbol, "#586E75 / #839496"},
        {E::swiftSymbolQuotes, "#839496 / #839496"},
        {E::swiftSymbolBraces, "#586E75 / #839496"},
        {E::swiftSymbolColon, "#586E75 / #839496"},
        {E::swiftSymbolPlus, "#859900 / #859900 single"},
        {E::swiftSymbolEquals, "#859900 / #859900 single"},
        {E::swiftKeyword, "#859900 / #859900 single"},
        {E::swiftKeywordImport, "#DC322F / #DC322F single"},
        {E::swiftKeywordType, "#073642 / #839496"},
        {E::swiftKeywordFunc, "#073642 / #839496"},
        {E::swiftComment, "#93A1A1 / #586E75"},
        {E::swiftType, "#268BD2 / #268BD2 single"},
        {E::swiftSuperClass, "#859900 / #859900 single"},
        {E::swiftSystemType, "#B58900 / #B58900 single"},
        {E::swiftModule, "#B58900 / #B58900 single"},
        {E::swiftMethodName, "#268BD2 / #268BD2 single"},
        {E::swiftVariableName, "#586E75 / #657B83"},
        {E::swiftPropertyName, "#586E75 / #657B83"},
        {E::swiftStaticProperty, "#268BD2 / #268BD2 single"},
        {E::swiftArgumentLabel, "#268BD2 / #268BD2 single"},
        {E::swiftParameterName, "#586E75 / #657B83"},
        {E::swiftStringValue, "#2AA198 / #2AA198 single"},
        {E::swiftNumericValue, "#D33682 / #D33682 single"},
        {E::swiftBoolValue, "#B58900 / #B58900 single"},
        {E::xmlDeclarationSymbol, "#586E75 / #839496"},
        {E::xmlSymbol, "#586E75 / #839496"},
        {E::xmlSymbolQuote, "#839496 / #839496"},
        {E::xmlSymbolEquals, "#586E75 / #657B83"},
        {E::xmlComment, "#93A1A1 / #586E75"},
        {E::xmlTagName, "#268BD2 / #268BD2 single"},
        {E::xmlTagText, "#586E75 / #839496"},
        {E::xmlAttName, "#93A1A1 / #839496"},
        {E::xmlAttValue, "#2AA198 / #2AA198 single"},
    };
    // An element missing from the theme's own table has no fallback to the base theme, so a full
    // list matters more here than for the system theme.
    ASSERT_EQ(std::size(cases), ColorTheme::syntaxElementCount);
    SolarizedColorTheme theme;
    for (const auto& c : cases) {
        EXPECT_EQ(describe(theme.color(c.element)), c.expected) << ColorTheme::rawValue(c.element);
    }
}

// Puts both themes side by side. The text foreground, background and insertion point differ; the
// remaining four rows are equal because SolarizedColorTheme passes those colours on to the base
// class.
TEST(ColorTheme, ViewColoursOfBothThemes) {
    struct Case {
        V color;
        const char* system;
        const char* solarized;
    };
    // The ruler colours are shared platform colours used for both modes, hence a name in place of
    // a hex number, and "single".
    const Case cases[] = {
        {V::textForeground, "#080808 / #202020", "#073642 / #93A1A1"},
        {V::textBackground, "#FEFEFE / #080808", "#FDF6E3 / #002B36"},
        {V::textInsertionPoint, "#1751CE / #4E7ED0", "#002B36 / #EEE8D5"},
        {V::selectedTextBackground, "#C8DAFF / #223861", "#C8DAFF / #223861"},
        {V::rullerBackground, "gray / gray single", "gray / gray single"},
        {V::rullerVerticalSeparator, "darkGray / darkGray single", "darkGray / darkGray single"},
        {V::rullerLineNumberForeground, "white / white single", "white / white single"},
    };
    SystemColorTheme system;
    SolarizedColorTheme solarized;
    for (const auto& c : cases) {
        EXPECT_EQ(describe(system.color(c.color)), c.system) << ColorTheme::rawValue(c.color);
        EXPECT_EQ(describe(solarized.color(c.color)), c.solarized) << ColorTheme::rawValue(c.color);
    }
}

// Separates what is shared from what is made anew: the light and dark components are the palette's
// own objects, whereas the dynamic colour around them differs from one lookup to the next. Code
// that wants to know whether two colours agree should therefore compare components, not dynamic().
TEST(ColorTheme, ColoursAreNewValuesAroundSharedPaletteColours) {
    SystemColorTheme theme;
    auto first = theme.color(E::swiftKeyword), second = theme.color(E::swiftKeyword);
    EXPECT_EQ(first.light(), qo::PlatformColor::rgb923398());
    // Compares the components by pointer, so equal but separately made colours would not pass.
    EXPECT_EQ(first.light(), second.light());
    EXPECT_NE(first.dynamic(), second.dynamic());

    // The temporary theme is gone after this statement, and the colour value is still usable,
    // since it doesn't depend on the theme object.
    auto quotes = SolarizedColorTheme().color(E::swiftSymbolQuotes);
    // The table names base0 for both modes, and giving the same colour twice still counts as two
    // components.
    EXPECT_FALSE(quotes.isSingleComponent());
    EXPECT_EQ(quotes.light(), quotes.dark());
    EXPECT_EQ(quotes.light(), SolarizedColorTheme::base0());
}

// Asks for a colour by token instead of by element; a keyword token must give the same result as
// E::swiftKeyword in the tables above. For SolarizedColorTheme the call also relies on its
// using-declaration, without which its two overrides would hide the base class's token overload.
TEST(ColorTheme, TokensTakeTheirThemesColours) {
    auto keyword = token<qo::SwiftToken>(qo::SwiftTokenID::keyword);
    EXPECT_EQ(describe(SystemColorTheme().color(*keyword)), "#923398 / #D2B784");
    EXPECT_EQ(describe(SolarizedColorTheme().color(*keyword)), "#859900 / #859900 single");
}

TEST(ColorTheme, FontsWithAndWithoutTheMenloStandIn) {
    struct Case {
        const char* label;
        // The family names that the fake font provider reports as installed for this case.
        std::set<std::string, std::less<>> installed;
        NSFont::Kind kind;
        const char* family;
        // The expected point size of the font, which is not always the theme's font size.
        CGFloat size;
    };
    const Case cases[] = {
        {"stand-in installed", {"DejaVu Sans Mono"}, NSFont::Kind::family, "DejaVu Sans Mono", 12},
        {"no monospaced family", {"Open Sans"}, NSFont::Kind::monospacedDigitSystem, "System Sans", 13},
    };
    for (const auto& c : cases) {
        // Has to be in place before the theme is asked for a font, because the outcome depends on
        // the installed families.
        testsupport::InstalledFakeFonts fonts(c.installed);
        SystemColorTheme theme;
        // The sizes in the table are worked out from 13, so another default would make the checks
        // below meaningless.
        ASSERT_EQ(theme.fontSize(), 13);
        auto regular = theme.font();
        EXPECT_EQ(regular.kind(), c.kind) << c.label;
        EXPECT_EQ(regular.familyName(), c.family) << c.label;
        EXPECT_EQ(regular.pointSize(), c.size) << c.label;
        EXPECT_EQ(regular.weight(), NSFontWeightRegular) << c.label;

        // The tag name is the one element with a font of its own: same family and size as the
        // regular font, but semibold.
        auto tagName = theme.font(E::xmlTagName);
        ASSERT_TRUE(tagName) << c.label;
        EXPECT_EQ(tagName->kind(), c.kind) << c.label;
        EXPECT_EQ(tagName->familyName(), c.family) << c.label;
        EXPECT_EQ(tagName->pointSize(), c.size) << c.label;
        EXPECT_EQ(tagName->weight(), NSFontWeightSemibold) << c.label;
        if (c.kind == NSFont::Kind::family) {
            // The descriptor keeps the family that was asked for, Menlo, while familyName() gives
            // the family actually found. The fallback font has no such request to check.
            EXPECT_EQ(tagName->fontDescriptor().fontAttributes().family, "Menlo") << c.label;
        }

        // For the other elements the theme returns no font at all, which differs from returning
        // the regular one.
        for (E element : ColorTheme::allSyntaxElements()) {
            if (element == E::xmlTagName) continue;
            EXPECT_EQ(theme.font(element), std::nullopt) << ColorTheme::rawValue(element);
        }
    }
}

// Both the regular font and the tag font are worked out from the current size, so setFontSize(16)
// gives 16 - 1 = 15 for each.
TEST(ColorTheme, FontsFollowTheFontSize) {
    testsupport::InstalledFakeFonts fonts({"DejaVu Sans Mono"});
    SolarizedColorTheme theme;
    theme.setFontSize(16);
    EXPECT_EQ(theme.font().pointSize(), 15);
    EXPECT_EQ(theme.font(*token<qo::XMLToken>(qo::XMLTokenID::tag))->pointSize(), 15);
}

// Checks the dictionary that a theme makes for a token. The colour is there for both kinds of
// token tested, but the font appears just when the token's element has one, so its absence means
// that the theme sets no font for the token.
TEST(ColorTheme, AttributesHoldTheDynamicForegroundAndTheTagFont) {
    testsupport::InstalledFakeFonts fonts({"DejaVu Sans Mono"});
    SystemColorTheme theme;
    // Both ids map to xmlTagName, so the tag of an XML declaration must look like that of an
    // element.
    for (auto id : {qo::XMLTokenID::tag, qo::XMLTokenID::declarationTag}) {
        auto attributes = theme.attributes(*token<qo::XMLToken>(id));
        EXPECT_EQ(attributes.size(), 2u);
        auto color = attributes.find(NSForegroundColorAttributeName)->as<std::shared_ptr<NSColor>>();
        ASSERT_TRUE(color);
        // The catalog type shows that the stored colour is the dynamic one and not its light or
        // dark component, so it can still follow the appearance.
        EXPECT_EQ((*color)->type(), NSColor::ColorType::catalog);
        auto font = attributes.find(NSFontAttributeName)->as<NSFont>();
        ASSERT_TRUE(font);
        EXPECT_EQ(font->weight(), NSFontWeightSemibold);
        EXPECT_EQ(font->pointSize(), 12);
    }

    // A keyword has no font, which leaves the foreground colour as the single entry.
    auto keyword = theme.attributes(*token<qo::SwiftToken>(qo::SwiftTokenID::keyword));
    EXPECT_EQ(keyword.size(), 1u);
    EXPECT_TRUE(keyword.contains(NSForegroundColorAttributeName));
    EXPECT_EQ(theme.font(*token<qo::SwiftToken>(qo::SwiftTokenID::keyword)), std::nullopt);
}

// Two separate objects of the same class and size are equal; changing either property breaks the
// equality.
TEST(ColorTheme, EqualityByClassAndFontSize) {
    SolarizedColorTheme a, b;
    EXPECT_TRUE(a == b);
    b.setFontSize(14);
    EXPECT_FALSE(a == b);
    SystemColorTheme system;
    // Both themes still have the default size of 13 here, so the class alone makes them differ.
    EXPECT_FALSE(system == a);
    EXPECT_EQ(ColorTheme::defaultFontSize(), 13);
}

// The mirror has a single child, labelled "id", whose value is the theme's identifier as a
// std::string.
TEST(ColorTheme, TheMirrorShowsTheIdentifier) {
    auto mirror = SolarizedColorTheme().customMirror();
    ASSERT_EQ(mirror.children().size(), 1u);
    EXPECT_EQ(mirror.children()[0].label, "id");
    EXPECT_EQ(mirror.children()[0].value.as<std::string>(), "solarized");
}

// A theme class has to supply its own classID(), className() and id(). One that leaves out the
// id() override still compiles but inherits the version that ends the process.
TEST(ColorTheme, TheBaseClassHasNoIdentifierOrName) {
    EXPECT_DEATH(ColorTheme::classID(), "Fatal error");
    EXPECT_DEATH(ColorTheme::className(), "Fatal error");
    // Creating a plain ColorTheme is allowed; asking it for its identifier is what fails.
    ColorTheme base;
    EXPECT_DEATH(base.id(), "Fatal error");
}

// Covers the way from a stored string to a theme. Matching is exact, and an unknown or empty
// string gives no value instead of a default, so the choice of a fallback stays with the caller.
TEST(ColorThemeID, IdentifiersNamesAndThemes) {
    EXPECT_EQ(ColorThemeID::fromRawValue("solarized"), ColorThemeID::solarized);
    EXPECT_EQ(ColorThemeID::fromRawValue("system"), ColorThemeID::system);
    EXPECT_EQ(ColorThemeID::fromRawValue("Solarized"), std::nullopt);
    EXPECT_EQ(ColorThemeID::fromRawValue(""), std::nullopt);

    // The name is capitalised while the raw value is not, so the two can't stand in for each
    // other.
    EXPECT_EQ(ColorThemeID(ColorThemeID::system).name(), "System");
    EXPECT_EQ(ColorThemeID(ColorThemeID::solarized).name(), "Solarized");
    EXPECT_EQ(ColorThemeID(ColorThemeID::solarized).rawValue(), "solarized");

    // The order is fixed as well: the system theme comes first.
    auto cases = ColorThemeID::allCases();
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0], ColorThemeID::system);
    EXPECT_EQ(cases[1], ColorThemeID::solarized);

    // Closes the circle: the theme made for a case reports the case's own raw value, and it starts
    // at the default font size.
    for (ColorThemeID id : cases) {
        auto theme = id.theme();
        EXPECT_EQ(theme->id(), id.rawValue());
        EXPECT_EQ(theme->fontSize(), ColorTheme::defaultFontSize());
    }
    // The identifier above is just a string; the cast shows that the object really has the derived
    // class.
    EXPECT_TRUE(dynamic_cast<SolarizedColorTheme*>(ColorThemeID(ColorThemeID::solarized).theme().get()));
}
