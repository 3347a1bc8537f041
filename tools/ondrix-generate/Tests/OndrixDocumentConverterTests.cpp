#include "CommandRun.h"

#include "OndrixGenerate/GenerateCommand.h"
#include "OndrixGenerate/OndrixDocumentConverter.h"

#include "TestSupport/TemporaryDirectory.h"

#include "vynRuntime/RuntimeInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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

}  // namespace
}  // namespace ondrix::generate
