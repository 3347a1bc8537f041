#include "CommandRun.h"

#include "OndrixGenerate/GenerateCommand.h"
#include "OndrixGenerate/OndrixDocumentConverter.h"

#include "TestSupport/TemporaryDirectory.h"

#include "vynRuntime/RuntimeInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
    struct Case {
        std::string path;
        std::string line;
    } cases[] = {
        {temporary / "missing.xib", "The file \u201Cmissing.xib\u201D couldn\u2019t be opened because there is no such file."},
        {folder, "The file \u201CFolder.xib\u201D couldn\u2019t be opened because it is a folder."},
        {secret, "The file \u201Csecret.xib\u201D couldn\u2019t be opened because you don\u2019t have permission to view it."},
    };
    for (const Case& c : cases) {
        // The superuser reads any file.
        if (c.path == secret && geteuid() == 0) continue;
        const auto result = run({c.path});
        EXPECT_EQ(result.status, exitFailure);
        EXPECT_EQ(result.errors, c.path + ": " + c.line + "\n");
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
