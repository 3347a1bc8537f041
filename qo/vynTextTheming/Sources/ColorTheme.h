#pragma once
// A colour theme: the light and dark colours and the fonts of syntax tokens in the previews, and the colours
// of the text view and its line-number ruler. The base class holds the System colours; the built-in themes
// derive from it. Themes are made and used on the main thread.

#include "AppKit/NSFont.h"
#include "Foundation/Mirror.h"
#include "Foundation/NSAttributedString.h"
#include "vynTextTokenization/Token.h"
#include "vynUI/DynamicColor.h"

#include <array>
#include <optional>
#include <string_view>

namespace qo {

class ColorTheme : public CustomReflectable {
public:
    enum class ViewElement { text, rullerLineNumber };

    enum class ViewColor {
        textForeground,
        textBackground,
        textInsertionPoint,
        selectedTextBackground,
        rullerBackground,
        rullerVerticalSeparator,
        rullerLineNumberForeground,
    };

    enum class SyntaxElement {
        swiftSymbol,
        swiftSymbolQuotes,
        swiftSymbolBraces,
        swiftSymbolColon,
        swiftSymbolPlus,
        swiftSymbolEquals,
        swiftKeyword,
        swiftKeywordImport,
        swiftKeywordType,
        swiftKeywordFunc,
        swiftComment,
        swiftType,
        swiftSuperClass,
        swiftSystemType,
        swiftModule,
        swiftMethodName,
        swiftVariableName,
        swiftPropertyName,
        swiftStaticProperty,
        swiftArgumentLabel,
        swiftParameterName,
        swiftStringValue,
        swiftNumericValue,
        swiftBoolValue,
        xmlDeclarationSymbol,
        xmlSymbol,
        xmlSymbolQuote,
        xmlSymbolEquals,
        xmlComment,
        xmlTagName,
        xmlTagText,
        xmlAttName,
        xmlAttValue,
    };
    static constexpr std::size_t syntaxElementCount = 33;

    static std::string_view rawValue(ViewElement element);
    static std::string_view rawValue(ViewColor color);
    static std::string_view rawValue(SyntaxElement element);
    // Exact, case-sensitive; none for any other text.
    static std::optional<ViewElement> viewElementFromRawValue(std::string_view rawValue);
    static std::optional<ViewColor> viewColorFromRawValue(std::string_view rawValue);
    static std::optional<SyntaxElement> syntaxElementFromRawValue(std::string_view rawValue);
    static const std::array<SyntaxElement, syntaxElementCount>& allSyntaxElements();

    // The platform's system font size, read once.
    static CGFloat defaultFontSize();

    ColorTheme() : mFontSize(defaultFontSize()) {}

    CGFloat fontSize() const { return mFontSize; }
    void setFontSize(CGFloat fontSize) { mFontSize = fontSize; }

    // The class's identifier and name; the base class has none and stops the process.
    static std::string_view classID();
    static std::string_view className();
    // The identifier of the object's class.
    virtual std::string_view id() const;

    // Which syntax element colours the token; a token of a class other than the seven token classes stops
    // the process.
    static SyntaxElement syntaxElement(const Token& token);

    virtual DynamicColor color(const Token& token) const;
    virtual std::optional<NSFont> font(const Token& token) const;
    // The foreground colour (drawn dynamically) and, for tag names, the font.
    virtual NSAttributedString::Attributes attributes(const Token& token) const;
    virtual DynamicColor color(SyntaxElement element) const;
    virtual DynamicColor color(ViewColor color) const;
    // The font of all preview text: Menlo one point below the font size, or the monospaced-digit system font
    // at the font size where Menlo cannot be made.
    virtual NSFont font() const;
    // The semibold form of `font()` for tag names; none for every other element.
    virtual std::optional<NSFont> font(SyntaxElement element) const;

    // One child, "id".
    Mirror customMirror() const override;

    // Same class identifier and same font size.
    friend bool operator==(const ColorTheme& a, const ColorTheme& b) {
        return a.id() == b.id() && a.fontSize() == b.fontSize();
    }

private:
    NSFont codeFont(NSFontWeight weight) const;

    CGFloat mFontSize;
};

}  // namespace qo
