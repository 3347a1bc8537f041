#include "OndrixKit/Generation/SwiftVersion.h"

#include <array>

namespace ondrix {
namespace {
constexpr std::array<std::string_view, 3> rawValues = {"4", "4.2", "5"};
}

std::string_view rawValue(SwiftVersion version) { return rawValues.at(std::size_t(version)); }

std::optional<SwiftVersion> swiftVersionFromRawValue(std::string_view rawValue) {
    for (std::size_t i = 0; i < rawValues.size(); ++i) {
        if (rawValues[i] == rawValue) return SwiftVersion(i);
    }
    return std::nullopt;
}

}  // namespace ondrix
