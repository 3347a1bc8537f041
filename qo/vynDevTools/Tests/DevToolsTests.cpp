/*
 * Tests the developer tool wrappers without the real tools. The plain tests check names, target
 * triples, listing parsing and error text. The fixture tests put shell scripts first on PATH, call
 * a wrapper and read back the arguments the script received. A script overwrites its record on
 * each call, so when a wrapper starts a tool twice, the assertions see the second call.
 */
#include "vynDevTools/DevTools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

using qo::AppleSDK;
using ID = AppleSDK::ID;

namespace {

// Stub tools on a PATH of their own; each records its arguments, one a line, in "<tool>.args".
class StubTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vynDevTools-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable local string, and creates
        // the directory under that name.
        dir_ = ::mkdtemp(pattern.data());
        oldPath_ = std::getenv("PATH");
        ::setenv("PATH", (dir_ + ":" + oldPath_).c_str(), 1);
    }
    // PATH belongs to the whole process, so it has to be restored for the tests that run
    // afterwards.
    void TearDown() override
    {
        ::setenv("PATH", oldPath_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }

    // The arguments are recorded before the body runs, so they are kept even when the body exits
    // early. The body's exit status becomes the tool's.
    void stub(const std::string& tool, const std::string& body)
    {
        auto path = dir_ + "/" + tool;
        // The temporary stream closes the file at the end of this statement; a script still open
        // for writing could not be executed.
        std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << dir_ << "/" << tool << ".args'\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
    }
    // Gives an empty list when the tool has not run, but one empty string when it ran without
    // arguments, since printf then still prints a newline.
    std::vector<std::string> recorded(const std::string& tool)
    {
        std::ifstream in(dir_ + "/" + tool + ".args");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::string dir_;
    std::string oldPath_;
};

using Args = std::vector<std::string>;

} // namespace

TEST(AppleSDK, Vocabulary)
{
    // 7 is the highest raw value accepted, so 8 and -1 test both sides of the range.
    EXPECT_EQ(AppleSDK::idFromRawValue(7), ID::driverKit);
    EXPECT_FALSE(AppleSDK::idFromRawValue(8));
    EXPECT_FALSE(AppleSDK::idFromRawValue(-1));
    EXPECT_EQ((AppleSDK{ID::iOSSimulator, "13.2"}.name()), "iphonesimulator13.2");
    EXPECT_EQ(AppleSDK::targetTriple(ID::iOSSimulator, "13.0"), "x86_64-apple-ios13.0-simulator");
    EXPECT_EQ(AppleSDK::targetTriple(ID::macOS, "10.15"), "x86_64-apple-macosx10.15");
    EXPECT_EQ(qo::argumentValue(qo::SwiftVersion::v4_2_0), "4.2");
    EXPECT_FALSE(qo::swiftVersionFromRawValue(3));
}

TEST(XcodeBuild, ParsesListing)
{
    // The listing mixes good lines with edge cases: headings and a blank line without an option,
    // Windows line ends, an unknown platform, and an option with nothing but whitespace after it.
    auto sdks = qo::XcodeBuild::parseSDKs("iOS SDKs:\n"
                                          "\tiOS 13.2                      \t-sdk iphoneos13.2\n"
                                          "\n"
                                          "iOS Simulator SDKs:\n"
                                          "\tSimulator - iOS 13.2          \t-sdk iphonesimulator13.2\n"
                                          "macOS SDKs:\r\n"
                                          "\tmacOS 10.15                   \t-sdk macosx10.15\r\n"
                                          "\tboth -sdk driverkitmacosx1.0\n"
                                          "\tnone -sdk plan9\n"
                                          "\tempty -sdk  \t\n");
    // Four entries remain: plan9 and the empty name are dropped, and driverkitmacosx1.0 is read as
    // macOS 1.0.
    std::vector<AppleSDK> expected{{ID::iOS, "13.2"}, {ID::iOSSimulator, "13.2"}, {ID::macOS, "10.15"}, {ID::macOS, "1.0"}};
    EXPECT_EQ(sdks, expected);
}

TEST(DevToolError, Description)
{
    EXPECT_STREQ(qo::DevTool::Error::failure("xcrun", {"--find", "swiftc"}, 2).what(),
                 "Unexpected status code \"2\" while executing `xcrun --find swiftc`.");
    // With no arguments the space after the tool name stays, and the extra output follows on a
    // line of its own.
    EXPECT_STREQ(qo::DevTool::Error::failure("t", {}, 1, "oops").what(),
                 "Unexpected status code \"1\" while executing `t `.\noops");
}

TEST_F(StubTools, QueriesPutTheSDKFirst)
{
    // The padding around the path shows that queries trim the output, unlike run in the next test.
    stub("xcrun", "echo '  /sdk/path  '");
    AppleSDK sdk{ID::iOSSimulator, "13.2"};
    struct Case {
        std::string (*query)(const std::optional<AppleSDK>&);
        std::string option;
    };
    for (const auto& [query, option] : std::vector<Case>{{qo::XCRun::sdkPath, "--show-sdk-path"},
                                                         {qo::XCRun::sdkVersion, "--show-sdk-version"},
                                                         {qo::XCRun::sdkBuildVersion, "--show-sdk-build-version"},
                                                         {qo::XCRun::sdkPlatformPath, "--show-sdk-platform-path"},
                                                         {qo::XCRun::sdkPlatformVersion, "--show-sdk-platform-version"}}) {
        EXPECT_EQ(query(sdk), "/sdk/path") << option;
        EXPECT_EQ(recorded("xcrun"), (Args{"--sdk", "iphonesimulator13.2", option}));
        // Without an SDK the --sdk pair is left out altogether, so the option is the sole
        // argument.
        query(std::nullopt);
        EXPECT_EQ(recorded("xcrun"), (Args{option}));
    }
    EXPECT_EQ(qo::XCRun::find("swiftc", sdk), "/sdk/path");
    EXPECT_EQ(recorded("xcrun"), (Args{"--sdk", "iphonesimulator13.2", "--find", "swiftc"}));
}

TEST_F(StubTools, RunKeepsOutputUntrimmedAndThrowsOnStatus)
{
    // The first argument is --run, so $2 is the name of the tool and selects how the stub behaves.
    stub("xcrun", "[ \"$2\" = quiet ] && exit 0; [ \"$2\" = fail ] && exit 3; echo ' out'");
    EXPECT_EQ(qo::XCRun::run("loud", {"a b"}), " out\n");
    EXPECT_EQ(recorded("xcrun"), (Args{"--run", "loud", "a b"}));
    // A successful run that prints nothing gives nullopt, not an empty string.
    EXPECT_EQ(qo::XCRun::run("quiet", {}), std::nullopt);
    try {
        qo::XCRun::run("fail", {});
        FAIL() << "no error";
    } catch (const NSTask::Error& error) {
        EXPECT_EQ(error.kind(), NSTask::Error::Kind::unexpectedTerminationStatus);
        EXPECT_EQ(error.status(), 3);
    }
}

TEST_F(StubTools, SwiftcArguments)
{
    // In a version query $3 is the query option and the stub prints 13.0. In the compile call $3
    // is --run, so the same stub prints nothing and succeeds.
    stub("xcrun", "[ \"$3\" = --show-sdk-version ] && echo 13.0; exit 0");
    // No target version is passed, so the 13.0 in the expected triple comes from the version query
    // made before the compile call.
    qo::Swiftc::compile({"a.swift"}, AppleSDK{ID::iOSSimulator, ""}, qo::SwiftVersion::v5_0_0, std::nullopt, "out");
    EXPECT_EQ(recorded("xcrun"), (Args{"--sdk", "iphonesimulator", "--run", "swiftc", "-target",
                                       "x86_64-apple-ios13.0-simulator", "-swift-version", "5", "-o", "out", "a.swift"}));
    qo::Swiftc::compile({"a.swift"}, AppleSDK{ID::macOS, ""}, std::nullopt, "10.15");
    EXPECT_EQ(recorded("xcrun"), (Args{"--sdk", "macosx", "--run", "swiftc", "-target", "x86_64-apple-macosx10.15", "a.swift"}));
    // Without an SDK there is no platform to build a triple from, so the given version has no
    // effect.
    qo::Swiftc::compile({"a.swift"}, std::nullopt, std::nullopt, "10.15");
    EXPECT_EQ(recorded("xcrun"), (Args{"--run", "swiftc", "a.swift"}));
}

TEST_F(StubTools, AvailableSDKsAndFailures)
{
    stub("xcodebuild", "echo 'macOS SDKs:'; printf '\\tmacOS 10.15 \\t-sdk macosx10.15\\n'");
    EXPECT_EQ(qo::XcodeBuild::availableSDKs(), (std::vector<AppleSDK>{{ID::macOS, "10.15"}}));
    EXPECT_EQ(recorded("xcodebuild"), (Args{"-showsdks"}));
    stub("xcodebuild", "exit 1");
    EXPECT_THROW(qo::XcodeBuild::availableSDKs(), NSTask::Error);
    stub("xcrun", "exit 2");
    EXPECT_THROW(qo::Swiftc::compile({}, AppleSDK{ID::iOS, ""}), NSTask::Error);
    // The last recorded call is the version query, which shows that its failure stopped compile
    // before swiftc was run.
    EXPECT_EQ(recorded("xcrun"), (Args{"--sdk", "iphoneos", "--show-sdk-version"}));
}
