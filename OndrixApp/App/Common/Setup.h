#pragma once
// One-time start-up configuration, before any window exists: the build kind, the logger class,
// level and format, the settings key prefix, and the run-time values of App from the environment.
#include <optional>
#include <string_view>

namespace ondrix {

// The environment variable that asks for debug lines, with the value "debug".
inline constexpr const char* debugLogVariable = "ONDRIX_LOG";

// Cannot fail; unrecognised environment values leave the defaults silently.
void configureApp();

// The "TracerPid" of a /proc/<pid>/status text; nothing when the line is missing or unreadable.
std::optional<long> tracerPid(std::string_view statusText);

// In release builds, outside unit tests, stops the process when a tracer is attached.
void denyAttachedDebugger();

}  // namespace ondrix
