/*
 * Declares the SDK description and the tool wrappers built on it. An AppleSDK pairs a platform
 * with a version and is passed, optionally, to the static functions of XCRun and Swiftc, while
 * XcodeBuild produces such values from a listing. Most calls launch a program and read its output
 * before they return; XCRun::process only prepares one. The tool classes hold no state, so calls
 * need no set-up.
 */
#pragma once
// Runs the developer command-line tools through "/usr/bin/env" and reads what they print.

#include "vynDevTools/SwiftVersion.h"
#include "vynFoundationExtensions/Process.h"

#include <cstdint>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace qo {

struct AppleSDK {
    // The numbers start at 0 and serve as table indexes in the source file, so reordering these
    // values means reordering the table too.
    enum class ID { iOS, iOSSimulator, macOS, tvOS, tvOSSimulator, watchOS, watchOSSimulator, driverKit };

    static const std::vector<ID>& allIDs();
    // Gives no value for a number outside the enum, where a bare cast would give an ID that the
    // lookups reject by throwing.
    static std::optional<ID> idFromRawValue(int rawValue);
    static std::string sdkName(ID id);
    static std::string triplePrefix(ID id);
    static bool isSimulator(ID id);
    // Joins the triple's prefix, the version and, for simulators, a "-simulator" suffix.
    static std::string targetTriple(ID id, const std::string& version);

    ID id;
    // Kept as text and never parsed here. It may be empty, and name() is then the bare SDK name.
    std::string version;

    // The SDK name directly followed by the version.
    std::string name() const { return sdkName(id) + version; }

    // Compares platform and version text, so "17" and "17.0" count as different SDKs.
    friend bool operator==(const AppleSDK&, const AppleSDK&) = default;
};

namespace Compiler {
struct SwiftVersionArgument {
    SwiftVersion version;
};
struct TargetArgument {
    AppleSDK::ID sdk;
};
} // namespace Compiler

// Gives the tool classes a common Error type and nothing else.
class DevTool {
public:
    class Error : public std::runtime_error {
    public:
        // The only way to make a new Error, as the constructor is private; message and fields
        // therefore always come from the same arguments.
        static Error failure(std::string tool, std::vector<std::string> arguments, std::int32_t code,
                             std::optional<std::string> error = std::nullopt);

        const std::string& tool() const { return tool_; }
        const std::vector<std::string>& arguments() const { return arguments_; }
        std::int32_t code() const { return code_; }
        const std::optional<std::string>& error() const { return error_; }

    private:
        explicit Error(const std::string& description) : std::runtime_error(description) {}

        std::string tool_;
        std::vector<std::string> arguments_;
        std::int32_t code_ = 0;
        std::optional<std::string> error_;
    };
};

class XCRun : public DevTool {
public:
    struct Success {
        std::optional<std::string> output;
    };
    struct Failure {
        std::int32_t status;
        std::optional<std::string> output;
    };
    using Status = std::variant<Success, Failure>;

    // Each of these queries starts xcrun anew and nothing is cached, so a caller that needs an
    // answer often should keep it. Leaving out the SDK leaves out "--sdk".
    static std::string find(const std::string& tool, const std::optional<AppleSDK>& sdk = std::nullopt);
    static std::string sdkPath(const std::optional<AppleSDK>& sdk = std::nullopt);
    static std::string sdkVersion(const std::optional<AppleSDK>& sdk = std::nullopt);
    static std::string sdkBuildVersion(const std::optional<AppleSDK>& sdk = std::nullopt);
    static std::string sdkPlatformPath(const std::optional<AppleSDK>& sdk = std::nullopt);
    static std::string sdkPlatformVersion(const std::optional<AppleSDK>& sdk = std::nullopt);

    // Not launched.
    static Process process(const std::string& tool, const std::vector<std::string>& arguments,
                           const std::optional<AppleSDK>& sdk = std::nullopt);
    // The untrimmed output, or none when the tool printed nothing.
    static std::optional<std::string> run(const std::string& tool, const std::vector<std::string>& arguments,
                                          const std::optional<AppleSDK>& sdk = std::nullopt,
                                          std::source_location where = std::source_location::current());
};

class Swiftc : public DevTool {
public:
    // The generated options come first, in the order target, language version, output, and the
    // caller's arguments follow. targetVersion counts only together with an SDK; if it is missing,
    // the SDK's version is looked up.
    static void compile(const std::vector<std::string>& arguments, const std::optional<AppleSDK>& sdk = std::nullopt,
                        std::optional<SwiftVersion> swiftVersion = std::nullopt,
                        const std::optional<std::string>& targetVersion = std::nullopt,
                        const std::optional<std::string>& output = std::nullopt);
};

class XcodeBuild : public DevTool {
public:
    // Launches xcodebuild and hands its listing to parseSDKs, which is separate and can be used on
    // any text without starting a program.
    static std::vector<AppleSDK> availableSDKs();
    // The SDKs named by the lines of a "-showsdks" listing.
    static std::vector<AppleSDK> parseSDKs(const std::string& listing);
};

} // namespace qo
