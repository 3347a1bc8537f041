#include "OndrixApp/ShowcaseItem.h"

#include "OndrixKit/Generation/EncodingSettings.h"
#include "OndrixKit/Generation/Generator/DocumentGeneration.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"

#include "Foundation/Bundle.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ondrix {
namespace {

class ShowcaseItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Bundle::mainBundle();
        // The application's own resources, as the build copies them beside `ondrix`.
        Bundle::setMainBundle(std::make_shared<Bundle>(ONDRIX_SOURCE_DIR "/OndrixApp"));
    }
    void TearDown() override { Bundle::setMainBundle(saved_); }

private:
    std::shared_ptr<Bundle> saved_;
};

TEST_F(ShowcaseItemTest, EverySampleIsFoundParsesForItsRuntimeAndGeneratesFiles)
{
    struct Row {
        ShowcaseItem item;
        std::string fileName, menuTitle;
        TargetRuntime runtime;
    };
    const std::vector<Row> rows = {
        {ShowcaseItem::iOSStoryboard, "Sample-iOS.storyboard", "iOS Storyboard", TargetRuntime::iOS},
        {ShowcaseItem::iOSXib, "Sample-iOS.xib", "iOS Xib", TargetRuntime::iOS},
        {ShowcaseItem::tvOSStoryboard, "Sample-tvOS.storyboard", "tvOS Storyboard", TargetRuntime::tvOS},
        {ShowcaseItem::tvOSXib, "Sample-tvOS.xib", "tvOS Xib", TargetRuntime::tvOS},
        {ShowcaseItem::macOSStoryboard, "Sample-macOS.storyboard", "macOS Storyboard", TargetRuntime::macOS},
        {ShowcaseItem::macOSXib, "Sample-macOS.xib", "macOS Xib", TargetRuntime::macOS},
    };
    ASSERT_EQ(allShowcaseItems().size(), rows.size());
    const EncodingSettings settings("Author", "Company", "Project", Date(0));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.fileName);
        EXPECT_EQ(allShowcaseItems()[i], row.item);
        EXPECT_EQ(showcaseItemFromRawValue(long(i)), row.item);
        EXPECT_EQ(fileName(row.item), row.fileName);
        EXPECT_EQ(menuTitle(row.item), row.menuTitle);
        auto url = resourceURL(row.item);
        ASSERT_TRUE(url);
        EXPECT_EQ(std::filesystem::path(url->path()).parent_path().filename(), "Showcase");
        EXPECT_EQ(std::filesystem::path(url->path()).filename(), row.fileName);

        auto source = readGenerationSource(url->path());
        EXPECT_EQ(source.document->runtime(), row.runtime);
        auto result = generateFiles(source, settings);
        EXPECT_FALSE(result.files.empty());
        EXPECT_TRUE(flattenErrors(result).empty()) << flattenErrors(result).front().what();
    }
}

TEST_F(ShowcaseItemTest, OtherRawValuesAndABundleWithoutSamplesGiveNothing)
{
    EXPECT_FALSE(showcaseItemFromRawValue(6));
    EXPECT_FALSE(showcaseItemFromRawValue(-1));
    Bundle::setMainBundle(std::make_shared<Bundle>(ONDRIX_SOURCE_DIR "/OndrixApp/Tests"));
    for (ShowcaseItem item : allShowcaseItems())
        EXPECT_FALSE(resourceURL(item)) << fileName(item);
}

}  // namespace
}  // namespace ondrix
