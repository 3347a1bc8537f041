/*
 * Feeds configurations to the two ways of reading them and checks which values come out and which
 * input is refused. fromJSON() works on data in memory and reports a bad value by throwing an
 * Error; load() works on a path and answers with an empty result and a log line, so that the
 * application can go on without a service. The helpers build a valid JSON text in which single
 * values can be replaced or a member added. The default secret contains "s3cret", and the tests
 * search error messages and log lines for that text to be sure that no secret is shown.
 */
#include "OndrixAppTarget/Real/Api/ServiceConfiguration.h"

#include "../../Tests/TestLogCapture.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace ondrix {
namespace {

// The values are pasted in without escaping, so they must not contain quotes or backslashes. The
// address for "dev" is fixed; the others are chosen by the caller.
std::string file(const std::string& offline, const std::string& prod, const std::string& origin = "https://ondrix.test",
                 const std::string& secret = "s3cret-value")
{
    return R"({"api": {"offline": ")" + offline + R"(", "prod": ")" + prod + R"(", "dev": "https://dev.ondrix.test"},
               "origin": ")" + origin + R"(", "tokenSecret": ")" + secret + "\"}";
}

// The file with one more member.
std::string withMember(std::string json, const std::string& member)
{
    // The last '}' closes the outer object, so the member lands at top level after the existing
    // ones: {"a": 1} with "b": 2 becomes {"a": 1, "b": 2}. The text needs a closing brace and at
    // least one member, as the comma is always added.
    json.insert(json.rfind('}'), ", " + member);
    return json;
}

TEST(ServiceConfigurationTest, ReadsTheEnvironmentsValues)
{
    auto json = Data(std::string_view(file("http://127.0.0.1:8080/", "https://api.ondrix.test")));
    auto offline = ServiceConfiguration::fromJSON(json, EnvironmentName::offline);
    // The slash at the end of the given address is removed.
    EXPECT_EQ(offline.apiBaseURL, "http://127.0.0.1:8080");
    EXPECT_EQ(offline.origin, "https://ondrix.test");
    EXPECT_EQ(offline.tokenSecret, "s3cret-value");
    // The JSON says nothing of a timeout or an envelope key, so this and the next line check the
    // defaults: 60 and an empty string, not an error.
    EXPECT_EQ(offline.requestTimeout, 60);
    EXPECT_EQ(offline.envelopeKey, "");
    auto withKey = withMember(file("http://127.0.0.1:8080/", "https://api.ondrix.test"),
                              R"("envelopeKey": "0123456789abcdef0123456789ABCDEF")");
    EXPECT_EQ(ServiceConfiguration::fromJSON(Data(std::string_view(withKey)), EnvironmentName::prod).envelopeKey,
              "0123456789abcdef0123456789ABCDEF");
    EXPECT_EQ(ServiceConfiguration::fromJSON(json, EnvironmentName::prod).apiBaseURL, "https://api.ondrix.test");
    EXPECT_EQ(ServiceConfiguration::fromJSON(json, EnvironmentName::dev).apiBaseURL, "https://dev.ondrix.test");
}

TEST(ServiceConfigurationTest, RefusesUnsafeOrMissingValuesWithoutNamingThem)
{
    struct Case {
        std::string json;
        EnvironmentName env;
        std::string reason;
    };
    std::vector<Case> cases = {
        {file("http://127.0.0.1:1", "http://api.ondrix.test"), EnvironmentName::prod, "\"api.prod\" must use https"},
        {file("http://10.0.0.5:8080", "https://a.test"), EnvironmentName::offline, "\"api.offline\" must use https"},
        {file("http://localhost:1", "https://a.test", "http://ondrix.test"), EnvironmentName::offline,
         "\"origin\" must be an https origin"},
        {file("http://localhost:1", "https://a.test", "https://ondrix.test", ""), EnvironmentName::offline,
         "missing \"tokenSecret\""},
        {file("", "https://a.test"), EnvironmentName::offline, "missing \"api.offline\""},
        {file("no address", "https://a.test"), EnvironmentName::offline, "\"api.offline\" is not an absolute address"},
        {R"({"origin": "https://o.test"})", EnvironmentName::prod, "missing \"api\""},
        {"[1, 2]", EnvironmentName::prod, "not a JSON object"},
        {"{", EnvironmentName::prod, "not a JSON object"},
        {withMember(file("http://localhost:1", "https://a.test"), R"("envelopeKey": "s3cret-but-short")"),
         EnvironmentName::prod, "\"envelopeKey\" must be 32 ASCII characters"},
        {withMember(file("http://localhost:1", "https://a.test"), R"("envelopeKey": 32)"), EnvironmentName::prod,
         "\"envelopeKey\" must be 32 ASCII characters"},
    };
    for (const auto& c : cases) {
        try {
            ServiceConfiguration::fromJSON(Data(std::string_view(c.json)), c.env);
            // Reached only if nothing was thrown, which means that a bad configuration was
            // accepted.
            ADD_FAILURE() << c.json;
        } catch (const ServiceConfiguration::Error& error) {
            // Compares only the start of the message, so it may go on with further detail, as long
            // as the secret is not part of it.
            EXPECT_TRUE(std::string(error.what()).starts_with(c.reason)) << error.what();
            EXPECT_EQ(std::string(error.what()).find("s3cret"), std::string::npos);
        }
    }
}

TEST(ServiceConfigurationTest, WithoutAUsableFileNoServiceIsConfigured)
{
    testsupport::TemporaryDirectory folder;
    test::TestLogCapture capture;
    // A missing file gives an empty result and no exception.
    EXPECT_FALSE(ServiceConfiguration::load(EnvironmentName::prod, folder / "absent.json"));

    auto unsafe = folder.writeFile("unsafe.json", file("http://127.0.0.1:1", "http://api.ondrix.test"));
    EXPECT_FALSE(ServiceConfiguration::load(EnvironmentName::prod, unsafe));
    // Covers the lines of both failed loads, since the capture began before the first one.
    for (const auto& line : capture.lines())
        EXPECT_EQ(line.message.find("s3cret"), std::string::npos);

    auto good = folder.writeFile("good.json", file("http://127.0.0.1:1", "https://api.ondrix.test"));
    auto loaded = ServiceConfiguration::load(EnvironmentName::prod, good);
    ASSERT_TRUE(loaded);
    // The loaded configuration remembers the environment it was read for, not only that
    // environment's address.
    EXPECT_EQ(loaded->serverEnv, EnvironmentName::prod);
}

// A pipe must not hold the start, a link to a device not read on without end, and JSON nested far deeper
// than any configuration not reach the recursion that reads values: each is one "Unusable" line, and the
// application goes on without a service.
TEST(ServiceConfigurationTest, WhatIsNotARegularFileWithinTheBoundOrNestsTooDeepIsUnusable)
{
    testsupport::TemporaryDirectory folder;
    struct Case {
        const char* name;
        // Creates the entry at the given path. It is a function because the cases need different
        // kinds of entry: a pipe, a link or a file.
        std::function<void(const std::string& path)> make;
        const char* reason;
    };
    // Opening a pipe for reading normally blocks until somebody opens it for writing, and
    // /dev/zero has no end, so both must be refused by their kind and not by reading them.
    const std::vector<Case> cases = {
        {"a pipe nobody writes to", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "because it is not a regular file"},
        {"a link to /dev/zero", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "because it is not a regular file"},
        {"2 MiB",
         [](const std::string& path) {
             // The stream is a temporary and closes at the end of this statement, so the text is
             // on file before the size changes. Growing it to 2 << 20 = 2,097,152 bytes fills the
             // rest with zeros, and the size alone puts it over the bound of 1 MiB.
             std::ofstream(path) << file("http://127.0.0.1:1", "https://api.ondrix.test");
             std::filesystem::resize_file(path, 2 << 20);
         },
         "because it is larger than 1 MiB"},
        {"nested 100,000 deep",
         [](const std::string& path) {
             // The brackets are balanced, so the depth is the only thing wrong, and about 200,000
             // characters stay well below 1 MiB. Mode 0600 avoids the extra warning about files
             // that others can read, as exactly one line is expected.
             std::ofstream(path) << withMember(file("http://127.0.0.1:1", "https://api.ondrix.test"),
                                               "\"extra\": " + std::string(100000, '[') + std::string(100000, ']'));
             ::chmod(path.c_str(), 0600);
         },
         "not a JSON object"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        std::string path = folder / ("service-" + std::to_string(i) + ".json");
        c.make(path);
        // Begins after the entry is made and is new for each case, so the single line expected
        // below comes from load() alone.
        test::TestLogCapture capture;
        EXPECT_FALSE(ServiceConfiguration::load(EnvironmentName::prod, path));
        auto lines = capture.lines();
        // Fatal, because the checks below read lines[0].
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, qo::LogLevel::error);
        EXPECT_TRUE(lines[0].message.starts_with("Unusable service configuration " + path + ": ")) << lines[0].message;
        EXPECT_NE(lines[0].message.find(c.reason), std::string::npos) << lines[0].message;
        EXPECT_TRUE(lines[0].message.ends_with("; nothing is sent.")) << lines[0].message;
    }
}

// The file holds the token secret: one that others may read is used, with one warning that names it and
// says to make it private; a private one gives none.
TEST(ServiceConfigurationTest, AFileOthersMayReadIsUsedWithAWarning)
{
    testsupport::TemporaryDirectory folder;
    auto path = folder.writeFile("service.json", file("http://127.0.0.1:1", "https://api.ondrix.test"));
    // 0644 lets group and others read, 0640 only the group, 0604 only others and 0600 neither, so
    // each kind of foreign access is tried by itself too. The trace prints these as decimal
    // numbers: 420, 416, 388 and 384.
    for (auto mode : {0644, 0640, 0604, 0600}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        test::TestLogCapture capture;
        // The load succeeds in all four modes; the permissions decide only whether there is a
        // warning.
        EXPECT_TRUE(ServiceConfiguration::load(EnvironmentName::prod, path));
        std::vector<std::string> warnings;
        for (const auto& line : capture.lines())
            if (line.level == qo::LogLevel::warn)
                warnings.push_back(line.message);
        // The private file is the counter-check: without it, a warning given for every file would
        // pass unnoticed.
        if (mode == 0600) {
            EXPECT_TRUE(warnings.empty());
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0], "The service configuration " + path + " can be read by other users: make it private (chmod 600).");
    }
}

}  // namespace
}  // namespace ondrix
