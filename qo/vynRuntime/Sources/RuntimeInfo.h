#pragma once
// Facts about the running process: switches from "app.runtime." environment variables and
// how and where the process runs. Most values are read once, on first use.

#include <optional>
#include <string>
#include <string_view>

namespace qo {

class RuntimeInfo {
public:
    // Boolean switches; the environment variable is "app.runtime." and the case name.
    enum class Flag {
        isLoggingEnabled,
        isTracingEnabled,
        isBenchmarkingEnabled,
        isNetworkTracingEnabled,
        isInMemoryStore,
        shouldAssertOnAmbiguousLayout,
        isPlaygroundTesting,
        isAssertionsEnabled,
    };
    // Text arguments.
    enum class Arg { traceLogsDirPath };

    static std::string rawValue(Flag flag);
    static std::string rawValue(Arg arg);
    static std::optional<Flag> flagFromRawValue(std::string_view text);
    static std::optional<Arg> argFromRawValue(std::string_view text);

    // The variable's value trimmed of white space and newlines, or nothing when it is not set.
    static std::optional<std::string> readEnvironmentValue(std::string_view name);
    static std::optional<std::string> environmentValue(std::string_view name);

    // Read now: absent gives the default; otherwise true only for "yes" or "true" (trimmed, any case).
    static bool flag(Flag flag, bool defaultValue);
    static bool boolean(std::string_view name, bool defaultValue);
    static std::optional<bool> optionalBool(std::string_view name);

    // Read once and kept.
    static bool isLoggingEnabled();
    static bool isTracingEnabled();
    static bool isNetworkTracingEnabled();
    static bool isInMemoryStore();
    static bool shouldAssertOnAmbiguousLayout();
    static bool isPlaygroundTesting();
    static bool isAssertionsEnabled();
    static const std::optional<std::string>& traceLogsDirPath();

    // False unless test code says otherwise.
    static bool isUnitTesting();
    static void setUnitTesting(bool value);

    // True whenever "XCODE_RUNNING_FOR_PREVIEWS" is set, whatever its value; read at every call.
    static bool isRunningForPreviews();
    // True when the main bundle's identifier begins with "com.apple.dt".
    static bool isXcodeHosted();
    // True when this module's source file exists where it was compiled.
    static bool isSourceCodeAvailable();
    // "localhost" when the host reports no name.
    static const std::string& hostName();
    // The machine field of uname, trimmed of control characters; nothing when not ASCII. Read at every call.
    static std::optional<std::string> machine();
};

} // namespace qo
