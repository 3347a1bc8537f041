#include "OndrixApp/MediaAsset.h"

#include "AppKit/NSImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace ondrix {
namespace {

class MediaAssetTest : public ::testing::Test {
protected:
    // The application's own resources, as the build copies them beside `ondrix`.
    void SetUp() override { MediaAsset::setBundle(std::make_shared<Bundle>(ONDRIX_SOURCE_DIR "/OndrixApp")); }
    void TearDown() override { MediaAsset::setBundle(nullptr); }
};

TEST_F(MediaAssetTest, EveryAssetResolvesAtOneAndTwoPixelsAPoint)
{
    using namespace MediaAsset;
    struct Row {
        MediaAssetID id;
        std::string name;
        bool isTemplate;
    };
    const std::vector<Row> rows = {
        {Editor::copy, "editor.copy", true},
        {Editor::highlightOff, "editor.highlight.off", true},
        {Editor::highlightOn, "editor.highlight.on", true},
        {Editor::info, "editor.info", true},
        {Editor::settings, "editor.settings", true},
        {StatusBar::centerVertically, "Toolbar Button - Center Vertically", true},
        {StatusBar::expandBottom, "Toolbar Button - Expand Bottom", true},
        {StatusBar::expandTop, "Toolbar Button - Expand Top", true},
        {StatusBar::privacyOn, "privacy.on", true},
        {StatusBar::error, "common_icon_error_16x16", false},
        {StatusBar::warning, "common_icon_warning_16x16", false},
        {TabBar::arrowLeft, "TabBar Arrow - Left", true},
        {TabBar::arrowRight, "TabBar Arrow - Right", true},
        {TabBar::fileIcon, "file_icon_16x16", false},
        {Welcome::appIcon, "App Icon", false},
        {Welcome::storyboardFileIcon, "Storyboard File Icon", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.id.value(), row.name);
        auto image = row.id.image();
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->isValid());
        EXPECT_EQ(image->isTemplate(), row.isTemplate);
        ASSERT_EQ(image->representations().size(), 2u);
        EXPECT_EQ(image->representations()[0]->pixelsWide(), 2 * std::int64_t(image->size().width));
    }
    EXPECT_EQ(MediaAssetID("editor.copy"), Editor::copy);
    EXPECT_NE(MediaAssetID("editor.info"), Editor::copy);
}

TEST_F(MediaAssetTest, AMissingImageStopsTheProgram)
{
    EXPECT_DEATH(MediaAssetID("no such image").image(), "Unable to load image no such image\\.");
}

}  // namespace
}  // namespace ondrix
