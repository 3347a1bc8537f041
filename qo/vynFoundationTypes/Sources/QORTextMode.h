#pragma once
// The four units in which text offsets are counted.

#include "Foundation/NSString.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>

namespace qo {

class QORTextMode {
public:
    enum Value : int { utf8 = 0, utf16 = 1, characters = 2, unicodeScalars = 3 };

    constexpr QORTextMode(Value value) : value_(value) {}

    static std::optional<QORTextMode> fromRawValue(int rawValue);
    static constexpr std::array<QORTextMode, 4> allCases() { return {utf8, utf16, characters, unicodeScalars}; }

    constexpr int rawValue() const { return value_; }
    constexpr operator Value() const { return value_; }

    // "utf8", "utf16", "characters" or "unicodeScalars".
    std::string_view name() const;
    // The number of elements of the whole string in this mode.
    NSInteger length(const NSString& string) const;
    // The view of the string that counts in this mode.
    NSString::View view() const;

private:
    Value value_;
};

}  // namespace qo

template <>
struct std::hash<qo::QORTextMode> {
    std::size_t operator()(qo::QORTextMode mode) const noexcept { return std::hash<int>()(mode.rawValue()); }
};
