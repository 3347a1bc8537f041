/*
 * Translates between the toolkit's four appearances and the platform's appearance names through
 * one table, kRows. Going out, the value of a case indexes the table; coming in, a name or
 * description is searched for over allCases(), and a platform appearance is first reduced to one
 * of the four names by the best-match call.
 */
#include "vynUI/SystemAppearance.h"

#include <vector>

namespace qo {

namespace {

struct Row {
    std::string_view description;
    std::string_view appearanceName;
};

// Row order must follow the enum values, because description() and appearanceName() index with
// mValue: dark is 2, so it is the third row.
constexpr std::array<Row, 4> kRows{{
    {"light", NSAppearanceNameAqua},
    {"highContrastLight", NSAppearanceNameAccessibilityHighContrastAqua},
    {"dark", NSAppearanceNameDarkAqua},
    {"highContrastDark", NSAppearanceNameAccessibilityHighContrastDarkAqua},
}};

}  // namespace

SystemAppearance::SystemAppearance(const NSAppearance& appearance) : mValue(light) {
    // The match is turned back into a case by name, so this list need not follow the row order.
    static const std::vector<NSAppearanceName> names{
        NSAppearanceName(NSAppearanceNameAqua), NSAppearanceName(NSAppearanceNameDarkAqua),
        NSAppearanceName(NSAppearanceNameAccessibilityHighContrastAqua),
        NSAppearanceName(NSAppearanceNameAccessibilityHighContrastDarkAqua)};
    auto match = appearance.bestMatchFromAppearancesWithNames(names);
    if (!match) return;
    if (auto found = fromAppearanceName(*match)) mValue = *found;
}

std::optional<SystemAppearance> SystemAppearance::fromAppearanceName(std::string_view name) {
    for (auto value : allCases()) {
        if (value.appearanceName() == name) return value;
    }
    return std::nullopt;
}

std::optional<SystemAppearance> SystemAppearance::fromDescription(std::string_view description) {
    for (auto value : allCases()) {
        if (value.description() == description) return value;
    }
    return std::nullopt;
}

std::optional<SystemAppearance> SystemAppearance::fromRawValue(int rawValue) {
    // Checked before the cast, since the value becomes a table index: 3 passes, -1 and 4 do not.
    if (rawValue < light || rawValue > highContrastDark) return std::nullopt;
    return SystemAppearance(static_cast<Value>(rawValue));
}

std::string_view SystemAppearance::description() const { return kRows[mValue].description; }

std::string_view SystemAppearance::appearanceName() const { return kRows[mValue].appearanceName; }

}  // namespace qo
