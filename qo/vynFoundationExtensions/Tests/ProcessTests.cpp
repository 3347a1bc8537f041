/*
 * Launches real child processes, mostly short /bin/sh scripts, and checks what comes back through
 * each way of running them. Some calls hand the exit status to the caller, while others throw
 * NSTask::Error on a nonzero status and otherwise return the output as text, lines, bytes, a
 * property list or JSON. The rest covers how command lines are split, printed and looked up on the
 * path. A Process is built anew for each launch.
 */
#include "vynFoundationExtensions/Process.h"

#include "Foundation/NSError.h"
#include "Foundation/PropertyListSerialization.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace qo {
namespace {

using List = std::vector<std::string>;

// The script travels as a single argument after -c, so the shell alone parses its quotes and
// escapes.
Process shell(const std::string& script) { return Process("/bin/sh", {"-c", script}); }

TEST(ProcessTests, StatusesComeBackOrThrow) {
    for (int status : {0, 1, 2, 77}) {
        EXPECT_EQ(shell("exit " + std::to_string(status)).launchAndWait(), status);
        // Zero is the one status here for which run() must return normally; the others have to
        // throw and carry the status along.
        if (status == 0) {
            EXPECT_NO_THROW(shell("exit 0").run());
            continue;
        }
        try {
            shell("exit " + std::to_string(status)).run();
            // ADD_FAILURE records the problem and lets the loop go on to the remaining statuses,
            // where FAIL would leave the test.
            ADD_FAILURE() << "no error for " << status;
        } catch (const NSTask::Error& error) {
            EXPECT_EQ(error.kind(), NSTask::Error::Kind::unexpectedTerminationStatus);
            EXPECT_EQ(error.status(), status);
            EXPECT_FALSE(error.file().empty());
            EXPECT_GT(error.line(), 0u);
        }
    }
}

TEST(ProcessTests, ExitCodesMapStatuses) {
    EXPECT_EQ(shell("exit 0").runReturningExitCode().kind(), ExitCode::Kind::success);
    EXPECT_EQ(shell("exit 1").runReturningExitCode().kind(), ExitCode::Kind::failure);
    // 0 and 1 have kinds of their own; another status such as 2 keeps its number in value().
    auto other = shell("exit 2").runReturningExitCode();
    EXPECT_EQ(other.kind(), ExitCode::Kind::status);
    EXPECT_EQ(other.value(), 2);
}

// $$ is the shell's own process id, so the script kills itself. The bare signal number comes back,
// which makes this result equal to that of a script ending in exit 9.
TEST(ProcessTests, ASignalledChildReportsTheSignal) { EXPECT_EQ(shell("kill -9 $$").launchAndWait(), 9); }

TEST(ProcessTests, AMissingToolFailsToLaunch) {
    Process missing("/no/such/tool");
    EXPECT_THROW(missing.launchAndWait(), NSError);
    Process capturing("/no/such/tool");
    Data output;
    EXPECT_THROW(capturing.runCapturingOutput(output), NSError);
}

TEST(ProcessTests, OutputIsCapturedAndTrimmed) {
    EXPECT_EQ(shell("printf '/usr/bin/tool\\n'").runReadingOutput(), "/usr/bin/tool");
    EXPECT_EQ(shell("printf '\\n'").runReadingOutput(), "");
    EXPECT_EQ(shell("printf '  two words \\t\\n\\n'").runReadingOutput(), "two words");
    // The empty line in the middle is kept, while the final newline adds no fourth entry.
    EXPECT_EQ(shell("printf 'one\\n\\nthree\\n'").runReadingLines(), (List{"one", "", "three"}));
    // Octal 377 is the byte 0xFF, which never occurs in UTF-8, so the output cannot become text
    // and the answer is empty.
    EXPECT_EQ(shell("printf '\\377\\n'").runReadingOutput(), "");

    // The variable has to be set before the launch, because a child gets its environment when it
    // starts.
    setenv("QO_PROCESS_TEST", "inherited", 1);
    EXPECT_EQ(shell("echo \"$QO_PROCESS_TEST\"").runReadingOutput(), "inherited");
    unsetenv("QO_PROCESS_TEST");
}

TEST(ProcessTests, OutputStringKeepsTheStatus) {
    auto [status, text] = shell("printf 'partial'; exit 3").runReadingOutputString();
    EXPECT_EQ(status, 3);
    EXPECT_EQ(text, "partial");
    // A child that prints nothing gives no string at all, not an empty one.
    EXPECT_EQ(shell("true").runReadingOutputString().second, std::nullopt);
    // Octal 303 opens a two-byte UTF-8 sequence that is cut off here, so there is no text to
    // return.
    EXPECT_EQ(shell("printf 'caf\\303'").runReadingOutputString().second, std::nullopt);

    // The earlier content must be replaced, not appended to.
    Data buffer("old");
    EXPECT_EQ(shell("printf 'new'").runCapturingOutput(buffer), 0);
    EXPECT_EQ(buffer, Data("new"));

    // A failing status wins over output that was already written.
    EXPECT_THROW(shell("printf 'ignored'; exit 4").runReadingData(), NSTask::Error);
}

TEST(ProcessTests, PropertyListOutputMustBeADictionary) {
    auto dictionary = shell("printf '<plist version=\"1.0\"><dict><key>sdk</key><string>macosx</string></dict></plist>'")
                          .runReadingPropertyList();
    // Stops the test if the key is missing, because the next line dereferences the result.
    ASSERT_NE(dictionary.find(Any("sdk")), nullptr);
    EXPECT_EQ(dictionary.find(Any("sdk"))->as<std::string>(), "macosx");
    try {
        shell("printf '<plist version=\"1.0\"><array/></plist>'").runReadingPropertyList();
        FAIL() << "no error";
    } catch (const NSTask::Error& error) {
        // The list parses but its root is an array, so the error names the type that was wanted.
        // Bytes that do not parse at all give the parser's ReadError instead, as checked below.
        EXPECT_EQ(error.kind(), NSTask::Error::Kind::unableToConvertToDesiredType);
        EXPECT_EQ(error.typeName(), "Dictionary<AnyHashable, Any>");
    }
    EXPECT_THROW(shell("printf 'not a list'").runReadingPropertyList(), PropertyListSerialization::ReadError);
    // The output is a valid dictionary, so the exit status alone causes this error.
    EXPECT_THROW(shell("printf '<plist version=\"1.0\"><dict/></plist>'; exit 1").runReadingPropertyList(),
                 NSTask::Error);
}

TEST(ProcessTests, JSONOutputMustHaveTheRequestedShape) {
    auto dictionary = shell("printf '{\"sdk\": \"macosx\", \"n\": 2}'").runReadingJSONDictionary();
    ASSERT_NE(dictionary.find(Any("n")), nullptr);
    EXPECT_EQ(dictionary.find(Any("n"))->as<int>(), 2);
    auto array = shell("printf '[{\"a\": 1}, {}]'").runReadingJSONArray();
    EXPECT_EQ(array.size(), 2u);

    const std::pair<const char*, const char*> wrongShapes[] = {
        {"[1, 2]", "Array<Dictionary<AnyHashable, Any>>"},
        {"{\"a\": 1}", "Array<Dictionary<AnyHashable, Any>>"},
    };
    // The first text is an array whose elements are numbers, the second is no array at all; both
    // report the full requested type.
    for (auto [json, typeName] : wrongShapes) {
        try {
            shell(std::string("printf '") + json + "'").runReadingJSONArray();
            ADD_FAILURE() << "no error for " << json;
        } catch (const NSTask::Error& error) {
            EXPECT_EQ(error.kind(), NSTask::Error::Kind::unableToConvertToDesiredType);
            EXPECT_EQ(error.typeName(), typeName);
        }
    }
    try {
        shell("printf '[{}]'").runReadingJSONDictionary();
        FAIL() << "no error";
    } catch (const NSTask::Error& error) {
        EXPECT_EQ(error.typeName(), "Dictionary<AnyHashable, Any>");
    }
    // Broken JSON surfaces as NSError, unlike well-formed JSON of the wrong shape.
    EXPECT_THROW(shell("printf '{broken'").runReadingJSONDictionary(), NSError);
    EXPECT_THROW(shell("printf '{}'; exit 5").runReadingJSONDictionary(), NSTask::Error);
}

TEST(ProcessTests, LargeOutputIsDrainedCompletely) {
    // Far more than a pipe holds, so the child blocks unless the parent reads while it runs.
    auto data = shell("head -c 3000000 /dev/zero | tr '\\000' 'q'; printf 'end'").runReadingData();
    // 3,000,000 filler bytes plus the three of "end"; a lost tail or a lost block would change the
    // count.
    ASSERT_EQ(data.count(), 3000003u);
    EXPECT_TRUE(data.view().ends_with("qqend"));
}

TEST(ProcessTests, ArgumentsLineSplitsIntoWords) {
    struct Case {
        const char* line;
        List expected;
    } cases[] = {
        {"-sdk 'iphone os' -v", {"-sdk", "iphone os", "-v"}},
        {"'a b c'", {"a b c"}},
        {"a  b", {"a", "", "b"}},
        {"'open", {}},
        {"  \n", {}},
        {"\"quoted\" plain", {"quoted", "plain"}},
        {"x 'first 'second run' y", {"x", "second run", "y"}},
        {"closes' alone", {"closes", "alone"}},
        {"' a", {"", "a"}},
        {"\tlead trail\t", {"lead", "trail"}},
    };
    // Single and double quotes group words, and two spaces in a row leave an empty word between
    // them. An opening quote that is never closed yields no words, as in 'open, whereas a quote
    // directly after a word, as in closes', just ends that word.
    for (const auto& c : cases) {
        auto process = Process::envArgumentsLine("tool", c.line);
        List expected = c.expected;
        // The tool's name comes first because /usr/bin/env, which is what gets launched, looks it
        // up on the path.
        expected.insert(expected.begin(), "tool");
        EXPECT_EQ(process.arguments(), expected) << "line: [" << c.line << "]";
        EXPECT_EQ(process.launchPath(), "/usr/bin/env");
    }
}

TEST(ProcessTests, EnvFindsToolsOnThePath) {
    auto process = Process::env("xcrun", {"--sdk", "macosx"});
    EXPECT_EQ(process.launchPath(), "/usr/bin/env");
    EXPECT_EQ(process.arguments(), (List{"xcrun", "--sdk", "macosx"}));
    EXPECT_EQ(Process::env("sh", {"-c", "echo found"}).runReadingOutput(), "found");
}

TEST(ProcessTests, CommandLineQuotesArgumentsWithSpaces) {
    // An argument with a space is wrapped in double quotes, but quotes inside it are copied as
    // they are, so the line is not always valid shell input.
    EXPECT_EQ(Process("/usr/bin/env", {"tool", "two words", "say \"hi\""}).commandLine(),
              "/usr/bin/env tool \"two words\" \"say \"hi\"\"");
    EXPECT_EQ(Process().commandLine(), "");
    Process onlyArguments;
    onlyArguments.setArguments({"-v"});
    // Without a launch path there is no leading space.
    EXPECT_EQ(onlyArguments.commandLine(), "-v");
}

TEST(ProcessTests, WhichFindsToolsAndRunsNothingElse) {
    auto path = Process::which("sh", false);
    EXPECT_TRUE(path.ends_with("/sh")) << path;
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(Process::which("sh", true).ends_with("/sh"));

    testsupport::TemporaryDirectory folder;
    auto marker = folder / "marker";
    // Each name would create the marker file if a shell interpreted it, through a second command,
    // $( ) or backquotes.
    for (const auto& name : {"sh; touch " + marker, "$(touch " + marker + ")", "`touch " + marker + "`"}) {
        try {
            Process::which(name, false);
            ADD_FAILURE() << "found " << name;
        } catch (const NSTask::Error& error) {
            EXPECT_NE(error.status(), 0);
        }
        // The error alone is not enough: the lookup could fail after the command had already run,
        // so the file is checked too.
        EXPECT_FALSE(std::filesystem::exists(marker)) << name;
    }
    EXPECT_THROW(Process::which("no-such-tool-anywhere", false), NSTask::Error);
}

} // namespace
} // namespace qo
