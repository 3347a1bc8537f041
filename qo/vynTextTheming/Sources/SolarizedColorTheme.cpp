/*
 * Answers colour lookups for the Solarized theme from two tables that point at the palette
 * functions. A syntax element is found in the first table; a view colour is tried in the second
 * and then handed to the base class. The palette functions at the end each keep one shared colour
 * object.
 */
#include "vynTextTheming/SolarizedColorTheme.h"

#include "vynTextTheming/ColorTable.h"

namespace qo {

namespace {

// Splits a 0xRRGGBB number by shifting: for 0x268BD2 a shift of 16 leaves 0x26, which is 38, and
// 38 / 255 gives a red of about 0.149.
std::shared_ptr<NSColor> opaque(unsigned rgb) {
    auto component = [rgb](int shift) { return static_cast<CGFloat>((rgb >> shift) & 0xFF) / 255; };
    return NSColor::colorWithRed(component(16), component(8), component(0), 1);
}

using E = ColorTheme::SyntaxElement;
using V = ColorTheme::ViewColor;
using S = SolarizedColorTheme;

// The first colour is for light mode, the second for dark; a row with one colour gives a
// single-component value.
const ColorTable<E> kSyntaxColors = {
    {{E::swiftSymbol, E::swiftSymbolBraces, E::swiftSymbolColon, E::xmlDeclarationSymbol, E::xmlSymbol,
      E::xmlTagText},
     &S::base01, &S::base0},
    {{E::swiftSymbolQuotes, E::xmlSymbolQuote}, &S::base0, &S::base0},
    {{E::swiftSymbolPlus, E::swiftSymbolEquals, E::swiftKeyword, E::swiftSuperClass}, &S::green},
    {{E::swiftKeywordImport}, &S::red},
    {{E::swiftKeywordType, E::swiftKeywordFunc}, &S::base02, &S::base0},
    {{E::swiftComment, E::xmlComment}, &S::base1, &S::base01},
    {{E::swiftType, E::swiftMethodName, E::swiftStaticProperty, E::swiftArgumentLabel, E::xmlTagName}, &S::blue},
    {{E::swiftSystemType, E::swiftModule, E::swiftBoolValue}, &S::yellow},
    {{E::swiftVariableName, E::swiftPropertyName, E::swiftParameterName, E::xmlSymbolEquals}, &S::base01, &S::base00},
    {{E::swiftStringValue, E::xmlAttValue}, &S::cyan},
    {{E::swiftNumericValue}, &S::magenta},
    {{E::xmlAttName}, &S::base1, &S::base0},
};

const ColorTable<V> kViewColors = {
    {{V::textForeground}, &S::base02, &S::base1},
    {{V::textBackground}, &S::base3, &S::base03},
    {{V::textInsertionPoint}, &S::base03, &S::base2},
};

}  // namespace

// The dereference is unchecked, so each new syntax element needs a row in kSyntaxColors.
DynamicColor SolarizedColorTheme::color(SyntaxElement element) const { return *lookUpColor(kSyntaxColors, element); }

DynamicColor SolarizedColorTheme::color(ViewColor color) const {
    if (auto own = lookUpColor(kViewColors, color)) return *own;
    return ColorTheme::color(color);
}

// The function-local static makes the colour on the first call, and later calls return the same
// pointer, so palette colours can be compared by identity.
#define QO_SOLARIZED_COLOR(name, rgb)                  \
    std::shared_ptr<NSColor> SolarizedColorTheme::name() { \
        static const auto color = opaque(rgb);         \
        return color;                                  \
    }

QO_SOLARIZED_COLOR(base03, 0x002B36)
QO_SOLARIZED_COLOR(base02, 0x073642)
QO_SOLARIZED_COLOR(base01, 0x586E75)
QO_SOLARIZED_COLOR(base00, 0x657B83)
QO_SOLARIZED_COLOR(base0, 0x839496)
QO_SOLARIZED_COLOR(base1, 0x93A1A1)
QO_SOLARIZED_COLOR(base2, 0xEEE8D5)
QO_SOLARIZED_COLOR(base3, 0xFDF6E3)
QO_SOLARIZED_COLOR(yellow, 0xB58900)
QO_SOLARIZED_COLOR(red, 0xDC322F)
QO_SOLARIZED_COLOR(magenta, 0xD33682)
QO_SOLARIZED_COLOR(blue, 0x268BD2)
QO_SOLARIZED_COLOR(cyan, 0x2AA198)
QO_SOLARIZED_COLOR(green, 0x859900)

#undef QO_SOLARIZED_COLOR

}  // namespace qo
