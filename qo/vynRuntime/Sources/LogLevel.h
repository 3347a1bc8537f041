#pragma once
// Levels of a log line; a higher level is more talkative.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qo {

enum class LogLevel : std::uint8_t { error, warn, info, verbose };

inline constexpr std::array<LogLevel, 4> allLogLevels = {LogLevel::error, LogLevel::warn, LogLevel::info,
                                                         LogLevel::verbose};

// "error", "warning", "info", "verbose".
std::string_view rawValue(LogLevel level);
// "E", "W", "I", "V".
std::string_view letter(LogLevel level);
std::string_view mark(LogLevel level);
// Exact, case-sensitive match of a raw value.
std::optional<LogLevel> logLevelFromRawValue(std::string_view text);

} // namespace qo
