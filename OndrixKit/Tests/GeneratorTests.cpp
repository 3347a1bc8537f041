#include "Support/DocumentFixtures.h"
#include "Support/GenerationTestSupport.h"
#include "Support/TokenInvariant.h"

#include "OndrixKit/Generation/Generator/Generator.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"

#include "vynRuntime/RuntimeInfo.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

std::string document(const std::string& objects, const std::string& attributes = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<document type=\"com.apple.InterfaceBuilder3.CocoaTouch.XIB\" version=\"3.0\" targetRuntime=\"iOS.CocoaTouch\"" +
           attributes + ">\n<objects>\n" + objects + "\n</objects>\n</document>\n";
}

std::vector<std::string> objectIDs(const GeneratorResult& result)
{
    std::vector<std::string> ids;
    for (const auto& file : result.files)
        ids.push_back(file.objectID);
    return ids;
}

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { qo::RuntimeInfo::setUnitTesting(false); }
};

TEST_F(GeneratorTest, SmallDocumentsGiveTheirGoldenFiles)
{
    const struct {
        const char* document;
        const char* expected;
    } cases[] = {
        {"Generation/PlainView.xib", "Generation/PlainView.swift"},
        {"Generation/HiddenView.xib", "Generation/HiddenView.swift"},
    };
    for (const auto& golden : cases) {
        SCOPED_TRACE(golden.document);
        const auto source = readGenerationSource(test::fixturePath(golden.document).string());
        const auto result = generateFiles(source, test::pinnedSettings());
        ASSERT_EQ(result.files.size(), 1u);
        EXPECT_EQ(result.files[0].fileName, "View.swift");
        EXPECT_EQ(result.files[0].objectID, "a");
        EXPECT_EQ(result.files[0].text(), test::readFixture(golden.expected));
        EXPECT_TRUE(flattenErrors(result).empty());
    }
}

TEST_F(GeneratorTest, ObjectsWithoutAnIDGetVariablesOfTheirOwn)
{
    const auto source = test::sourceFromText(test::documentXML(
        "iOS.CocoaTouch", R"(<objects><view id="root"><subviews><view alpha="0.5"/><view alpha="0.25"/></subviews></view></objects>)"));
    const auto result = generateFiles(source, test::pinnedSettings());
    ASSERT_EQ(result.files.size(), 1u);
    const auto text = result.files[0].text();
    for (const char* line : {"private lazy var view2 = UIView()", "private lazy var view3 = UIView()", "addSubview(view2)",
                             "addSubview(view3)", "view2.alpha = 0.5", "view3.alpha = 0.25"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(text.find("var  ="), std::string::npos) << text;
}

TEST_F(GeneratorTest, EveryGeneratedLineOfEveryFixtureHasWellFormedTokens)
{
    std::size_t lines = 0;
    for (const auto& path : test::fixtureDocuments()) {
        SCOPED_TRACE(path.string());
        GenerationSource source;
        try {
            source = readGenerationSource(path.string());
        } catch (const std::exception&) {
            continue;
        }
        for (const auto& file : generateFiles(source, test::pinnedSettings()).files) {
            for (const auto& line : file.contents()) {
                ++lines;
                EXPECT_TRUE(testing::tokensAreWellFormed(line->code())) << file.fileName;
                EXPECT_EQ(line->code().string().back(), '\n');
            }
        }
    }
    EXPECT_GT(lines, 0u);
}

TEST_F(GeneratorTest, StrictGenerationThrowsTheDocumentsProcessingErrorsAndMakesNoFile)
{
    const auto source = test::sourceFromText(document("<view id=\"a\" unheardOf=\"1\"/>", " alsoUnheardOf=\"2\""));
    const auto expected = test::errorDescriptions(source.document->recursiveAllProcessingErrors());
    ASSERT_EQ(expected.size(), 2u);

    Generator generator(source.document);
    try {
        generator.generate(test::pinnedSettings(), true);
        ADD_FAILURE() << "no throw";
    } catch (const Generator::Error& error) {
        EXPECT_EQ(test::errorDescriptions(error.processingErrors()), expected);
    }

    const auto result = Generator(source.document).generate(test::pinnedSettings(), false);
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(result.runtime, TargetRuntime::iOS);
}

TEST_F(GeneratorTest, AUnitSelectsItsObjectsAndFallsBackToAllWhenItSelectsNone)
{
    const auto source = test::sourceFromText(document("<view id=\"a\" userLabel=\"Card\"/>\n"
                                                      "<view id=\"b\" userLabel=\"Card\"/>\n"
                                                      "<view userLabel=\"Other\"/>\n"
                                                      "<view id=\"d\"/>"));
    const std::vector<std::string> all = {"a", "b", "", "d"};
    const struct {
        GeneratorUnit unit;
        std::vector<std::string> ids;
    } cases[] = {
        {GeneratorUnit::id("b"), {"b"}},
        {GeneratorUnit::id(""), {""}},
        {GeneratorUnit::id("B"), all},
        {GeneratorUnit::userLabel("Card"), {"a", "b"}},
        {GeneratorUnit::userLabel(""), all},
        {GeneratorUnit::userLabel("Missing"), all},
    };
    EXPECT_EQ(objectIDs(Generator(source.document).generate(test::pinnedSettings(), false)), all);
    for (const auto& selection : cases) {
        SCOPED_TRACE(selection.unit.value());
        const auto result = Generator(source.document).generate(test::pinnedSettings(), false, selection.unit);
        EXPECT_EQ(objectIDs(result), selection.ids);
    }
}

TEST_F(GeneratorTest, ObjectsThatAskForAFileOfTheirOwnGetOneWhereverTheyStand)
{
    // A view, a view controller and a controller inside it; both controllers ask for a file.
    const auto source = readGenerationSource(test::fixturePath("Generation/NestedControllers.xib").string());
    const auto result = generateFiles(source, test::pinnedSettings());
    EXPECT_EQ(objectIDs(result), (std::vector<std::string>{"a", "vc", "inner"}));
}

TEST_F(GeneratorTest, EachFilePassesThroughTheHandlerWithItsLinesBeforeItJoinsTheResult)
{
    const auto source = readGenerationSource(test::fixturePath("Generation/NestedControllers.xib").string());
    const auto whole = generateFiles(source, test::pinnedSettings());
    ASSERT_EQ(whole.files.size(), 3u);
    std::vector<std::string> seen;
    const auto handed = generateFiles(source, test::pinnedSettings(), [&](GeneratorFile& file) {
        seen.push_back(file.fileName + "\n" + file.text());
        // A handler that needs only the text lets go of the lines.
        if (seen.size() == 2)
            file.releaseContents();
    });
    std::vector<std::string> expected;
    for (const auto& file : whole.files)
        expected.push_back(file.fileName + "\n" + file.text());
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(handed.files.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(handed.files[i].fileName, whole.files[i].fileName);
        EXPECT_EQ(handed.files[i].contents().size(), i == 1 ? 0u : whole.files[i].contents().size());
    }
}

TEST_F(GeneratorTest, AFilesErrorsComeFromItsSubtreeWithTheObjectsOwnLast)
{
    const auto source = test::sourceFromText(document("<view id=\"a\" outerOdd=\"1\">\n"
                                                      "  <subviews>\n"
                                                      "    <view id=\"b\" innerOdd=\"2\"/>\n"
                                                      "  </subviews>\n"
                                                      "</view>",
                                                      " documentOdd=\"3\""));
    const auto result = generateFiles(source, test::pinnedSettings());
    ASSERT_EQ(result.files.size(), 1u);
    const auto errors = test::errorDescriptions(result.files[0].processingErrors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("innerOdd"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("outerOdd"), std::string::npos) << errors[1];
    EXPECT_EQ(test::errorDescriptions(result.allProcessingErrors()), errors);
}

}  // namespace
}  // namespace ondrix
