#pragma once
// The identifiers of the built-in themes, as the user's choice of themes is stored.

#include "vynTextTheming/ColorTheme.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace qo {

class ColorThemeID {
public:
    enum Value { system, solarized };

    constexpr ColorThemeID(Value value) : mValue(value) {}

    // Exact, case-sensitive: "solarized" gives solarized, "Solarized" gives none.
    static std::optional<ColorThemeID> fromRawValue(std::string_view rawValue);
    static constexpr std::array<ColorThemeID, 2> allCases() { return {system, solarized}; }

    constexpr operator Value() const { return mValue; }
    // The identifier of the theme class the case stands for.
    std::string_view rawValue() const;
    std::string_view name() const;
    // A new theme of the case's class at the default font size.
    std::shared_ptr<ColorTheme> theme() const;

private:
    Value mValue;
};

}  // namespace qo
