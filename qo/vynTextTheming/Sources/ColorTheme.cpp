/*
 * Turns syntax tokens and view parts into colours, fonts and text attributes. A token is first
 * sorted into a token class, then its identifier selects a syntax element, and the element selects
 * a row of a colour table. The token overloads go through the virtual element overloads, so a
 * derived theme can change the result by overriding those. Separate tables tie enumerators to
 * their text names by position. A new syntax element therefore needs an enumerator, a larger
 * count, a name at the same position and a colour row.
 */
#include "vynTextTheming/ColorTheme.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "vynFoundationExtensions/PlatformColor.h"
#include "vynRuntime/Abort.h"
#include "vynTextTokenization/SwiftToken.h"
#include "vynTextTokenization/XMLToken.h"
#include "vynTypography/FontFactory.h"

#include "vynTextTheming/ColorTable.h"

#include <array>
#include <string>
#include <typeinfo>

namespace qo {

namespace {

using E = ColorTheme::SyntaxElement;
using V = ColorTheme::ViewColor;

// The position of the match becomes the enumerator, so each name array must follow its enum's
// order, with enumerators running from 0 without gaps. The comparison is exact, and unknown text
// gives none.
template <class Enum, std::size_t N>
std::optional<Enum> fromRawValue(const std::array<std::string_view, N>& rawValues, std::string_view rawValue) {
    for (std::size_t i = 0; i < N; ++i) {
        if (rawValues[i] == rawValue) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

// The spelling "ruller" is part of the text that lookups match, so changing it would stop existing
// names from being found.
constexpr std::array<std::string_view, 2> kViewElementRawValues{"text", "ruller-lineNumber"};

constexpr std::array<std::string_view, 7> kViewColorRawValues{
    "text-foreground",   "text-background",          "text-insertionPoint",          "selectedText-background",
    "ruller-background", "ruller-verticalSeparator", "ruller-lineNumber-foreground",
};

// Ordered as SyntaxElement: "swift-superClass" is at index 12, the value of swiftSuperClass. Names
// may differ from enumerators, as "xml-attributeName" does for xmlAttName, so position is the
// link. Too few names would still compile and leave empty ones at the end.
constexpr std::array<std::string_view, ColorTheme::syntaxElementCount> kSyntaxElementRawValues{
    "swift-symbol",          "swift-symbol-quotes",   "swift-symbol-braces",  "swift-symbol-colon",
    "swift-symbol-plus",     "swift-symbol-equals",   "swift-keyword",        "swift-keyword-import",
    "swift-keyword-type",    "swift-keyword-func",    "swift-comment",        "swift-type",
    "swift-superClass",      "swift-systemType",      "swift-module",         "swift-methodName",
    "swift-variableName",    "swift-propertyName",    "swift-staticProperty", "swift-argumentLabel",
    "swift-parameterName",   "swift-stringValue",     "swift-numericValue",   "swift-boolValue",
    "xml-declarationSymbol", "xml-symbol",            "xml-symbol-quote",     "xml-symbol-equals",
    "xml-comment",           "xml-tagName",           "xml-tagText",          "xml-attributeName",
    "xml-attributeValue",
};

using P = PlatformColor;

// Rows hold functions rather than colours, so colours are made at lookup, light first and dark
// second. Each element stands in one row; if one were repeated, the earlier row would win.
const ColorTable<E> kSyntaxColors = {
    {{E::swiftSymbol, E::swiftSymbolBraces, E::swiftSymbolColon, E::swiftVariableName, E::swiftPropertyName},
     &NSColor::blackColor, &P::rgbF1F1F1},
    {{E::swiftSymbolQuotes, E::xmlSymbolQuote}, &P::rgbD96C69, &P::rgbA6B478},
    {{E::swiftSymbolPlus, E::swiftSymbolEquals, E::swiftKeyword}, &P::rgb923398, &P::rgbD2B784},
    {{E::swiftKeywordImport}, &P::rgb704A2E, &P::rgbD2B784},
    {{E::swiftKeywordType, E::swiftKeywordFunc}, &P::rgb923398, &P::rgbF9EFB1},
    {{E::swiftComment, E::xmlComment}, &P::rgb358122, &P::rgbB4C87D},
    {{E::swiftType, E::swiftModule}, &P::rgb597F86, &P::rgbA68357},
    {{E::swiftSuperClass}, &P::rgb8291DF, &P::rgbA99AAC},
    {{E::swiftSystemType}, &P::rgb0028AA, &P::rgbE0D79E},
    {{E::swiftMethodName, E::swiftArgumentLabel}, &P::rgb0028AA, &P::rgbA68357},
    {{E::swiftStaticProperty}, &P::rgb5494A3, &P::rgb8B9AB3},
    {{E::swiftParameterName}, &P::rgb39575B, &P::rgb8B9AB3},
    {{E::swiftStringValue, E::xmlAttValue}, &P::rgbA31515, &P::rgb726E73},
    {{E::swiftNumericValue}, &P::rgb2233CF, &P::rgbCD8264},
    {{E::swiftBoolValue}, &P::rgb923398, &P::rgbCD8264},
    {{E::xmlDeclarationSymbol, E::xmlSymbol}, &P::rgb1751CE, &P::rgb9A7A51},
    {{E::xmlSymbolEquals}, &P::rgb1751CE, &P::rgbA98558},
    {{E::xmlTagName}, &P::rgb1751CE, &P::rgbA68357},
    {{E::xmlTagText}, &P::rgb080808, &P::rgbDEDEDE},
    {{E::xmlAttName}, &P::rgb4E7ED0, &P::rgbD2B683},
};

// The three ruler rows give no dark colour, so the same colour serves both appearances.
const ColorTable<V> kViewColors = {
    {{V::textForeground}, &P::rgb080808, &P::rgb202020},
    {{V::textBackground}, &P::rgbFEFEFE, &P::rgb080808},
    {{V::textInsertionPoint}, &P::rgb1751CE, &P::rgb4E7ED0},
    {{V::selectedTextBackground}, &P::rgbC8DAFF, &P::rgb223861},
    {{V::rullerBackground}, &NSColor::grayColor},
    {{V::rullerVerticalSeparator}, &NSColor::darkGrayColor},
    {{V::rullerLineNumberForeground}, &NSColor::whiteColor},
};

// Symbols without a colour group of their own fall to the default and share the plain symbol
// element, so a new symbol identifier needs no change here.
E symbolElement(SwiftSymbolTokenID id) {
    switch (id) {
    case SwiftSymbolTokenID::colon: return E::swiftSymbolColon;
    case SwiftSymbolTokenID::equals: return E::swiftSymbolEquals;
    case SwiftSymbolTokenID::quotationMark: return E::swiftSymbolQuotes;
    case SwiftSymbolTokenID::leftCurlyBracket:
    case SwiftSymbolTokenID::rightCurlyBracket: return E::swiftSymbolBraces;
    case SwiftSymbolTokenID::plus: return E::swiftSymbolPlus;
    default: return E::swiftSymbol;
    }
}

// There is no default case, so a compiler can warn when a new identifier is left out. A value that
// matches no case reaches the fatal error instead of getting a wrong colour.
E swiftElement(SwiftTokenID id) {
    switch (id) {
    case SwiftTokenID::keyword: return E::swiftKeyword;
    case SwiftTokenID::keywordType: return E::swiftKeywordType;
    case SwiftTokenID::keywordFunc: return E::swiftKeywordFunc;
    case SwiftTokenID::keywordImport: return E::swiftKeywordImport;
    case SwiftTokenID::className: return E::swiftType;
    case SwiftTokenID::superClassName: return E::swiftSuperClass;
    case SwiftTokenID::systemClassName: return E::swiftSystemType;
    case SwiftTokenID::moduleName: return E::swiftModule;
    case SwiftTokenID::methodName: return E::swiftMethodName;
    case SwiftTokenID::argumentLabel: return E::swiftArgumentLabel;
    case SwiftTokenID::parameterName: return E::swiftParameterName;
    case SwiftTokenID::variableName: return E::swiftVariableName;
    case SwiftTokenID::propertyName: return E::swiftPropertyName;
    case SwiftTokenID::numericValue: return E::swiftNumericValue;
    case SwiftTokenID::stringValue: return E::swiftStringValue;
    case SwiftTokenID::booleanValue: return E::swiftBoolValue;
    // Enumeration values and property values share one element, so they cannot be coloured apart
    // without a new one.
    case SwiftTokenID::enumerationValue:
    case SwiftTokenID::propertyValue: return E::swiftStaticProperty;
    }
    fatalError("Unknown Swift token identifier");
}

E xmlSymbolElement(XMLSymbolTokenID id) {
    switch (id) {
    case XMLSymbolTokenID::bracketOpening:
    case XMLSymbolTokenID::bracketClosing:
    case XMLSymbolTokenID::slash: return E::xmlSymbol;
    case XMLSymbolTokenID::equals: return E::xmlSymbolEquals;
    // Either kind of quote around an attribute value gets the same colour.
    case XMLSymbolTokenID::quotationMark:
    case XMLSymbolTokenID::apostrophe: return E::xmlSymbolQuote;
    }
    fatalError("Unknown XML symbol token identifier");
}

E xmlElement(XMLTokenID id) {
    switch (id) {
    case XMLTokenID::attributeName: return E::xmlAttName;
    case XMLTokenID::attributeValue: return E::xmlAttValue;
    case XMLTokenID::commentText: return E::xmlComment;
    // Declaration tags count as tag names, so they also receive the semibold font given to that
    // element.
    case XMLTokenID::tag:
    case XMLTokenID::declarationTag: return E::xmlTagName;
    case XMLTokenID::text: return E::xmlTagText;
    }
    fatalError("Unknown XML token identifier");
}

}  // namespace

// The checked access throws for a value cast from outside the enum instead of reading past the
// array.
std::string_view ColorTheme::rawValue(ViewElement element) { return kViewElementRawValues.at(static_cast<std::size_t>(element)); }
std::string_view ColorTheme::rawValue(ViewColor color) { return kViewColorRawValues.at(static_cast<std::size_t>(color)); }
std::string_view ColorTheme::rawValue(SyntaxElement element) {
    return kSyntaxElementRawValues.at(static_cast<std::size_t>(element));
}

std::optional<ColorTheme::ViewElement> ColorTheme::viewElementFromRawValue(std::string_view rawValue) {
    return fromRawValue<ViewElement>(kViewElementRawValues, rawValue);
}
std::optional<ColorTheme::ViewColor> ColorTheme::viewColorFromRawValue(std::string_view rawValue) {
    return fromRawValue<ViewColor>(kViewColorRawValues, rawValue);
}
std::optional<ColorTheme::SyntaxElement> ColorTheme::syntaxElementFromRawValue(std::string_view rawValue) {
    return fromRawValue<SyntaxElement>(kSyntaxElementRawValues, rawValue);
}

// Built once on first use by casting 0 to 32 in turn, so the order is that of the enum. The
// returned reference stays valid for the rest of the program's run.
const std::array<ColorTheme::SyntaxElement, ColorTheme::syntaxElementCount>& ColorTheme::allSyntaxElements() {
    static const auto elements = [] {
        std::array<SyntaxElement, syntaxElementCount> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<SyntaxElement>(i);
        return all;
    }();
    return elements;
}

// The size is kept from the first call, so a later change of the system size does not reach themes
// made afterwards.
CGFloat ColorTheme::defaultFontSize() {
    static const CGFloat size = NSFont::systemFontSize();
    return size;
}

std::string_view ColorTheme::classID() { fatalError("ColorTheme has no identifier of its own"); }
std::string_view ColorTheme::className() { fatalError("ColorTheme has no name of its own"); }
// Static functions are not virtual, so this calls the base classID, which stops the process. A
// derived theme has to override id() as well as declare its own classID, since equality and the
// mirror both go through id().
std::string_view ColorTheme::id() const { return classID(); }

namespace {

// The token classes that have syntax elements, each before the classes it derives from.
enum class TokenClass { swiftComment, swiftSymbol, swift, xmlComment, xmlDeclarationSymbol, xmlSymbol, xml };

// A cast also succeeds for derived classes, so the order decides the result. Testing SwiftToken
// before SwiftSymbolToken would send symbols to swiftElement and lose their own elements.
TokenClass tokenClass(const Token& token) {
    if (dynamic_cast<const SwiftCommentToken*>(&token)) return TokenClass::swiftComment;
    if (dynamic_cast<const SwiftSymbolToken*>(&token)) return TokenClass::swiftSymbol;
    if (dynamic_cast<const SwiftToken*>(&token)) return TokenClass::swift;
    if (dynamic_cast<const XMLCommentToken*>(&token)) return TokenClass::xmlComment;
    if (dynamic_cast<const XMLDeclarationSymbolToken*>(&token)) return TokenClass::xmlDeclarationSymbol;
    if (dynamic_cast<const XMLSymbolToken*>(&token)) return TokenClass::xmlSymbol;
    if (dynamic_cast<const XMLToken*>(&token)) return TokenClass::xml;
    fatalError("A token of an unknown class has no syntax element");
}

// A text's tokens are of a few classes, and a long one's are looked at many times over as it is coloured: the
// class found for a token's type through the casts is remembered by the address of the type's information,
// on each thread. A type whose information has another address somewhere is only looked up again.
TokenClass knownTokenClass(const Token& token) {
    struct Known {
        const std::type_info* type;
        TokenClass found;
    };
    // One small cache per thread, so no locking is needed. Once all 16 places are taken, further
    // types are still classified correctly but go through the casts each time.
    thread_local std::array<Known, 16> known{};
    thread_local std::size_t count = 0;
    // Applied to a reference, typeid gives the object's actual type, and its information lives
    // until the program ends, so keeping the pointer is valid.
    const std::type_info* type = &typeid(token);
    for (std::size_t i = 0; i < count; ++i)
        if (known[i].type == type) return known[i].found;
    // An unknown class stops the process inside this call, so it never enters the cache.
    const TokenClass found = tokenClass(token);
    if (count < known.size()) known[count++] = {type, found};
    return found;
}

}  // namespace

// The static casts rely on the class found by the dynamic casts, so the two switches must agree on
// what each class means. Comments and XML declaration symbols are settled by class alone, without
// reading an identifier.
ColorTheme::SyntaxElement ColorTheme::syntaxElement(const Token& token) {
    switch (knownTokenClass(token)) {
    case TokenClass::swiftComment: return E::swiftComment;
    case TokenClass::swiftSymbol: return symbolElement(static_cast<const SwiftSymbolToken&>(token).id());
    case TokenClass::swift: return swiftElement(static_cast<const SwiftToken&>(token).id());
    case TokenClass::xmlComment: return E::xmlComment;
    case TokenClass::xmlDeclarationSymbol: return E::xmlDeclarationSymbol;
    case TokenClass::xmlSymbol: return xmlSymbolElement(static_cast<const XMLSymbolToken&>(token).id());
    case TokenClass::xml: return xmlElement(static_cast<const XMLToken&>(token).id());
    }
    fatalError("A token of an unknown class has no syntax element");
}

DynamicColor ColorTheme::color(const Token& token) const { return color(syntaxElement(token)); }

std::optional<NSFont> ColorTheme::font(const Token& token) const { return font(syntaxElement(token)); }

// The token is classified once and the element used for both lookups. Overriding the token
// overloads of color or font therefore does not affect these attributes; overriding the element
// overloads does. The font key is left out when the element has no font of its own.
NSAttributedString::Attributes ColorTheme::attributes(const Token& token) const {
    SyntaxElement element = syntaxElement(token);
    NSAttributedString::Attributes attributes{{NSForegroundColorAttributeName, color(element).dynamic()}};
    if (auto elementFont = font(element)) attributes.updateValue(*elementFont, NSFontAttributeName);
    return attributes;
}

// The result is dereferenced unchecked, which holds because the table covers all 33 elements. An
// element without a row would make this undefined behaviour.
DynamicColor ColorTheme::color(SyntaxElement element) const { return *lookUpColor(kSyntaxColors, element); }

DynamicColor ColorTheme::color(ViewColor color) const { return *lookUpColor(kViewColors, color); }

// With a font size of 13, Menlo is requested at 12, while the fallback uses the full 13. The size
// is read on each call, so setFontSize affects the next font made, not ones already handed out.
NSFont ColorTheme::codeFont(NSFontWeight weight) const {
    if (auto menlo = NSFont::fontWithDescriptor(FontFactory::fontDescriptor(FontFamily::menlo, weight), mFontSize - 1))
        return *menlo;
    return NSFont::monospacedDigitSystemFontOfSize(mFontSize, weight);
}

NSFont ColorTheme::font() const { return codeFont(NSFontWeightRegular); }

std::optional<NSFont> ColorTheme::font(SyntaxElement element) const {
    // None tells the caller to keep the general font, so tag names alone carry a font attribute.
    if (element != E::xmlTagName) return std::nullopt;
    return codeFont(NSFontWeightSemibold);
}

// Both the type name and the identifier come from the object's actual class. On a plain ColorTheme
// the id() call stops the process.
Mirror ColorTheme::customMirror() const {
    return Mirror(demangledTypeName(typeid(*this)), {{"id", std::string(id())}});
}

}  // namespace qo
