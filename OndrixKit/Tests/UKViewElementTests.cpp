/*
 * Single view and window elements are checked in two ways: through the statements and error
 * messages that generating gives, and through the parsed element's fields and its processing
 * errors. The two kinds of error arise at different points, since an unknown contentMode is
 * reported when it's encoded and a malformed flag already when it's parsed. Here the element is
 * itself the generated class, so its statements have no receiver.
 */
#include "Support/DocumentFixtures.h"
#include "Support/UIKitTestSupport.h"

#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/Windows/UKWindowElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

class UKViewElementTest : public test::UIKitGenerationTest {};

TEST_F(UKViewElementTest, UIKitAttributesAreWrittenWhateverTheirValue)
{
    // userInteractionEnabled is written even as YES, which is UIKit's default, whereas the default
    // scaleToFill gives neither a statement nor an error. Matching is case-sensitive:
    // "ScaleAspectFit" with a capital S gives an error and no statement.
    const struct {
        const char* attributes;
        std::vector<std::string> statements;
        std::vector<std::string> errors;
    } cases[] = {
        {R"(userInteractionEnabled="NO")", {"isUserInteractionEnabled = false"}, {}},
        {R"(userInteractionEnabled="YES")", {"isUserInteractionEnabled = true"}, {}},
        {R"(contentMode="scaleAspectFit")", {"contentMode = .scaleAspectFit"}, {}},
        {R"(contentMode="scaleToFill")", {}, {}},
        {R"(contentMode="ScaleAspectFit")", {},
         {"Unable to encode \"ContentModeProperty\" from value: \"ScaleAspectFit\"."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto result = test::generatedObjects("iOS.CocoaTouch", std::string(R"(<view id="v" )") + c.attributes + "/>");
        ASSERT_EQ(result.files.size(), 1u);
        EXPECT_EQ(test::methodBody(result.files[0], "func setupUI()"), c.statements);
        EXPECT_EQ(test::errorMessages(result), c.errors);
    }
}

TEST_F(UKViewElementTest, TheFieldKeepsTheLastUserInteractionProperty)
{
    // "maybe" is neither YES nor NO. The property is still created, reads as false and carries the
    // error, so code that uses the field finds an object and not null.
    const auto document = test::parseObjects("AppleTV", R"(<view id="v" userInteractionEnabled="maybe"/>)");
    const auto views = document->views();
    ASSERT_EQ(views.size(), 1u);
    const auto view = std::dynamic_pointer_cast<UKViewElement>(views.front());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->userInteractionEnabled(), nullptr);
    EXPECT_FALSE(view->userInteractionEnabled()->boolValue());
    EXPECT_EQ(view->userInteractionEnabled()->processingErrors().size(), 1u) << "a word that is no flag";
    EXPECT_EQ(view->superClass(), "UIView");
    EXPECT_EQ(view->typeID(), "View");
}

TEST_F(UKViewElementTest, AWindowIsAUIWindowSubclassWithoutItsLaunchFlags)
{
    // Two launch flags stand beside one ordinary view attribute, so the body of setupUI shows
    // which of the three become code.
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch", R"(<window id="w" visibleAtLaunch="YES" resizesToFullScreen="NO" userInteractionEnabled="NO"/>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    EXPECT_EQ(file.fileName, "Window.swift");
    const auto lines = test::linesOf(file);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "class Window: UIWindow {"), lines.end()) << file.text();
    // The whole body is compared, so a line for either launch flag would fail the test.
    EXPECT_EQ(test::methodBody(file, "func setupUI()"), std::vector<std::string>{"isUserInteractionEnabled = false"});
    EXPECT_TRUE(test::errorMessages(result).empty());
}

TEST_F(UKViewElementTest, AWindowFlagThatIsNoFlagIsStillReported)
{
    const auto document = test::parseObjects("iOS.CocoaTouch", R"(<window id="w" visibleAtLaunch="often"/>)");
    const auto views = document->views();
    ASSERT_EQ(views.size(), 1u);
    const auto window = std::dynamic_pointer_cast<UKWindowElement>(views.front());
    ASSERT_NE(window, nullptr);
    // The window's own properties are searched too, which is why the error's type is that of the
    // flag.
    const auto errors = window->allProcessingErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().type(), "BoolProperty");
    // The flag has no encodable property, so its error can't depend on a statement being
    // generated.
    EXPECT_TRUE(window->encodableProperties().empty());
}

}  // namespace
}  // namespace ondrix
