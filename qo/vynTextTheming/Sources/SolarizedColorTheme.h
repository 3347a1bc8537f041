#pragma once
// The "Solarized" theme: the Solarized palette for syntax elements and the text view; the selection and
// the ruler keep the base theme's colours.

#include "vynTextTheming/ColorTheme.h"

namespace qo {

class SolarizedColorTheme : public ColorTheme {
public:
    static std::string_view classID() { return "solarized"; }
    static std::string_view className() { return "Solarized"; }
    std::string_view id() const override { return classID(); }

    using ColorTheme::color;
    DynamicColor color(SyntaxElement element) const override;
    DynamicColor color(ViewColor color) const override;

    // The palette: opaque sRGB colours, each made once.
    static std::shared_ptr<NSColor> base03();
    static std::shared_ptr<NSColor> base02();
    static std::shared_ptr<NSColor> base01();
    static std::shared_ptr<NSColor> base00();
    static std::shared_ptr<NSColor> base0();
    static std::shared_ptr<NSColor> base1();
    static std::shared_ptr<NSColor> base2();
    static std::shared_ptr<NSColor> base3();
    static std::shared_ptr<NSColor> yellow();
    static std::shared_ptr<NSColor> red();
    static std::shared_ptr<NSColor> magenta();
    static std::shared_ptr<NSColor> blue();
    static std::shared_ptr<NSColor> cyan();
    static std::shared_ptr<NSColor> green();
};

}  // namespace qo
