#pragma once
// The "System" theme: every colour and font is the base theme's.

#include "vynTextTheming/ColorTheme.h"

namespace qo {

class SystemColorTheme : public ColorTheme {
public:
    static std::string_view classID() { return "system"; }
    static std::string_view className() { return "System"; }
    std::string_view id() const override { return classID(); }
};

}  // namespace qo
