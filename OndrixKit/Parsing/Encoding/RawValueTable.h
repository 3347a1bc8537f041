#pragma once
// Text raw values of an enumeration whose cases count from 0, looked up both ways.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace ondrix {

template <class Enum, std::size_t N>
struct RawValueTable {
    std::array<std::string_view, N> rawValues;

    constexpr std::string_view rawValue(Enum value) const { return rawValues.at(std::size_t(value)); }
    constexpr std::optional<Enum> fromRawValue(std::string_view rawValue) const {
        for (std::size_t i = 0; i < N; ++i) {
            if (rawValues[i] == rawValue) return Enum(i);
        }
        return std::nullopt;
    }
};

}  // namespace ondrix
