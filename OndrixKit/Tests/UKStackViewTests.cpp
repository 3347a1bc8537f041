/*
 * Checks the Swift generated for stack views: their settings, the way subviews are added, and what
 * a variation may change. Settings are compared through the shared table helper, while the other
 * tests search the generated set-up or trait change lines.
 */
#include "Support/UKControlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using test::containsLine;
using test::expectSetup;
using Case = test::SetupCase;

class UKStackViewTest : public test::UIKitGenerationTest {};

// orientation and axis feed the same Swift member, so giving both with the same value yields a
// single line. A refused axis or alignment drops its line, but a refused spacingType still writes
// the standard spacing next to its error.
TEST_F(UKStackViewTest, StackSettings)
{
    // With spacing and spacingType both present, two assignments are written. The standard spacing
    // comes second and therefore wins over the 8 when the Swift code runs.
    const Case cases[] = {
        {R"(<stackView id="s" axis="horizontal" orientation="horizontal"/>)", {"axis = .horizontal"}},
        // Before: "orientation = .vertical"; UIStackView's member is "axis".
        {R"(<stackView id="s" orientation="vertical"/>)", {"axis = .vertical"}},
        {R"(<stackView id="s" alignment="firstBaseline" distribution="fillEqually" baselineRelativeArrangement="YES"/>)",
         {"alignment = .firstBaseline", "distribution = .fillEqually", "isBaselineRelativeArrangement = true"}},
        {R"(<stackView id="s" spacing="8" spacingType="standard"/>)",
         {"spacing = 8", "spacing = UIStackView.spacingUseDefault"}},
        {R"(<stackView id="s" spacingType="Standard"/>)", {"spacing = UIStackView.spacingUseDefault"}},
        // Before: no line; any refused type still means the standard spacing.
        {R"(<stackView id="s" spacingType="custom"/>)",
         {"spacing = UIStackView.spacingUseDefault"},
         {"Unable to initialize: type='SpacingTypeProperty'; value='custom'."}},
        {R"(<stackView id="s" alignment="fill"/>)", {}, {"Unable to encode \"AlignmentProperty\" from value: \"fill\"."}},
        {R"(<stackView id="s" axis="diagonal"/>)", {}, {"Unable to encode \"AxisProperty\" from value: \"diagonal\"."}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

// UIKit declares init(coder:) of UIStackView as non-failable, so the generated initializer has no
// question mark.
TEST_F(UKStackViewTest, SubviewsAreArrangedAndTheCoderInitializerIsNotFailable)
{
    const auto own = test::generatedObject(
        "iOS.CocoaTouch", R"(<stackView id="s"><subviews><view id="a"/><view id="b"/></subviews></stackView>)");
    // Matches just the start of the line, which leaves the rest of the subview names open. The
    // class is the stack view itself here, so the call has no receiver.
    EXPECT_EQ(std::count_if(own.setup.begin(), own.setup.end(),
                            [](const std::string& line) { return line.starts_with("addArrangedSubview(view"); }),
              2)
        << own.text;
    EXPECT_TRUE(containsLine(own.lines, "   required init(coder: NSCoder) {")) << own.text;

    const auto nested = test::generatedObject(
        "iOS.CocoaTouch",
        R"(<view id="r"><subviews><stackView id="s"><subviews><view id="a"/></subviews></stackView></subviews></view>)");
    // Inside another view the stack view is a variable, so the call has to go through its name.
    EXPECT_TRUE(std::any_of(nested.setup.begin(), nested.setup.end(), [](const std::string& line) {
        return line.starts_with("stackView.addArrangedSubview(view");
    })) << nested.text;
}

// spacing and axis end up in the trait changes. spacingType and orientation are accepted on the
// stack view itself but not in a variation.
TEST_F(UKStackViewTest, AVariationTakesTheSettingsButOrientationAndSpacingType)
{
    const auto generated = test::generatedObject(
        "iOS.CocoaTouch", R"(<stackView id="s"><variation key="userInterfaceStyle=dark" spacing="4" axis="vertical"/>)"
                          R"(<variation key="userInterfaceStyle=light" spacingType="standard" orientation="vertical"/>)"
                          R"(</stackView>)");
    EXPECT_TRUE(containsLine(generated.traitChanges, "spacing = 4")) << generated.text;
    EXPECT_TRUE(containsLine(generated.traitChanges, "axis = .vertical")) << generated.text;
    // The two refused attributes share one error, which lists both names in the order the XML
    // gives them.
    ASSERT_EQ(generated.errors.size(), 1u);
    EXPECT_NE(generated.errors[0].find("spacingType, orientation"), std::string::npos) << generated.errors[0];
}

}  // namespace
}  // namespace ondrix
