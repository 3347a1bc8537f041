/*
 * Follows mtkView elements from document text to generated Swift, covering the setup lines, the
 * initializers of a class of its own and the errors on the way. Attributes equal to the view's
 * defaults are left out. A format or color that can't be encoded costs only its own line: the rest
 * of the view is still written and an error is kept. The class form and the nested form are
 * checked apart, because the view is created differently in each.
 */
#include "Support/DocumentFixtures.h"
#include "Support/UKControlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using test::containsLine;
using test::expectSetup;
using Case = test::SetupCase;

class MetalViewTest : public test::UIKitGenerationTest {};

// The key ties the color to the clearColor property. With this color space the components can be
// written as an MTLClearColor.
constexpr const char* rgbClearColor =
    R"(<color key="clearColor" red="0.5" green="0.25" blue="0.0" alpha="1" colorSpace="calibratedRGB"/>)";
// A custom sRGB color is refused for clearColor, so the tests use it to provoke an encoding error.
constexpr const char* sRGBClearColor =
    R"(<color key="clearColor" red="1" green="0" blue="0" alpha="1" colorSpace="custom" customColorSpace="sRGB"/>)";

TEST_F(MetalViewTest, AttributesOtherThanTheDefaultsAreWritten)
{
    // The first case sets seven attributes to the values that are left out, and the second changes
    // all seven, which pins the defaults from both sides: sampleCount 1 gives nothing, 4 gives a
    // line. Pixel formats are matched with exact case, so BGRA8Unorm is written as .bgra8Unorm
    // while bgra8Unorm is refused. Numbers lose needless decimals, as blue 0.0 becomes 0.
    const Case cases[] = {
        {R"(<mtkView id="m" preferredFramesPerSecond="60" sampleCount="1" clearStencil="0" clearDepth="1" )"
         R"(enableSetNeedsDisplay="NO" autoResizeDrawable="YES" paused="NO"/>)",
         {}},
        {R"(<mtkView id="m" preferredFramesPerSecond="30" sampleCount="4" clearStencil="1" clearDepth="0.5" )"
         R"(enableSetNeedsDisplay="YES" autoResizeDrawable="NO" paused="YES"/>)",
         {"autoResizeDrawable = false", "clearDepth = 0.5", "clearStencil = 1", "enableSetNeedsDisplay = true",
          "isPaused = true", "preferredFramesPerSecond = 30", "sampleCount = 4"}},
        {R"(<mtkView id="m" colorPixelFormat="BGRA8Unorm" depthStencilPixelFormat="Depth32Float_Stencil8"/>)",
         {"colorPixelFormat = .bgra8Unorm", "depthStencilPixelFormat = .depth32Float_stencil8"}},
        {R"(<mtkView id="m" colorPixelFormat="BGRA10_XR" depthStencilPixelFormat="Stencil8"/>)",
         {"colorPixelFormat = .bgra10_xr", "depthStencilPixelFormat = .stencil8"}},
        {R"(<mtkView id="m" colorPixelFormat="BGRA10_XR_sRGB"/>)", {"colorPixelFormat = .bgra10_xr_srgb"}},
        {R"(<mtkView id="m" colorPixelFormat="bgra8Unorm" paused="YES"/>)",
         {"isPaused = true"},
         {"Unable to initialize: type='PixelFormatProperty'; value='bgra8Unorm'."}},
        {std::string(R"(<mtkView id="m">)") + rgbClearColor + "</mtkView>",
         {"clearColor = MTLClearColor(red: 0.5, green: 0.25, blue: 0, alpha: 1)"}},
        {std::string(R"(<mtkView id="m" paused="YES">)") + sRGBClearColor + "</mtkView>",
         {"isPaused = true"},
         {"Unable to encode \"ClearColorProperty\" from value: \"customsRGB(1, 0, 0, 1)\"."}},
        {"<mtkView id=\"m\">" + test::blackColor("backgroundColor") + "</mtkView>",
         {"backgroundColor = UIColor(white: 0, alpha: 1)"}},
        {R"(<mtkView id="m" framebufferOnly="NO" contentMode="center"/>)",
         {"contentMode = .center"},
         {"Unknown attribute(s): \"framebufferOnly\" for element \"mtkView\" type of \"UKMetalViewElement\"."}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

TEST_F(MetalViewTest, TwoPixelFormatsAreNamedAfterTheSwiftVersion)
{
    // The same two formats under both versions: 4.0.0 keeps capitals that 4.2.0 writes in lower
    // case. Within 4.0.0 the spelling isn't uniform either, .BGRA10_XR against .bgra10_XR_sRGB, so
    // a single lowercasing rule can't yield both names.
    const struct {
        SwiftVersion version;
        std::vector<std::string> setup;
    } cases[] = {
        {SwiftVersion::v4_0_0, {"colorPixelFormat = .BGRA10_XR", "depthStencilPixelFormat = .bgra10_XR_sRGB"}},
        {SwiftVersion::v4_2_0, {"colorPixelFormat = .bgra10_xr", "depthStencilPixelFormat = .bgra10_xr_srgb"}},
    };
    for (const auto& c : cases) {
        auto settings = test::pinnedSettings();
        settings.setSwiftVersion(c.version);
        const auto result = generateFiles(
            test::sourceFromText(test::documentXML(
                "iOS.CocoaTouch",
                R"(<objects><mtkView id="m" colorPixelFormat="BGRA10_XR" depthStencilPixelFormat="BGRA10_XR_sRGB"/></objects>)")),
            settings);
        ASSERT_EQ(result.files.size(), 1u);
        EXPECT_EQ(test::methodBody(result.files[0], "func setupUI()"), c.setup);
    }
}

TEST_F(MetalViewTest, RefusedFormatsAndColorsAreEncodingErrors)
{
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch", std::string(R"(<mtkView id="m" colorPixelFormat="RGBA8Unorm">)") + sRGBClearColor + "</mtkView>");
    // Both refusals are kept as encoding errors, so the list of processing errors stays empty.
    EXPECT_TRUE(result.allProcessingErrors().empty());
    std::vector<int> lines;
    for (const auto& error : result.allEncodingErrors()) {
        EXPECT_EQ(error.file(), "OndrixKit/Parsing/Elements/Views/MetalViewElement");
        lines.push_back(error.line());
    }
    // Sorted so that the test doesn't depend on the order in which the two properties report.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<int>{149, 168}));
}

TEST_F(MetalViewTest, AMetalViewOfItsOwnFileImportsMetalKitAndPassesNoDevice)
{
    for (const char* runtime : {"iOS.CocoaTouch", "MacOSX.Cocoa"}) {
        SCOPED_TRACE(runtime);
        const auto own = test::generatedObject(runtime, R"(<mtkView id="m" paused="YES"/>)");
        EXPECT_TRUE(containsLine(own.lines, "import MetalKit")) << own.text;
        EXPECT_TRUE(containsLine(own.lines, "class MetalView: MTKView {")) << own.text;
        const auto init = std::find(own.lines.begin(), own.lines.end(), "   init() {");
        ASSERT_NE(init, own.lines.end()) << own.text;
        // Guards the read of the line after the initializer's head, which would run past the end
        // if the text stopped there.
        ASSERT_GE(std::distance(init, own.lines.end()), 3);
        EXPECT_EQ(*(init + 1), "      super.init(frame: CGRect(), device: nil)");
        EXPECT_TRUE(containsLine(own.lines, "   required init(coder: NSCoder) {")) << own.text;
        // MTKView declares init(coder:) as non-failable, and Swift doesn't let a failable
        // initializer override a non-failable one.
        EXPECT_FALSE(containsLine(own.lines, "   required init?(coder: NSCoder) {")) << own.text;
        EXPECT_EQ(own.setup, std::vector<std::string>{"isPaused = true"});
    }

    // As a subview the metal view is created with MTKView() and no device argument, and its setup
    // lines carry the property name as prefix. The import is still needed, since the outer view's
    // file names the MetalKit type.
    const auto nested = test::generatedObject(
        "MacOSX.Cocoa", R"(<view id="r"><subviews><mtkView id="m" wantsLayer="YES" paused="YES">)" +
                            std::string(rgbClearColor) + "</mtkView></subviews></view>");
    EXPECT_TRUE(containsLine(nested.lines, "import MetalKit")) << nested.text;
    EXPECT_TRUE(std::any_of(nested.lines.begin(), nested.lines.end(), [](const std::string& line) {
        return line.find("metalView = MTKView()") != std::string::npos;
    })) << nested.text;
    EXPECT_FALSE(nested.text.find("device: nil") != std::string::npos) << nested.text;
    for (const char* line : {"metalView.isPaused = true", "metalView.wantsLayer = true",
                             "metalView.clearColor = MTLClearColor(red: 0.5, green: 0.25, blue: 0, alpha: 1)"})
        EXPECT_TRUE(containsLine(nested.setup, line)) << line << "\n" << nested.text;
    EXPECT_TRUE(nested.errors.empty());
}

}  // namespace
}  // namespace ondrix
