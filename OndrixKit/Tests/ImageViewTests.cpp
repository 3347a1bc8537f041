/*
 * Runs image views through the generator and checks the Swift that comes out. The recurring
 * question is which catalog applies to which image: an image view and a variation each apply their
 * own catalog to the images named in their attributes, while a nested image reference relies on
 * its own alone. On UIKit the image view is the root, so statements have no receiver; on AppKit it
 * is a subview whose cell is folded into it.
 */
#include "Support/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

class ImageViewTest : public test::UIKitGenerationTest {};

TEST_F(ImageViewTest, UIKitImagesTakeTheViewsCatalogWhenTheFileIsGenerated)
{
    // The attribute order varies on purpose: the catalog has to reach an image named before it as
    // well as one named after it. A catalog alone writes nothing. Interaction set to NO is the
    // image view's default and is left out, whereas NO for the accessibility size adjustment is
    // written.
    const struct {
        const char* imageView;
        Lines setup;
    } cases[] = {
        {R"(image="star" catalog="system")", {"image = UIImage(systemName: \"star\")"}},
        {R"(image="star")", {"image = UIImage(named: \"star\")"}},
        {R"(catalog="system" highlightedImage="star.fill")", {"highlightedImage = UIImage(systemName: \"star.fill\")"}},
        {R"(catalog="system")", {}},
        {R"(userInteractionEnabled="NO")", {}},
        {R"(userInteractionEnabled="YES")", {"isUserInteractionEnabled = true"}},
        {R"(highlighted="YES" adjustsImageSizeForAccessibilityContentSizeCategory="NO")",
         {"adjustsImageSizeForAccessibilityContentSizeCategory = false", "isHighlighted = true"}},
        {R"(adjustsImageWhenAncestorFocused="YES")", {"adjustsImageWhenAncestorFocused = true"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.imageView);
        const auto result = test::generatedObjects("iOS.CocoaTouch", std::string(R"(<imageView id="i" )") + c.imageView + "/>");
        ASSERT_EQ(result.files.size(), 1u);
        // The whole body is compared, so an empty list asserts that nothing is written, and the
        // order counts: the adjustment precedes isHighlighted although the XML has them reversed.
        EXPECT_EQ(test::methodBody(result.files[0], "func setupUI()"), c.setup);
        EXPECT_EQ(test::errorMessages(result), Lines{});
    }
}

TEST_F(ImageViewTest, AUIKitImageViewAssignsItsPreferredSymbolConfiguration)
{
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch", R"(<imageView id="i"><preferredSymbolConfiguration key="preferredSymbolConfiguration" )"
                          R"(scale="large"/></imageView>)");
    ASSERT_EQ(result.files.size(), 1u);
    // The scale becomes a configuration object assigned to the view, not a call chained onto an
    // image; there is no image here at all.
    EXPECT_EQ(test::methodBody(result.files[0], "func setupUI()"),
              (Lines{"preferredSymbolConfiguration = UIImage.SymbolConfiguration(scale: .large)"}));
    EXPECT_EQ(test::errorMessages(result), Lines{});
}

TEST_F(ImageViewTest, AnImageReferenceKeepsItsOwnCatalog)
{
    // The second reference has no catalog although the view says "system". It must come out as a
    // named image, so the view's catalog isn't inherited by references.
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch", R"(<imageView id="i" catalog="system">)"
                          R"(<imageReference key="image" image="heart" catalog="system"/>)"
                          R"(<imageReference key="highlightedImage" image="bolt"/></imageView>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto setup = test::methodBody(result.files[0], "func setupUI()");
    EXPECT_NE(std::find(setup.begin(), setup.end(), "image = UIImage(systemName: \"heart\")"), setup.end());
    EXPECT_NE(std::find(setup.begin(), setup.end(), "highlightedImage = UIImage(named: \"bolt\")"), setup.end());
    EXPECT_EQ(test::errorMessages(result), Lines{});
}

TEST_F(ImageViewTest, AVariationHandsItsCatalogToItsImages)
{
    // Only the variation has a catalog, so "moon" must become a symbol and "sun" must stay a named
    // image.
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch", R"(<imageView id="i" image="sun"><variation key="heightClass=compact" image="moon" )"
                          R"(catalog="system"/></imageView>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto lines = test::linesOf(result.files[0]);
    const auto condition = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("if traitCollection.verticalSizeClass == .compact {") != std::string::npos;
    });
    // Both iterator checks have to stop the test, since the next lines advance and dereference the
    // iterator. The line after the condition is the first one inside the block.
    ASSERT_NE(condition, lines.end());
    ASSERT_NE(condition + 1, lines.end());
    EXPECT_NE((condition + 1)->find("image = UIImage(systemName: \"moon\")"), std::string::npos) << *(condition + 1);
    // The variation's catalog must not leak into the base setup.
    EXPECT_EQ(test::methodBody(result.files[0], "func setupUI()"), Lines{"image = UIImage(named: \"sun\")"});
    EXPECT_EQ(test::errorMessages(result), Lines{});
}

TEST_F(ImageViewTest, AppKitImageViewsMergeTheirCellAndWriteTheTintOnTheControl)
{
    // Image, alignment and scaling sit on the cell, the tint on the view. All four are expected as
    // members of imageView, with AppKit's own spelling where it differs: "proportionallyDown"
    // becomes .scaleProportionallyDown.
    const auto result = test::generatedObjects(
        "MacOSX.Cocoa", R"(<view id="root"><subviews><imageView id="i"><imageCell key="cell" refusesFirstResponder="YES" )"
                        R"(alignment="left" imageScaling="proportionallyDown" image="leftHalf"/><color key="contentTintColor" white="1" alpha="1" colorSpace="calibratedWhite"/>)"
                        R"(</imageView></subviews></view>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto lines = test::linesOf(result.files[0]);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "   private lazy var imageView = NSImageView()"), lines.end());
    for (const auto& line : lines)
        EXPECT_EQ(line.find("Cell()"), std::string::npos) << "the cell is no object of its own: " << line;
    const auto setup = test::methodBody(result.files[0], "func setupUI()");
    // Only the start of the line is matched, which leaves the exact form of the colour expression
    // out of this test.
    const auto tint = std::find_if(setup.begin(), setup.end(), [](const std::string& line) {
        return line.rfind("imageView.contentTintColor = NSColor", 0) == 0;
    });
    EXPECT_NE(tint, setup.end());
    EXPECT_NE(std::find(setup.begin(), setup.end(), "imageView.alignment = .left"), setup.end());
    EXPECT_NE(std::find(setup.begin(), setup.end(), "imageView.imageScaling = .scaleProportionallyDown"), setup.end());
    EXPECT_NE(std::find(setup.begin(), setup.end(), "imageView.image = NSImage(named: NSImage.Name(\"leftHalf\"))"),
              setup.end());
    EXPECT_EQ(test::errorMessages(result), Lines{});
}

}  // namespace
}  // namespace ondrix
