/*
 * Gives each level its name, letter and mark, and finds a level by its name. The lookup compares
 * against rawValue, so changing a name there also changes what is accepted.
 */
#include "vynRuntime/LogLevel.h"

namespace qo {

std::string_view rawValue(LogLevel level)
{
    switch (level) {
    case LogLevel::error: return "error";
    // Differs from the enumerator: "warning" parses, "warn" does not.
    case LogLevel::warn: return "warning";
    case LogLevel::info: return "info";
    case LogLevel::verbose: return "verbose";
    }
    return {};
}

std::string_view letter(LogLevel level)
{
    switch (level) {
    case LogLevel::error: return "E";
    case LogLevel::warn: return "W";
    case LogLevel::info: return "I";
    case LogLevel::verbose: return "V";
    }
    return {};
}

std::string_view mark(LogLevel level)
{
    switch (level) {
    // The trailing U+FE0F asks for the emoji form of a character that also has a plain text form.
    case LogLevel::error: return "\u203C\uFE0F";
    case LogLevel::warn: return "\u26A0\uFE0F";
    case LogLevel::info: return "\u2705";
    case LogLevel::verbose: return "**";
    }
    return {};
}

std::optional<LogLevel> logLevelFromRawValue(std::string_view text)
{
    for (LogLevel level : allLogLevels) {
        if (rawValue(level) == text)
            return level;
    }
    return std::nullopt;
}

} // namespace qo
