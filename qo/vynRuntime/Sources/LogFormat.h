#pragma once
// How much source position a console line carries.

#include <array>

namespace qo {

enum class LogFormat { short_, middle, long_ };

inline constexpr std::array<LogFormat, 3> allLogFormats = {LogFormat::short_, LogFormat::middle, LogFormat::long_};

} // namespace qo
