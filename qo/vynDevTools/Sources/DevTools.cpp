/*
 * Builds argument lists for xcrun, swiftc and xcodebuild, launches them through Process::env and
 * turns what they print into strings or AppleSDK values. The XCRun queries and XCRun::process
 * share one helper that puts the SDK choice in front; Swiftc::compile adds its options and goes
 * through XCRun::run. What is known about each SDK sits in one constant table indexed by
 * AppleSDK::ID, which naming, target triples and the parsing of listings all read.
 */
#include "vynDevTools/DevTools.h"

#include "Foundation/CharacterSet.h"
#include "Foundation/NSString.h"

#include <array>

namespace qo {

namespace {

struct SDKInfo {
    const char* name;
    const char* triple;
    bool simulator;
};

// Rows must stand in the order of AppleSDK::ID, because info() uses the ID's number as the index:
// macOS is 2 and finds "macosx". A new ID needs a row here and an entry in allIDs().
constexpr std::array<SDKInfo, 8> sdkTable{{
    {"iphoneos", "arm64-apple-ios", false},
    {"iphonesimulator", "x86_64-apple-ios", true},
    {"macosx", "x86_64-apple-macosx", false},
    {"appletvos", "arm64-apple-tvos", false},
    {"appletvsimulator", "x86_64-apple-tvos", true},
    {"watchos", "armv7k-apple-watchos", false},
    {"watchsimulator", "i386-apple-watchos", true},
    {"driverkit", "x86_64-apple-driverkit", false},
}};

const SDKInfo& info(AppleSDK::ID id)
{
    // at() throws std::out_of_range for an ID cast from a number outside the table.
    return sdkTable.at(static_cast<std::size_t>(id));
}

// The SDK choice goes ahead of the rest. For iOS with version "17.0" and {"--find", "clang"} the
// result is --sdk iphoneos17.0 --find clang; without an SDK it is just the rest.
std::vector<std::string> xcrunArguments(const std::optional<AppleSDK>& sdk, std::vector<std::string> rest)
{
    std::vector<std::string> arguments;
    if (sdk) arguments = {"--sdk", sdk->name()};
    arguments.insert(arguments.end(), rest.begin(), rest.end());
    return arguments;
}

std::string query(const std::optional<AppleSDK>& sdk, std::vector<std::string> option)
{
    return Process::env("xcrun", xcrunArguments(sdk, std::move(option))).runReadingOutput();
}

std::string trimmedOfBlanks(std::string_view text)
{
    auto first = text.find_first_not_of(" \t");
    // Text made only of blanks comes back empty, which parseSDKs takes as a line to skip.
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

const std::vector<AppleSDK::ID>& AppleSDK::allIDs()
{
    static const std::vector<ID> ids{ID::iOS,     ID::iOSSimulator,     ID::macOS,    ID::tvOS, ID::tvOSSimulator,
                                     ID::watchOS, ID::watchOSSimulator, ID::driverKit};
    return ids;
}

std::optional<AppleSDK::ID> AppleSDK::idFromRawValue(int rawValue)
{
    // With eight rows, 0 to 7 are accepted; -1 and 8 give no ID. The check makes the cast below
    // valid.
    if (rawValue < 0 || rawValue >= static_cast<int>(sdkTable.size())) return std::nullopt;
    return static_cast<ID>(rawValue);
}

std::string AppleSDK::sdkName(ID id) { return info(id).name; }
std::string AppleSDK::triplePrefix(ID id) { return info(id).triple; }
bool AppleSDK::isSimulator(ID id) { return info(id).simulator; }

std::string AppleSDK::targetTriple(ID id, const std::string& version)
{
    // For iOSSimulator and "17.0" this gives x86_64-apple-ios17.0-simulator. The version is
    // inserted as it stands.
    return triplePrefix(id) + version + (isSimulator(id) ? "-simulator" : "");
}

DevTool::Error DevTool::Error::failure(std::string tool, std::vector<std::string> arguments, std::int32_t code,
                                       std::optional<std::string> error)
{
    std::string command = tool + " ";
    // The tool name already ends in a space, so only the second and later arguments get one in
    // front. Arguments are not quoted.
    for (std::size_t i = 0; i < arguments.size(); ++i) command += (i ? " " : "") + arguments[i];
    std::string description =
        "Unexpected status code \"" + std::to_string(code) + "\" while executing `" + command + "`.";
    // A missing or empty error text adds no line to the message, but error() still returns exactly
    // what was passed.
    if (error && !error->empty()) description += "\n" + *error;
    // The message must be complete before this point, since the lines below move its ingredients
    // into the result.
    Error result(description);
    result.tool_ = std::move(tool);
    result.arguments_ = std::move(arguments);
    result.code_ = code;
    result.error_ = std::move(error);
    return result;
}

std::string XCRun::find(const std::string& tool, const std::optional<AppleSDK>& sdk)
{
    return query(sdk, {"--find", tool});
}

std::string XCRun::sdkPath(const std::optional<AppleSDK>& sdk) { return query(sdk, {"--show-sdk-path"}); }
std::string XCRun::sdkVersion(const std::optional<AppleSDK>& sdk) { return query(sdk, {"--show-sdk-version"}); }
std::string XCRun::sdkBuildVersion(const std::optional<AppleSDK>& sdk)
{
    return query(sdk, {"--show-sdk-build-version"});
}
std::string XCRun::sdkPlatformPath(const std::optional<AppleSDK>& sdk)
{
    return query(sdk, {"--show-sdk-platform-path"});
}
std::string XCRun::sdkPlatformVersion(const std::optional<AppleSDK>& sdk)
{
    return query(sdk, {"--show-sdk-platform-version"});
}

Process XCRun::process(const std::string& tool, const std::vector<std::string>& arguments,
                       const std::optional<AppleSDK>& sdk)
{
    // Everything after the tool's name is meant for the tool, so the caller's arguments come last,
    // behind the SDK choice and "--run".
    std::vector<std::string> rest{"--run", tool};
    rest.insert(rest.end(), arguments.begin(), arguments.end());
    return Process::env("xcrun", xcrunArguments(sdk, std::move(rest)));
}

std::optional<std::string> XCRun::run(const std::string& tool, const std::vector<std::string>& arguments,
                                      const std::optional<AppleSDK>& sdk, std::source_location where)
{
    auto child = process(tool, arguments, sdk);
    auto [status, output] = child.runReadingOutputString();
    // On a non-zero status the output is dropped and only the status and the caller's location
    // travel with the exception.
    if (status != 0) throw NSTask::Error::unexpectedTerminationStatus(status, where);
    return output;
}

void Swiftc::compile(const std::vector<std::string>& arguments, const std::optional<AppleSDK>& sdk,
                     std::optional<SwiftVersion> swiftVersion, const std::optional<std::string>& targetVersion,
                     const std::optional<std::string>& output)
{
    std::vector<std::string> compilerArguments;
    if (sdk) {
        // Without a target version the SDK's own is asked for, which costs another xcrun launch
        // before the compiler starts. Without an SDK no "-target" is passed and targetVersion has
        // no effect.
        auto version = targetVersion ? *targetVersion : XCRun::sdkVersion(sdk);
        compilerArguments.insert(compilerArguments.end(), {"-target", AppleSDK::targetTriple(sdk->id, version)});
    }
    if (swiftVersion) compilerArguments.insert(compilerArguments.end(), {"-swift-version", argumentValue(*swiftVersion)});
    if (output) compilerArguments.insert(compilerArguments.end(), {"-o", *output});
    compilerArguments.insert(compilerArguments.end(), arguments.begin(), arguments.end());
    // The compiler's output is not returned; a failed compilation reaches the caller as the
    // exception from run().
    XCRun::run("swiftc", compilerArguments, sdk);
}

std::vector<AppleSDK> XcodeBuild::availableSDKs()
{
    return parseSDKs(Process::env("xcodebuild", {"-showsdks"}).runReadingOutput());
}

// Traced on "iOS 17.0 -sdk iphoneos17.0": the text after the marker is "iphoneos17.0", the name
// matches at 0 with length 8, and the version is "17.0". Lines without a marker or without a known
// name are skipped; the rest keep their order, repeats included.
std::vector<AppleSDK> XcodeBuild::parseSDKs(const std::string& listing)
{
    std::vector<AppleSDK> sdks;
    for (const auto& line : NSString(listing).componentsSeparatedByCharactersInSet(CharacterSet::newlines())) {
        auto text = line.utf8();
        auto marker = text.find("-sdk");
        if (marker == std::string::npos) continue;
        // The 4 is the length of "-sdk", so the search for a name starts behind the marker.
        auto rest = trimmedOfBlanks(std::string_view(text).substr(marker + 4));
        if (rest.empty()) continue;
        // No SDK name in the table is contained in another, so the order of the IDs does not
        // affect which name fits.
        for (auto id : AppleSDK::allIDs()) {
            auto name = AppleSDK::sdkName(id);
            auto at = rest.find(name);
            if (at == std::string::npos) continue;
            // Whatever follows the name becomes the version, which is empty when the name ends the
            // line.
            sdks.push_back({id, rest.substr(at + name.size())});
            break;
        }
    }
    return sdks;
}

} // namespace qo
