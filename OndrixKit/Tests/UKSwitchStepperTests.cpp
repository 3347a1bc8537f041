/*
 * Checks the Swift generated for switches, steppers and page controls. Tables compare attributes
 * and colours with set-up lines and errors. Separate tests cover variable names, the colours a
 * variation accepts, and the superclass that a page control gets for a given runtime.
 */
#include "Support/DocumentFixtures.h"
#include "Support/UKControlTestSupport.h"

#include "OndrixKit/Parsing/Elements/Controls/PageControlElement.h"

#include <gtest/gtest.h>


namespace ondrix {
namespace {

class UKSwitchStepperTest : public test::UIKitGenerationTest {};

using test::blackColor;
using test::containsLine;
using test::expectSetup;
using Case = test::SetupCase;

// title and preferredStyle need iOS 14, so their expected output is the check, the assignment and
// the closing brace. A refused style leaves no line behind, not even an empty check.
TEST_F(UKSwitchStepperTest, SwitchAttributesAndColors)
{
    const Case cases[] = {
        {R"(<switch id="s" on="YES"/>)", {"isOn = true"}},
        {R"(<switch id="s" on="NO"/>)", {"isOn = false"}},
        {R"(<switch id="s" title="Wi-Fi"/>)", {"if #available(iOS 14.0, *) {", "title = \"Wi-Fi\"", "}"}},
        {R"(<switch id="s" preferredStyle="sliding"/>)",
         {"if #available(iOS 14.0, *) {", "preferredStyle = .sliding", "}"}},
        {R"(<switch id="s" preferredStyle="checkbox"/>)", {},
         {"Unable to encode \"EnumerationProperty\" from value: \"checkbox\"."}},
        {(R"(<switch id="s">)" + blackColor("onTintColor") + blackColor("thumbTintColor") + "</switch>"),
         {"onTintColor = UIColor(white: 0, alpha: 1)", "thumbTintColor = UIColor(white: 0, alpha: 1)"}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

// switch is a reserved word in Swift and cannot name a variable, so a single switch becomes
// switchControl. With two of them the number already makes the names valid, and they are switch1
// and switch2.
TEST_F(UKSwitchStepperTest, ASwitchIsNeverNamedAfterTheKeyword)
{
    const auto generated = test::generatedObject(
        "iOS.CocoaTouch", R"(<view id="v"><subviews><switch id="s" on="YES"/></subviews></view>)");
    EXPECT_TRUE(containsLine(generated.setup, "switchControl.isOn = true")) << generated.text;
    EXPECT_TRUE(containsLine(generated.setup, "addSubview(switchControl)")) << generated.text;
    // The dot keeps this search from matching switchControl, so it finds uses of the bare keyword
    // as a receiver.
    EXPECT_EQ(generated.text.find("switch."), std::string::npos) << generated.text;

    const auto two = test::generatedObject(
        "iOS.CocoaTouch",
        R"(<view id="v"><subviews><switch id="s1" on="YES"/><switch id="s2" on="NO"/></subviews></view>)");
    EXPECT_TRUE(containsLine(two.setup, "switch1.isOn = true")) << two.text;
    EXPECT_TRUE(containsLine(two.setup, "switch2.isOn = false")) << two.text;
}

// A variation may hold the control's own colour and the general tintColor side by side. Both have
// to reach the trait changes under their own names, without one taking the place of the other.
TEST_F(UKSwitchStepperTest, SwitchAndPageControlVariationsTakeTheirOwnColorsFirst)
{
    const struct {
        const char* tag;
        const char* ownKey;
    } cases[] = {{"switch", "onTintColor"}, {"pageControl", "currentPageIndicatorTintColor"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto objects = std::string("<") + c.tag + R"( id="s"><variation key="userInterfaceStyle=dark">)" +
                             blackColor(c.ownKey) + blackColor("tintColor") + "</variation></" + c.tag + ">";
        const auto generated = test::generatedObject("iOS.CocoaTouch", objects);
        EXPECT_TRUE(containsLine(generated.traitChanges, std::string(c.ownKey) + " = UIColor(white: 0, alpha: 1)"))
            << generated.text;
        EXPECT_TRUE(containsLine(generated.traitChanges, "tintColor = UIColor(white: 0, alpha: 1)")) << generated.text;
        // An empty list shows that neither colour element was left over as unclaimed.
        EXPECT_TRUE(generated.errors.empty());
    }
}

// textColor belongs to neither group of colours a switch accepts, so it is reported instead of
// being written.
TEST_F(UKSwitchStepperTest, AVariationLeavesOtherColorsUnclaimed)
{
    const auto generated = test::generatedObject(
        "iOS.CocoaTouch", (R"(<switch id="s"><variation key="userInterfaceStyle=dark">)" + blackColor("textColor") +
                           "</variation></switch>"));
    ASSERT_EQ(generated.errors.size(), 1u);
    // The search is case-sensitive, so the key textColor with its capital C would not satisfy it.
    EXPECT_NE(generated.errors[0].find("color"), std::string::npos) << generated.errors[0];
}

// continuous gains the prefix "is" in Swift, while autorepeat and wraps keep their names. Numbers
// are shortened, so "0.0" becomes 0, and a negative minimum keeps its sign. The expected lines are
// in alphabetical order.
TEST_F(UKSwitchStepperTest, StepperAttributes)
{
    const Case cases[] = {
        {R"(<stepper id="s" continuous="NO"/>)", {"isContinuous = false"}},
        {R"(<stepper id="s" stepValue="0.5"/>)", {"stepValue = 0.5"}},
        {R"(<stepper id="s" wraps="YES" autorepeat="NO" minimumValue="-10" maximumValue="100" value="0.0"/>)",
         {"autorepeat = false", "maximumValue = 100", "minimumValue = -10", "value = 0", "wraps = true"}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

// A currentPage of 0 is still written, since the attribute is present in the XML.
TEST_F(UKSwitchStepperTest, PageControlAttributesAndColors)
{
    const Case cases[] = {
        {R"(<pageControl id="p" numberOfPages="3" currentPage="0" hidesForSinglePage="YES"/>)",
         {"currentPage = 0", "hidesForSinglePage = true", "numberOfPages = 3"}},
        {R"(<pageControl id="p" defersCurrentPageDisplay="NO"/>)", {"defersCurrentPageDisplay = false"}},
        {(R"(<pageControl id="p">)" + blackColor("pageIndicatorTintColor") + "</pageControl>"),
         {"pageIndicatorTintColor = UIColor(white: 0, alpha: 1)"}},
    };
    for (const auto& c : cases)
        expectSetup(c);

    // "three" cannot be read as a number, so the attribute gives no line and one error. The test
    // fixes the number of errors but not their wording.
    const auto notANumber = test::generatedObject("iOS.CocoaTouch", R"(<pageControl id="p" numberOfPages="three"/>)");
    EXPECT_TRUE(notANumber.setup.empty());
    EXPECT_EQ(notANumber.errors.size(), 1u);
}

// The element type does not depend on the runtime, but the superclass does: UIPageControl for
// iOS.CocoaTouch and AppleTV, Any for watchKit and MacOSX.Cocoa.
TEST_F(UKSwitchStepperTest, PageControlClassDependsOnTheRuntime)
{
    const struct {
        const char* runtime;
        const char* superClass;
    } cases[] = {
        {"iOS.CocoaTouch", "UIPageControl"}, {"AppleTV", "UIPageControl"}, {"watchKit", "Any"}, {"MacOSX.Cocoa", "Any"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runtime);
        // Parsing is enough here, because the superclass can be asked of the element without
        // generating a file.
        const auto document = test::parseObjects(c.runtime, R"(<pageControl id="p"/>)");
        const auto views = document->views();
        ASSERT_EQ(views.size(), 1u);
        // Makes sure that "Any" comes from a real page control element and not from some other
        // view type.
        ASSERT_NE(std::dynamic_pointer_cast<PageControlElement>(views[0]), nullptr);
        EXPECT_EQ(views[0]->superClass(), c.superClass);
    }
}

}  // namespace
}  // namespace ondrix
