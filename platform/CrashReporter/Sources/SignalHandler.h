#pragma once
// Installs the process's fatal-signal handlers (private to the crash reporter).
#include <string>

namespace crash_detail {

inline constexpr unsigned storedFormatVersion = 1;

// Everything the handler needs is prepared here, so that the handler itself makes only
// async-signal-safe calls. Throws CrashReporterError.
void installSignalHandlers(const std::string& pendingPath, const std::string& temporaryPath);

}  // namespace crash_detail
