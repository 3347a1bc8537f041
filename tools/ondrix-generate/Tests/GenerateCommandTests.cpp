#include "CommandRun.h"

#include "OndrixGenerate/DocumentConverter.h"
#include "OndrixGenerate/GenerateCommand.h"
#include "OndrixGenerate/OutputDirectory.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace ondrix::generate {
namespace {

namespace fs = std::filesystem;

// Answers each path with a prepared document and records what it was asked.
class FakeConverter : public DocumentConverter {
public:
    std::map<std::string, ConvertedDocument> documents;
    std::vector<std::string> asked;
    std::vector<HeaderValues> headers;

    ConvertedDocument convert(const std::string& path, const HeaderValues& header) override
    {
        asked.push_back(path);
        headers.push_back(header);
        if (auto found = documents.find(path); found != documents.end())
            return found->second;
        return {.failure = "cannot read the file"};
    }
};

test::CommandRun run(FakeConverter& converter, const std::vector<std::string>& arguments)
{
    return test::runCommand(converter, arguments);
}

ConvertedDocument documentWith(std::vector<ConvertedFile> files, std::vector<std::string> problems = {})
{
    return {.files = std::move(files), .problems = std::move(problems)};
}

std::vector<std::string> entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(GenerateArguments, ReadsOptionsAndFiles)
{
    const auto parsed = parseArguments({"--output", "out", "--author", "Ann", "--company", "", "--date", "2024-02-29",
                                        "a.xib", "--", "--b.storyboard"});
    ASSERT_TRUE(std::holds_alternative<GenerateOptions>(parsed));
    const auto& options = std::get<GenerateOptions>(parsed);
    EXPECT_EQ(options.outputDirectory, "out");
    EXPECT_EQ(options.author, "Ann");
    EXPECT_EQ(options.company, "");
    EXPECT_EQ(options.date, (CalendarDay{2024, 2, 29}));
    EXPECT_EQ(options.files, (std::vector<std::string>{"a.xib", "--b.storyboard"}));
}

TEST(GenerateArguments, UsageErrorsExitWithTwoAndPrintTheUsage)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--output", "out"},
        {"--frobnicate", "a.xib"},
        {"a.xib", "--author"},
        {"--output", "", "a.xib"},
        {"--date", "2023-02-29", "a.xib"},
        {"--date", "2026-13-01", "a.xib"},
        {"--date", "2026-1-01", "a.xib"},
        {"--date", "26-01-01xx", "a.xib"},
        {"--date", "2026-00-10", "a.xib"},
    };
    for (const auto& arguments : cases) {
        FakeConverter converter;
        const auto result = run(converter, arguments);
        SCOPED_TRACE(testing::PrintToString(arguments));
        EXPECT_EQ(result.status, exitUsage);
        EXPECT_NE(result.errors.find("usage: ondrix-generate"), std::string::npos);
        EXPECT_TRUE(result.output.empty());
        EXPECT_TRUE(converter.asked.empty());
    }
}

TEST(GenerateArguments, HelpPrintsTheUsageAndConvertsNothing)
{
    FakeConverter converter;
    const auto result = run(converter, {"--help", "a.xib"});
    EXPECT_EQ(result.status, exitSuccess);
    EXPECT_EQ(result.output.rfind("usage: ondrix-generate [--output DIR]", 0), 0u);
    EXPECT_TRUE(converter.asked.empty());
}

TEST(GenerateCommand, PrintsEveryFileAfterItsNameAndProblemsToStandardError)
{
    FakeConverter converter;
    converter.documents["a.xib"] = documentWith({{"A.swift", "class A {}\n\n"}, {"B.swift", "class B {}\n\n"}},
                                                {"Element:1 - first", "Element:2 - second"});
    converter.documents["c.xib"] = documentWith({{"A.swift", "class A2 {}\n\n"}});
    const auto result = run(converter, {"--author", "Ann", "--date", "2026-12-14", "a.xib", "c.xib"});
    EXPECT_EQ(result.status, exitSuccess);
    EXPECT_EQ(result.output, "// A.swift\nclass A {}\n\n// B.swift\nclass B {}\n\n// A.swift\nclass A2 {}\n\n");
    EXPECT_EQ(result.errors, "a.xib: Element:1 - first\na.xib: Element:2 - second\n");
    ASSERT_EQ(converter.headers.size(), 2u);
    EXPECT_EQ(converter.headers[0].author, "Ann");
    EXPECT_EQ(converter.headers[0].company, "Company");
    EXPECT_EQ(converter.headers[0].date, (CalendarDay{2026, 12, 14}));
}

TEST(GenerateCommand, EachProblemStaysOnOneLine)
{
    FakeConverter converter;
    converter.documents["a\nb.xib"] =
        documentWith({{"A.swift", "class A {}\n"}}, {"Element:1 - value \"x\ny\r\tz\x01\x7f\" is not a number"});
    const auto result = run(converter, {"a\nb.xib"});
    EXPECT_EQ(result.errors, "a\\nb.xib: Element:1 - value \"x\\ny\\r\\tz\\x01\\x7f\" is not a number\n");
}

TEST(GenerateCommand, ADocumentThatFailsExitsWithOneAfterTheOthersAreDone)
{
    FakeConverter converter;
    converter.documents["good.xib"] = documentWith({{"Good.swift", "class Good {}\n"}});
    converter.documents["bad.xib"] = {.failure = "The root tag is not \"document\"."};
    const auto result = run(converter, {"bad.xib", "missing.xib", "good.xib"});
    EXPECT_EQ(result.status, exitFailure);
    EXPECT_EQ(converter.asked, (std::vector<std::string>{"bad.xib", "missing.xib", "good.xib"}));
    EXPECT_EQ(result.errors, "bad.xib: The root tag is not \"document\".\nmissing.xib: cannot read the file\n");
    EXPECT_EQ(result.output, "// Good.swift\nclass Good {}\n");
}

TEST(GenerateCommand, AWatchDocumentPrintsItsMessageAndGeneratesNothing)
{
    FakeConverter converter;
    converter.documents["watch.storyboard"] = {.compatibility = "not for this platform"};
    const auto result = run(converter, {"watch.storyboard"});
    EXPECT_EQ(result.status, exitSuccess);
    EXPECT_EQ(result.errors, "watch.storyboard: not for this platform\n");
    EXPECT_TRUE(result.output.empty());
}

TEST(GenerateCommand, WritesFilesIntoANewFolderAndReplacesExistingOnes)
{
    testsupport::TemporaryDirectory temporary;
    const auto folder = temporary / "made/for/output";
    FakeConverter converter;
    converter.documents["a.xib"] = documentWith({{"A.swift", "new A\n"}, {"B.swift", "new B\n"}});
    ASSERT_EQ(run(converter, {"--output", folder, "a.xib"}).status, exitSuccess);
    temporary.writeFile("made/for/output/A.swift", "old A, longer than the new one\n");

    const auto result = run(converter, {"--output", folder, "a.xib"});
    EXPECT_EQ(result.status, exitSuccess);
    EXPECT_TRUE(result.output.empty());
    EXPECT_TRUE(result.errors.empty()) << result.errors;
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"A.swift", "B.swift"}));
    EXPECT_EQ(temporary.readFile("made/for/output/A.swift"), "new A\n");
    EXPECT_EQ(temporary.readFile("made/for/output/B.swift"), "new B\n");
}

TEST(GenerateCommand, ASecondFileOfTheSameNameGetsANumberedNameAndAWarning)
{
    testsupport::TemporaryDirectory temporary;
    FakeConverter converter;
    converter.documents["a.xib"] = documentWith({{"View.swift", "first\n"}, {"View.swift", "second\n"}});
    converter.documents["b.xib"] = documentWith({{"View.swift", "third\n"}});
    const auto result = run(converter, {"--output", temporary.path(), "a.xib", "b.xib"});
    EXPECT_EQ(result.status, exitSuccess);
    EXPECT_EQ(entries(temporary.path()), (std::vector<std::string>{"View-2.swift", "View-3.swift", "View.swift"}));
    EXPECT_EQ(temporary.readFile("View.swift"), "first\n");
    EXPECT_EQ(temporary.readFile("View-2.swift"), "second\n");
    EXPECT_EQ(temporary.readFile("View-3.swift"), "third\n");
    EXPECT_EQ(result.errors,
              "a.xib: warning: View.swift was generated more than once; this one is View-2.swift\n"
              "b.xib: warning: View.swift was generated more than once; this one is View-3.swift\n");
}

TEST(GenerateCommand, NamesThatAreNotPlainAreRefusedAndNothingLandsOutsideTheFolder)
{
    const std::vector<std::string> names = {"", ".", "..", "../x.swift", "a/b.swift", "/etc/x.swift", "x..swift",
                                            std::string("a\0b.swift", 9)};
    for (const auto& name : names) {
        SCOPED_TRACE(testing::PrintToString(name));
        testsupport::TemporaryDirectory temporary;
        const auto folder = temporary.makeDirectory("out/inner");
        FakeConverter converter;
        converter.documents["a.xib"] = documentWith({{name, "bad\n"}, {"Fine.swift", "fine\n"}});
        const auto result = run(converter, {"--output", folder, "a.xib"});
        EXPECT_EQ(result.status, exitFailure);
        EXPECT_NE(result.errors.find("a.xib: refused to write a file named"), std::string::npos) << result.errors;
        EXPECT_EQ(entries(folder), (std::vector<std::string>{"Fine.swift"}));
        EXPECT_EQ(entries(temporary / "out"), (std::vector<std::string>{"inner"}));
        EXPECT_EQ(entries(temporary.path()), (std::vector<std::string>{"out"}));
    }
}

TEST(GenerateCommand, ALinkInTheFolderIsReplacedNotFollowed)
{
    testsupport::TemporaryDirectory temporary;
    const auto outside = temporary.writeFile("outside.txt", "keep me\n");
    const auto folder = temporary.makeDirectory("out");
    fs::create_symlink(outside, temporary / "out/View.swift");
    FakeConverter converter;
    converter.documents["a.xib"] = documentWith({{"View.swift", "generated\n"}});
    EXPECT_EQ(run(converter, {"--output", folder, "a.xib"}).status, exitSuccess);
    EXPECT_EQ(temporary.readFile("outside.txt"), "keep me\n");
    EXPECT_FALSE(fs::is_symlink(temporary / "out/View.swift"));
    EXPECT_EQ(temporary.readFile("out/View.swift"), "generated\n");
}

TEST(GenerateCommand, AFileThatCannotBeWrittenIsAFailure)
{
    testsupport::TemporaryDirectory temporary;
    const auto folder = temporary.makeDirectory("out");
    temporary.makeDirectory("out/View.swift");
    FakeConverter converter;
    converter.documents["a.xib"] = documentWith({{"View.swift", "generated\n"}});
    const auto result = run(converter, {"--output", folder, "a.xib"});
    EXPECT_EQ(result.status, exitFailure);
    EXPECT_NE(result.errors.find("a.xib: cannot write "), std::string::npos) << result.errors;
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"View.swift"}));
}

TEST(GenerateCommand, AnOutputPathThatIsAFileIsAFailure)
{
    testsupport::TemporaryDirectory temporary;
    const auto file = temporary.writeFile("plain", "x");
    FakeConverter converter;
    converter.documents["a.xib"] = documentWith({{"View.swift", "generated\n"}});
    const auto result = run(converter, {"--output", file, "a.xib"});
    EXPECT_EQ(result.status, exitFailure);
    EXPECT_TRUE(converter.asked.empty());
    EXPECT_EQ(temporary.readFile("plain"), "x");
}

}  // namespace
}  // namespace ondrix::generate
