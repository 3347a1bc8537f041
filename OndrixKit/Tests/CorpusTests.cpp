#include "GenerationTestSupport.h"
#include "UIKitTestSupport.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Elements/Document/SceneElement.h"
#include "OndrixKit/Parsing/Elements/Objects/ObjectsElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"

#include "vynFoundationTypes/QORTransformer.h"

#include "Foundation/URL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace ondrix {
namespace {

std::optional<std::filesystem::path> corpusFolder()
{
    for (const char* relative : {"/../shared/corpus", "/../../shared/corpus"}) {
        const std::filesystem::path folder = std::string(ONDRIX_SOURCE_DIR) + relative;
        if (std::filesystem::is_directory(folder))
            return folder;
    }
    return std::nullopt;
}

TEST(Corpus, EveryDocumentParsesIntoADocumentElement)
{
    const auto folder = corpusFolder();
    if (!folder)
        GTEST_SKIP() << "no corpus next to the source tree";
    int documents = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(*folder)) {
        const auto extension = entry.path().extension();
        if (extension != ".xib" && extension != ".storyboard")
            continue;
        SCOPED_TRACE(entry.path().string());
        ++documents;
        qo::QORTransformer reader(URL::fileURLWithPath(entry.path().string()));
        const auto root = reader.transform();
        std::shared_ptr<DocumentElement> document;
        EXPECT_NO_THROW(document = DocumentElement::make(root));
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->node(), root);
    }
    EXPECT_GT(documents, 0);
}

TEST(Corpus, EveryViewControllerOfAStoryboardSceneGetsItsFile)
{
    const auto folder = corpusFolder();
    if (!folder)
        GTEST_SKIP() << "no corpus next to the source tree";
    int controllers = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(*folder)) {
        if (entry.path().extension() != ".storyboard")
            continue;
        SCOPED_TRACE(entry.path().string());
        const auto source = readGenerationSource(entry.path().string());
        if (!isGenerated(source))
            continue;
        std::vector<std::string> fileIDs;
        for (const auto& file : generateFiles(source, test::pinnedSettings()).files) {
            EXPECT_NE(file.text().find("class "), std::string::npos) << file.fileName;
            fileIDs.push_back(file.objectID);
        }
        for (const auto& scene : source.document->scenes()) {
            if (!scene->objects())
                continue;
            for (const auto& controller : scene->objects()->viewControllers()) {
                ++controllers;
                EXPECT_EQ(std::count(fileIDs.begin(), fileIDs.end(), controller->objectID()), 1) << controller->objectID();
            }
        }
    }
    EXPECT_GT(controllers, 0);
}

TEST(Corpus, ContainerControllersClaimTheirBars)
{
    const auto folder = corpusFolder();
    if (!folder)
        GTEST_SKIP() << "no corpus next to the source tree";
    static const std::regex container("<(navigationController|tabBarController|pageViewController|splitViewController) ");
    int documents = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(*folder)) {
        if (entry.path().extension() != ".storyboard" && entry.path().extension() != ".xib")
            continue;
        std::ifstream file(entry.path());
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (!std::regex_search(text, container))
            continue;
        SCOPED_TRACE(entry.path().string());
        ++documents;
        const auto result = generateFiles(readGenerationSource(entry.path().string()), test::pinnedSettings());
        for (const auto& message : test::errorMessages(result)) {
            for (const char* tag : {"navigationController", "tabBarController", "pageViewController",
                                    "splitViewController", "[navigationBar]", "[toolbar]", "[tabBar]"})
                EXPECT_EQ(message.find(tag), std::string::npos) << message;
        }
    }
    EXPECT_GT(documents, 0);
}

}  // namespace
}  // namespace ondrix
