#pragma once
// The toolkit's four appearances and how a platform appearance maps onto them.

#include "AppKit/NSAppearance.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace qo {

class SystemAppearance {
public:
    enum Value { light = 0, highContrastLight = 1, dark = 2, highContrastDark = 3 };

    constexpr SystemAppearance(Value value) : mValue(value) {}
    // The case whose appearance name is the appearance's best match among the four names; light when there
    // is no match.
    explicit SystemAppearance(const NSAppearance& appearance);

    static std::optional<SystemAppearance> fromAppearanceName(std::string_view name);
    // Case-sensitive: "dark" gives dark, "Dark" gives none.
    static std::optional<SystemAppearance> fromDescription(std::string_view description);
    static std::optional<SystemAppearance> fromRawValue(int rawValue);
    static constexpr std::array<SystemAppearance, 4> allCases() { return {light, highContrastLight, dark, highContrastDark}; }

    constexpr operator Value() const { return mValue; }
    constexpr int rawValue() const { return mValue; }
    std::string_view description() const;
    std::string_view appearanceName() const;
    // The platform appearance of that name.
    std::shared_ptr<NSAppearance> appearance() const { return NSAppearance::appearanceNamed(appearanceName()); }
    constexpr bool isDark() const { return mValue == dark || mValue == highContrastDark; }
    constexpr bool isLight() const { return !isDark(); }

private:
    Value mValue;
};

}  // namespace qo
