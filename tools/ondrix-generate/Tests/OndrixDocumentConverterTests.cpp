#include "CommandRun.h"

#include "OndrixGenerate/GenerateCommand.h"
#include "OndrixGenerate/OndrixDocumentConverter.h"

#include "OndrixKit/Generation/Generator/DocumentGeneration.h"

#include "TestSupport/TemporaryDirectory.h"

#include "vynRuntime/RuntimeInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ondrix::generate {
namespace {

namespace fs = std::filesystem;

std::string fixture(const std::string& relative)
{
    return std::string(ONDRIX_SOURCE_DIR) + "/OndrixKit/Tests/Fixtures/" + relative;
}

std::string contents(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::string iosDocument(const std::string& objects, const std::string& runtime = "iOS.CocoaTouch")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document type=\"com.apple.InterfaceBuilder3.CocoaTouch.XIB\" "
           "version=\"3.0\" targetRuntime=\"" +
           runtime + "\">\n<objects>\n" + objects + "\n</objects>\n</document>\n";
}

std::string macDocument(const std::string& objects)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document type=\"com.apple.InterfaceBuilder3.Cocoa.XIB\" "
           "version=\"3.0\" targetRuntime=\"MacOSX.Cocoa\" useAutolayout=\"YES\">\n<objects>\n" +
           objects + "\n</objects>\n</document>\n";
}

// Every "%" of the pattern replaced by the text.
std::string filled(std::string pattern, const std::string& text)
{
    for (auto at = pattern.find('%'); at != std::string::npos; at = pattern.find('%', at + text.size()))
        pattern.replace(at, 1, text);
    return pattern;
}

class GenerateDocumentsTest : public testing::Test {
protected:
    void SetUp() override { qo::RuntimeInfo::setUnitTesting(false); }

    test::CommandRun run(const std::vector<std::string>& arguments)
    {
        OndrixDocumentConverter converter("en_GB", "Europe/London");
        return test::runCommand(converter, arguments);
    }

    testsupport::TemporaryDirectory temporary;
};

TEST_F(GenerateDocumentsTest, PrintsTheGoldenFileOfAPlainView)
{
    const auto result = run({"--author", "Author", "--company", "Company", "--date", "2026-12-14",
                             fixture("Generation/PlainView.xib")});
    EXPECT_EQ(result.status, exitSuccess) << result.errors;
    EXPECT_EQ(result.output, "// View.swift\n" + contents(fixture("Generation/PlainView.swift")));
    EXPECT_TRUE(result.errors.empty()) << result.errors;
}

TEST_F(GenerateDocumentsTest, ACustomClassThatLooksLikeAPathWritesNothingOutsideTheFolder)
{
    const auto document = temporary.writeFile("in/traversal.xib", iosDocument("<view id=\"a\" customClass=\"../x\"/>"));
    const auto folder = temporary / "out/deeper";
    const auto result = run({"--output", folder, document});
    for (const auto& entry : fs::recursive_directory_iterator(temporary.path())) {
        const auto path = entry.path().string();
        EXPECT_TRUE(path.rfind(folder, 0) == 0 || path == temporary / "out" || path.rfind(temporary / "in", 0) == 0)
            << "written outside the folder: " << path;
    }
    // The class name keeps only identifier characters, so the file is a plain name inside the folder.
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(folder))
        written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, (std::vector<std::string>{"x.swift"}));
    EXPECT_EQ(result.status, exitSuccess) << result.errors;
}

TEST_F(GenerateDocumentsTest, ExitStatusesFollowTheWorstDocument)
{
    const auto good = temporary.writeFile("good.xib", iosDocument("<view id=\"a\" unheardOf=\"1\"/>"));
    const auto watch = temporary.writeFile("watch.storyboard", iosDocument("", "watchKit"));
    const auto broken = temporary.writeFile("broken.xib", "<document targetRuntime=\"iOS.CocoaTouch\"><objects>");
    const auto notDocument = temporary.writeFile("other.xib", "<?xml version=\"1.0\"?><plist/>");
    const auto missing = temporary / "missing.xib";

    const auto warnings = run({good, watch});
    EXPECT_EQ(warnings.status, exitSuccess);
    EXPECT_NE(warnings.errors.find(good + ": "), std::string::npos) << warnings.errors;
    EXPECT_NE(warnings.errors.find("unheardOf"), std::string::npos) << warnings.errors;
    EXPECT_NE(warnings.errors.find(watch + ": Storyboard or Xib-files made for \"watchOS\" platform"),
              std::string::npos)
        << warnings.errors;
    EXPECT_EQ(warnings.output.rfind("// View.swift\n", 0), 0u);

    for (const auto& failing : {broken, notDocument, missing}) {
        SCOPED_TRACE(failing);
        const auto result = run({failing, good});
        EXPECT_EQ(result.status, exitFailure);
        EXPECT_EQ(result.errors.rfind(failing + ": ", 0), 0u) << result.errors;
        EXPECT_EQ(result.output.rfind("// View.swift\n", 0), 0u) << "the other document is still generated";
    }
    EXPECT_EQ(run({"--date", "yesterday", good}).status, exitUsage);
}

TEST_F(GenerateDocumentsTest, ADocumentThatCannotBeReadSaysWhyInOneLine)
{
    const auto folder = temporary.makeDirectory("Folder.xib");
    const auto secret = temporary.writeFile("secret.xib", iosDocument(""));
    fs::permissions(secret, fs::perms::none);
    // A pipe nobody writes to: waiting for a writer would never end.
    const auto pipe = temporary / "Pipe.xib";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Past the bound by one byte, without the disk space.
    const auto huge = temporary.writeFile("Huge.xib", "");
    fs::resize_file(huge, maximumDocumentSize + 1);
    struct Case {
        std::string path;
        std::string line;
    } cases[] = {
        {temporary / "missing.xib", "The file \u201Cmissing.xib\u201D couldn\u2019t be opened because there is no such file."},
        {folder, "The file \u201CFolder.xib\u201D couldn\u2019t be opened because it is a folder."},
        {secret, "The file \u201Csecret.xib\u201D couldn\u2019t be opened because you don\u2019t have permission to view it."},
        {pipe, "The file \u201CPipe.xib\u201D couldn\u2019t be opened because it is not a regular file."},
        // An endless device is refused before a byte of it is read.
        {"/dev/zero", "The file \u201Czero\u201D couldn\u2019t be opened because it is not a regular file."},
        {huge, "The file \u201CHuge.xib\u201D couldn\u2019t be opened because it is larger than 64 MiB."},
    };
    for (const Case& c : cases) {
        // The superuser reads any file.
        if (c.path == secret && geteuid() == 0) continue;
        const auto result = run({c.path});
        EXPECT_EQ(result.status, exitFailure);
        EXPECT_EQ(result.errors, c.path + ": " + c.line + "\n");
    }
}

// However long a name or value of the document, a message quotes a couple of hundred characters of it.
TEST_F(GenerateDocumentsTest, AMessageQuotesOnlyTheStartOfALongDocumentText)
{
    const std::string longText(9'000'000, 'A');
    const auto named = temporary.writeFile("named.xib", iosDocument("<view id=\"a\" customClass=\"" + longText + "\"/>"));
    const auto valued = temporary.writeFile(
        "valued.xib", iosDocument("<view id=\"a\"><color key=\"backgroundColor\" systemColor=\"" + longText + "\"/></view>"));
    const std::string start(200, 'A');
    struct Case {
        std::vector<std::string> arguments;
        std::string path;
        std::string quoted;
    } cases[] = {
        // The class becomes the file's name, far too long for the file system.
        {{"--output", temporary / "out", named}, named, "cannot write " + (temporary / "out/") + start + "\u2026: File name too long"},
        {{valued}, valued, "\"" + start + "\u2026\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto result = run(c.arguments);
        EXPECT_LT(result.errors.size(), 2000u);
        EXPECT_EQ(result.errors.rfind(c.path + ": ", 0), 0u) << result.errors;
        EXPECT_NE(result.errors.find(c.quoted), std::string::npos) << result.errors;
    }
}

// What ondrix-generate itself printed and how it ended, run with its standard output as given: a path
// to open for writing, or none for a closed one.
struct ProgramRun {
    int status = -1;
    std::string errors;
};

ProgramRun runProgram(const std::vector<std::string>& arguments, const char* standardOutput)
{
    int errorPipe[2];
    if (::pipe(errorPipe) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(errorPipe[1], 2);
        ::close(errorPipe[0]);
        ::close(errorPipe[1]);
        ::close(1);
        if (standardOutput && ::open(standardOutput, O_WRONLY) != 1)
            ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(ONDRIX_GENERATE_PROGRAM)};
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(errorPipe[1]);
    ProgramRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(errorPipe[0], buffer, sizeof buffer)) > 0;)
        run.errors.append(buffer, std::size_t(n));
    ::close(errorPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The Swift that cannot reach standard output is a failure, told in one line with the system's reason.
TEST(GenerateProgram, OutputThatCannotBeWrittenIsAFailure)
{
    const std::string document = fixture("Generation/PlainView.xib");
    struct Case {
        const char* standardOutput;
        std::string errors;
        int status;
    } cases[] = {
        {"/dev/full", "ondrix-generate: cannot write to standard output: No space left on device\n", exitFailure},
        {nullptr, "ondrix-generate: cannot write to standard output: Bad file descriptor\n", exitFailure},
        {"/dev/null", "", exitSuccess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standardOutput ? c.standardOutput : "closed");
        const auto run = runProgram({document}, c.standardOutput);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.errors, c.errors);
    }
    const auto help = runProgram({"--help"}, "/dev/full");
    EXPECT_EQ(help.status, exitFailure);
    EXPECT_EQ(help.errors, "ondrix-generate: cannot write to standard output: No space left on device\n");
}

// A document of the old format and a file that is not text each fail with one line that says what to do.
TEST_F(GenerateDocumentsTest, AnOldFormatArchiveOrAFileThatIsNotTextSaysWhatIsWrong)
{
    const std::string fixtures = ONDRIX_SOURCE_DIR "/OndrixApp/Tests/Fixtures/";
    const std::string archive = fixtures + "OldFormat.xib", binary = fixtures + "NotText.xib";
    const struct {
        std::string path;
        std::string line;
    } cases[] = {
        {archive, "The document is in the old Interface Builder 3 format, which cannot be converted: open it in Xcode "
                  "and save it to update its format."},
        {binary, "The file is not UTF-8 text, so it is not an Interface Builder document."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto run = runProgram({c.path}, "/dev/null");
        EXPECT_EQ(run.status, exitFailure);
        EXPECT_EQ(run.errors, c.path + ": " + c.line + "\n");
    }
}

TEST_F(GenerateDocumentsTest, DocumentTextWhereANumberOrAnItemStandsNeverBecomesCode)
{
    struct Case {
        const char* family;
        bool isAppKit;
        // Views inside the root view and constraints of the root view; "%" stands for the value.
        std::string subviews;
        std::string constraints;
        // A sound value and what it gives.
        std::string good;
        std::string written;
    };
    const auto runtimeAttribute = [](const std::string& type, const std::string& value) {
        return R"(<view id="a"><userDefinedRuntimeAttributes><userDefinedRuntimeAttribute type=")" + type +
               R"(" keyPath="k">)" + value + "</userDefinedRuntimeAttribute></userDefinedRuntimeAttributes></view>";
    };
    const std::vector<Case> cases = {
        {"real attribute", false, R"(<view id="a" alpha="%"/>)", "", "5", "view2.alpha = 5"},
        {"integer attribute", false, R"(<view id="a" tag="%"/>)", "", "5", "view2.tag = 5"},
        {"frame", false, R"(<view id="a"><rect key="frame" x="%" y="0.0" width="10" height="10"/></view>)", "", "5",
         "view2.frame = CGRect(x: 5, y: 0, width: 10, height: 10)"},
        {"inset", false, R"(<button id="a"><inset key="contentEdgeInsets" minX="%" minY="0" maxX="0" maxY="0"/></button>)",
         "", "5", "UIEdgeInsets(top: 0, left: 5, bottom: 0, right: 0)"},
        {"colour component", false,
         R"(<view id="a"><color key="backgroundColor" red="%" green="0" blue="0" alpha="1" colorSpace="custom" customColorSpace="sRGB"/></view>)",
         "", "0.5", "UIColor(red: 0.5, green: 0, blue: 0, alpha: 1)"},
        {"font size", false, R"(<label id="a" text="t"><fontDescription key="fontDescription" type="system" pointSize="%"/></label>)",
         "", "5", "UIFont.systemFont(ofSize: 5)"},
        {"date", false, R"(<datePicker id="a"><date key="date" timeIntervalSinceReferenceDate="%"/></datePicker>)", "", "5",
         "datePicker.date = Date(timeIntervalSinceReferenceDate: 5)"},
        {"content priority", false, R"(<view id="a" horizontalHuggingPriority="%"/>)", "", "5",
         "view2.setContentHuggingPriority(UILayoutPriority(rawValue: 5), for: .horizontal)"},
        {"keyed real", false, runtimeAttribute("number", R"(<real key="value" value="%"/>)"), "", "5",
         "view2.setValue(5, forKeyPath: \"k\")"},
        {"keyed integer", false, runtimeAttribute("number", R"(<integer key="value" value="%"/>)"), "", "5",
         "view2.setValue(5, forKeyPath: \"k\")"},
        {"point", false, runtimeAttribute("point", R"(<point key="value" x="%" y="1"/>)"), "", "5", "CGPoint(x: 5, y: 1)"},
        {"size", false, runtimeAttribute("size", R"(<size key="value" width="%" height="1"/>)"), "", "5",
         "CGSize(width: 5, height: 1)"},
        {"range", false, runtimeAttribute("range", R"(<range key="value" location="%" length="1"/>)"), "", "5",
         "NSMakeRange(5, 1)"},
        {"rect of a runtime attribute", false, runtimeAttribute("rect", R"(<rect key="value" x="%" y="1" width="1" height="1"/>)"),
         "", "5", "CGRect(x: 5, y: 1, width: 1, height: 1)"},
        {"constraint constant", false, R"(<view id="a"/>)", R"(<constraint firstItem="a" firstAttribute="width" constant="%" id="c"/>)",
         "5", "view2.widthAnchor.constraint(equalToConstant: 5).isActive = true"},
        {"constraint multiplier", false, R"(<view id="a"/><view id="b"/>)",
         R"(<constraint firstItem="a" firstAttribute="width" secondItem="b" secondAttribute="width" multiplier="%" id="c"/>)",
         "5", "view2.widthAnchor.constraint(equalTo: view3.widthAnchor, multiplier: 5).isActive = true"},
        {"constraint priority", false, R"(<view id="a"/>)",
         R"(<constraint firstItem="a" firstAttribute="width" constant="1" priority="%" id="c"/>)", "5",
         "constraint.priority = UILayoutPriority(rawValue: 5)"},
        {"constraint variation", false, R"(<view id="a"/>)",
         R"(<constraint firstItem="a" firstAttribute="width" constant="1" id="c"><variation key="heightClass=compact" constant="%"/></constraint>)",
         "5", "?.constant = 5"},
        {"constraint item", false, R"(<view id="a"/><view id="b"/>)",
         R"(<constraint firstItem="a" firstAttribute="top" secondItem="%" secondAttribute="top" id="c"/>)", "b",
         "view2.topAnchor.constraint(equalTo: view3.topAnchor).isActive = true"},
        {"stack view visibility priority", true,
         R"(<stackView orientation="vertical" id="s"><subviews><customView id="x"/></subviews><visibilityPriorities><integer value="%"/></visibilityPriorities></stackView>)",
         "", "5", "NSStackView.VisibilityPriority(5)"},
        {"frame of an initializer", true, R"(<matrix id="m"><rect key="frame" x="%" y="0" width="10" height="10"/></matrix>)",
         "", "5", "NSMatrix(frame: CGRect(x: 5, y: 0, width: 10, height: 10)"},
        {"real child", true,
         R"(<splitView vertical="YES" id="s"><subviews><customView id="l"/><customView id="r"/></subviews><holdingPriorities><real value="%"/><real value="251"/></holdingPriorities></splitView>)",
         "", "5", "splitView.setHoldingPriority(NSLayoutConstraint.Priority(5), forSubviewAt: 0)"},
    };
    const std::vector<std::string> payloads = {"1; fatalError(&quot;x&quot;)", "0); fatalError(&quot;x&quot;"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        const std::string root = c.isAppKit ? "customView" : "view";
        const auto document = [&](const std::string& value) {
            const auto objects = "<" + root + " id=\"root\"><subviews>" + filled(c.subviews, value) + "</subviews>" +
                                 "<constraints>" + filled(c.constraints, value) + "</constraints></" + root + ">";
            return c.isAppKit ? macDocument(objects) : iosDocument(objects);
        };
        const auto good = run({temporary.writeFile("good.xib", document(c.good))});
        EXPECT_EQ(good.status, exitSuccess);
        EXPECT_NE(good.output.find(c.written), std::string::npos) << good.output;
        EXPECT_TRUE(good.errors.empty()) << good.errors;
        for (const auto& payload : payloads) {
            SCOPED_TRACE(payload);
            const auto path = temporary.writeFile("hostile.xib", document(payload));
            const auto result = run({path});
            EXPECT_EQ(result.status, exitSuccess);
            EXPECT_EQ(result.output.find("fatalError(\"x"), std::string::npos) << result.output;
            EXPECT_EQ(result.errors.rfind(path + ": ", 0), 0u) << result.errors;
            EXPECT_NE(result.errors.find("Unable to encode"), std::string::npos) << result.errors;
        }
    }
}

TEST_F(GenerateDocumentsTest, AMultiLineAuthorStaysInTheHeaderComment)
{
    const auto document = temporary.writeFile("plain.xib", iosDocument(R"(<view id="a"/>)"));
    const auto result = run({"--author", "A\nfatalError(\"a\")\r\n//", "--company", "C\rexit(1)", document});
    EXPECT_EQ(result.status, exitSuccess) << result.errors;
    EXPECT_NE(result.output.find("//  Created by A fatalError(\"a\") // on "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(" C exit(1). All rights reserved.\n"), std::string::npos) << result.output;
    for (std::size_t start = 0; start < result.output.size();) {
        const auto end = result.output.find('\n', start);
        const auto line = result.output.substr(start, end - start);
        if (line.find("fatalError(\"a\")") != std::string::npos || line.find("exit(1)") != std::string::npos) {
            EXPECT_EQ(line.rfind("//", 0), 0u) << line;
        }
        start = end == std::string::npos ? result.output.size() : end + 1;
    }
}

}  // namespace
}  // namespace ondrix::generate
