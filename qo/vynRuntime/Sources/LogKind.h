#pragma once
// The logger class that start-up installs: the console or the system log.

#include <array>
#include <optional>
#include <string_view>

namespace qo {

enum class LogKind { console, osLog };

inline constexpr std::array<LogKind, 2> allLogKinds = {LogKind::console, LogKind::osLog};

// "console", "os".
std::string_view rawValue(LogKind kind);
// Exact, case-sensitive match of a raw value.
std::optional<LogKind> logKindFromRawValue(std::string_view text);

} // namespace qo
