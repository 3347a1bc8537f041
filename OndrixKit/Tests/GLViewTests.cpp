#include "Support/UKControlTestSupport.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::containsLine;
using test::expectSetup;
using Case = test::SetupCase;

class GLViewTest : public test::UIKitGenerationTest {};

TEST_F(GLViewTest, DrawableFormatsAreWrittenAsCases)
{
    const auto view = test::generatedObject(
        "iOS.CocoaTouch", R"(<glkView id="g" drawableColorFormat="SRGBA8888" drawableDepthFormat="16" )"
                          R"(drawableStencilFormat="8" drawableMultisample="4X" enableSetNeedsDisplay="NO"/>)");
    EXPECT_EQ(view.setup, (std::vector<std::string>{"drawableColorFormat = .SRGBA8888", "drawableDepthFormat = .format16",
                                                    "drawableMultisample = .multisample4X",
                                                    "drawableStencilFormat = .format8", "enableSetNeedsDisplay = false"}));
    EXPECT_TRUE(containsLine(view.lines, "import GLKit")) << view.text;
    EXPECT_TRUE(containsLine(view.lines, "class GLView: GLKView {")) << view.text;
    EXPECT_TRUE(view.errors.empty());

    const Case cases[] = {
        {R"(<glkView id="g" drawableDepthFormat="24" drawableColorFormat="RGB565"/>)",
         {"drawableColorFormat = .RGB565", "drawableDepthFormat = .format24"}},
        {R"(<glkView id="g" drawableMultisample="4x"/>)",
         {},
         {"Unable to initialize: type='DrawableMultisampleProperty'; value='4x'."}},
        {R"(<glkView id="g" drawableStencilFormat="16"/>)",
         {},
         {"Unable to initialize: type='DrawableStencilFormatProperty'; value='16'."}},
        {R"(<glkView id="g" drawableDepthFormat="32"/>)",
         {},
         {"Unable to initialize: type='DrawableDepthFormatProperty'; value='32'."}},
        {R"(<glkView id="g" drawableColorFormat="rgb565"/>)",
         {},
         {"Unable to initialize: type='DrawableColorFormatProperty'; value='rgb565'."}},
        {R"(<glkView id="g" allowOffline="YES" useAuxiliaryDepthBufferStencil="NO" userInteractionEnabled="NO"/>)",
         {"isUserInteractionEnabled = false"}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

TEST_F(GLViewTest, RefusedFormatsAreReportedWithTheirOwnLines)
{
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch", R"(<glkView id="g" drawableMultisample="2X" drawableStencilFormat="1" )"
                          R"(drawableDepthFormat="8" drawableColorFormat="RGBA8888"/>)");
    std::vector<int> lines;
    for (const auto& error : result.allProcessingErrors()) {
        EXPECT_EQ(error.file(), "OndrixKit/Parsing/Elements/Views/GLViewElement");
        lines.push_back(error.line());
    }
    EXPECT_EQ(lines, (std::vector<int>{82, 94, 108, 122}));
}

TEST_F(GLViewTest, TheAppKitViewReadsTheSameAttributesAndImportsNothing)
{
    const auto view = test::generatedObject(
        "MacOSX.Cocoa", R"(<openGLView id="g" allowOffline="YES" useAuxiliaryDepthBufferStencil="NO" )"
                        R"(drawableDepthFormat="24" enableSetNeedsDisplay="YES" wantsLayer="YES"/>)");
    EXPECT_EQ(view.setup, (std::vector<std::string>{"drawableDepthFormat = .format24", "enableSetNeedsDisplay = true",
                                                    "wantsLayer = true"}));
    EXPECT_TRUE(containsLine(view.lines, "class GLView: NSOpenGLView {")) << view.text;
    EXPECT_FALSE(containsLine(view.lines, "import GLKit")) << view.text;
    EXPECT_TRUE(view.errors.empty());
}

TEST_F(GLViewTest, TheGLKitControllerWritesEveryValue)
{
    const Case cases[] = {
        {R"(<glkViewController id="c" preferredFramesPerSecond="60"/>)", {"preferredFramesPerSecond = 60"}},
        {R"(<glkViewController id="c" pauseOnWillResignActive="YES" resumeOnDidBecomeActive="NO" )"
         R"(storyboardIdentifier="GL"/>)",
         {"pauseOnWillResignActive = true", "resumeOnDidBecomeActive = false"}},
    };
    for (const auto& c : cases)
        expectSetup(c);

    const auto controller = test::generatedObject("iOS.CocoaTouch", R"(<glkViewController id="c"/>)");
    EXPECT_TRUE(containsLine(controller.lines, "import GLKit")) << controller.text;
    EXPECT_TRUE(containsLine(controller.lines, "class GLViewController: GLKViewController {")) << controller.text;
    EXPECT_TRUE(containsLine(controller.lines, "      super.init(nibName: nil, bundle: nil)")) << controller.text;
}

TEST_F(GLViewTest, TheGLKitControllerAdoptsItsRootView)
{
    const auto controller = test::generatedObject(
        "iOS.CocoaTouch", R"(<glkViewController id="c"><glkView key="view" drawableDepthFormat="24" id="v">)"
                          R"(<subviews><label text="FPS" id="l"/></subviews></glkView></glkViewController>)");
    EXPECT_TRUE(containsLine(controller.lines, "      view = gLView")) << controller.text;
    EXPECT_TRUE(containsLine(controller.setup, "gLView.drawableDepthFormat = .format24")) << controller.text;
    EXPECT_TRUE(containsLine(controller.setup, "gLView.addSubview(label)")) << controller.text;
    EXPECT_TRUE(controller.errors.empty()) << controller.text;
}

}  // namespace
}  // namespace ondrix
