/*
 * Converts kinds to text and back, with rawValue as the one source of names.
 */
#include "vynRuntime/LogKind.h"

namespace qo {

std::string_view rawValue(LogKind kind)
{
    // The system log's text is "os", so parsing "osLog" gives nothing.
    return kind == LogKind::console ? "console" : "os";
}

std::optional<LogKind> logKindFromRawValue(std::string_view text)
{
    for (LogKind kind : allLogKinds) {
        if (rawValue(kind) == text)
            return kind;
    }
    return std::nullopt;
}

} // namespace qo
