/*
 * Checks how container views and custom views are parsed for each toolkit and how a container that
 * embeds another scene is generated. The first test parses single objects and looks at the element
 * chosen for them; the second generates code for a container inside a root view.
 */
#include "Support/DocumentFixtures.h"
#include "Support/UKControlTestSupport.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

// The fixture adds nothing of its own; the subclass only gives these tests their own suite name.
class ContainerViewTest : public test::UIKitGenerationTest {};

TEST_F(ContainerViewTest, ContainerAndCustomViewsTakeTheirToolkitsPlainView)
{
    // The same tag gives a UK or an AK element depending on the runtime, and AppleTV shares the UK
    // ones. A customClass such as ChartView changes neither the type id nor the superclass.
    const struct {
        const char* runtime;
        const char* objects;
        const char* className;
        const char* typeID;
        const char* superClass;
    } cases[] = {
        {"iOS.CocoaTouch", R"(<containerView id="c1"/>)", "UKContainerViewElement", "ContainerView", "UIView"},
        {"MacOSX.Cocoa", R"(<containerView id="c1"/>)", "AKContainerViewElement", "ContainerView", "NSView"},
        {"MacOSX.Cocoa", R"(<customView id="v" customClass="ChartView"/>)", "AKCustomViewElement", "View", "NSView"},
        {"AppleTV", R"(<customView id="v"/>)", "UKCustomViewElement", "View", "UIView"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.runtime) + " " + c.objects);
        const auto document = test::parseObjects(c.runtime, c.objects);
        const auto views = document->views();
        // Stops before front() is called on an empty list.
        ASSERT_EQ(views.size(), 1u);
        const auto& view = views.front();
        EXPECT_EQ(simpleTypeNameOf(*view), c.className);
        EXPECT_EQ(view->typeID(), c.typeID);
        EXPECT_EQ(view->superClass(), c.superClass);
        EXPECT_TRUE(view->isCustomView());
        EXPECT_TRUE(view->recursiveAllProcessingErrors().empty());
    }
}

TEST_F(ContainerViewTest, AnEmbeddingContainerIsAPlainSubview)
{
    // The embed segue must cause neither an error nor extra code: the container is created as a
    // plain UIView and added like other subviews.
    const auto generated = test::generatedObject(
        "iOS.CocoaTouch",
        R"(<view id="r"><subviews><containerView opaque="NO" contentMode="scaleToFill" id="c">)"
        R"(<rect key="frame" x="0.0" y="0.0" width="414" height="896"/>)"
        R"(<connections><segue destination="d" kind="embed" id="s"/></connections>)"
        R"(</containerView></subviews></view>)");
    EXPECT_TRUE(test::containsLine(generated.setup, "addSubview(containerView)")) << generated.text;
    EXPECT_TRUE(test::containsLine(generated.lines, "   private lazy var containerView = UIView()")) << generated.text;
    EXPECT_TRUE(generated.errors.empty());
}

}  // namespace
}  // namespace ondrix
