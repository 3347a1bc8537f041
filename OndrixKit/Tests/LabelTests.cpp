/*
 * Runs labels through the generator and compares the bodies of setupUI and
 * traitCollectionDidChange. Values can arrive as attributes, as keyed children or inside a
 * variation, and the tests check that each ends up as a statement on the right UILabel member and
 * in the right method. They also fix what must stay silent, such as values equal to the defaults,
 * and what must be reported. One test stops at the parsed element to check its class on several
 * runtimes.
 */
#include "Support/DocumentFixtures.h"
#include "Support/UIKitTestSupport.h"

#include "OndrixKit/Parsing/Elements/Views/LabelElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

class LabelTest : public test::UIKitGenerationTest {
protected:
    // Gives an empty list when no file was generated, so it never indexes an empty vector. Since
    // an empty list is also a valid expectation, callers assert the file count first.
    static std::vector<std::string> setupOf(const GeneratorResult& result)
    {
        return result.files.empty() ? std::vector<std::string>{} : test::methodBody(result.files[0], "func setupUI()");
    }
};

TEST_F(LabelTest, AttributesWriteTheirMembersAndDefaultsWriteNothing)
{
    // Expected statements are in alphabetical order of member, not attribute order. Zero lines is
    // written because it differs from the default of one. minimumFontSize and usesAttributedText
    // produce neither a statement nor an error. In the text case the XML holds a backslash
    // followed by an n, not a line break, so the backslash is escaped and comes out doubled.
    const struct {
        const char* attributes;
        std::vector<std::string> statements;
        std::vector<std::string> errors;
    } cases[] = {
        {R"(userInteractionEnabled="NO" lineBreakMode="tailTruncation" baselineAdjustment="alignBaselines" adjustsFontSizeToFit="NO")",
         {}, {}},
        {R"(userInteractionEnabled="YES")", {"isUserInteractionEnabled = true"}, {}},
        {R"(adjustsFontSizeToFit="YES" adjustsLetterSpacingToFitWidth="YES")",
         {"adjustsFontSizeToFitWidth = true", "allowsDefaultTighteningForTruncation = true"}, {}},
        {R"(minimumFontSize="9" usesAttributedText="YES")", {}, {}},
        {R"(lineBreakMode="middleTruncation" numberOfLines="0" baselineAdjustment="none")",
         {"baselineAdjustment = .none", "lineBreakMode = .byTruncatingMiddle", "numberOfLines = 0"}, {}},
        {R"(highlighted="YES" enabled="NO" textAlignment="center" minimumScaleFactor="0.5")",
         {"isEnabled = false", "isHighlighted = true", "minimumScaleFactor = 0.5", "textAlignment = .center"}, {}},
        {R"(text="Say &quot;hi&quot; \n now")", {R"(text = "Say \"hi\" \\n now")"}, {}},
        {R"(baselineAdjustment="alignCenters")", {},
         {"Unable to encode \"BaselineAdjustmentProperty\" from value: \"alignCenters\"."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto result = test::generatedObjects("iOS.CocoaTouch", std::string(R"(<label id="l" )") + c.attributes + "/>");
        ASSERT_EQ(result.files.size(), 1u);
        EXPECT_EQ(setupOf(result), c.statements);
        // Errors are compared in every case, so an attribute that is dropped silently is told
        // apart from one that is refused. The unknown baseline word gives an error and no
        // statement.
        EXPECT_EQ(test::errorMessages(result), c.errors);
    }
}

TEST_F(LabelTest, ALabelIsAUILabelOnEveryRuntime)
{
    // The Mac runtime is included deliberately: the element keeps the UIKit class there too
    // instead of switching to an AppKit one.
    for (const char* runtime : {"iOS.CocoaTouch", "AppleTV", "MacOSX.Cocoa"}) {
        SCOPED_TRACE(runtime);
        const auto document = test::parseObjects(runtime, R"(<label id="l"/>)");
        const auto views = document->views();
        ASSERT_EQ(views.size(), 1u);
        const auto label = std::dynamic_pointer_cast<LabelElement>(views.front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->superClass(), "UILabel");
        EXPECT_EQ(label->typeID(), "Label");
    }
}

TEST_F(LabelTest, KeyedChildrenAndVariations)
{
    // The text contains a real line break inside the raw string and a pair of quotes, and both
    // must be escaped in the Swift literal. The two colours are repeated in the variation to show
    // that the same keyed children work in either place.
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch",
        R"(<label id="l">)"
        R"(<string key="text">Two
"lines"</string>)"
        R"(<color key="highlightedColor" white="0.5" alpha="1" colorSpace="custom" customColorSpace="genericGamma22GrayColorSpace"/>)"
        R"(<color key="backgroundColor" white="0" alpha="1" colorSpace="custom" customColorSpace="genericGamma22GrayColorSpace"/>)"
        R"(<size key="shadowOffset" width="1" height="-1"/>)"
        R"(<variation key="heightClass=compact">)"
        R"(<color key="highlightedColor" white="0.5" alpha="1" colorSpace="custom" customColorSpace="genericGamma22GrayColorSpace"/>)"
        R"(<color key="backgroundColor" white="0" alpha="1" colorSpace="custom" customColorSpace="genericGamma22GrayColorSpace"/>)"
        R"(</variation>)"
        R"(</label>)");
    ASSERT_EQ(result.files.size(), 1u);
    // The key highlightedColor maps to the member highlightedTextColor. The text comes first in
    // the XML and last here, as the statements are ordered by member name.
    EXPECT_EQ(setupOf(result), (std::vector<std::string>{
                                   "backgroundColor = UIColor(white: 0, alpha: 1)",
                                   "highlightedTextColor = UIColor(white: 0.5, alpha: 1)",
                                   "shadowOffset = CGSize(width: 1, height: -1)",
                                   R"(text = "Two\n\"lines\"")",
                               }));
    // The call to super comes first and the condition encloses both colour statements. The size
    // and the text belong to the base label and must not be repeated here.
    EXPECT_EQ(test::methodBody(result.files[0], "func traitCollectionDidChange"),
              (std::vector<std::string>{
                  "super.traitCollectionDidChange(previousTraitCollection)",
                  "if traitCollection.verticalSizeClass == .compact {",
                  "backgroundColor = UIColor(white: 0, alpha: 1)",
                  "highlightedTextColor = UIColor(white: 0.5, alpha: 1)",
                  "}",
              }));
    EXPECT_TRUE(test::errorMessages(result).empty()) << testing::PrintToString(test::errorMessages(result));
}


TEST_F(LabelTest, FontsAndAttributedText)
{
    // The base font is given by type and size, the variation's by a text style, so the two fonts
    // take different UIFont factory calls.
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch",
        R"(<label id="l"><fontDescription key="fontDescription" type="boldSystem" pointSize="20"/>)"
        R"(<attributedString key="attributedText"><fragment content="Hi"/></attributedString>)"
        R"(<variation key="widthClass=compact"><fontDescription key="fontDescription" style="UICTFontTextStyleBody"/></variation>)"
        R"(</label>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto setup = setupOf(result);
    // Guards front() below, which is undefined on an empty vector.
    ASSERT_FALSE(setup.empty());
    EXPECT_EQ(setup.front(), "font = UIFont.boldSystemFont(ofSize: 20)");
    // The body is searched instead of compared as a whole, so this holds whatever lines build the
    // string that the label is assigned.
    EXPECT_NE(std::find(setup.begin(), setup.end(), "attributedText = mutableAttributedText"), setup.end())
        << testing::PrintToString(setup);
    const auto variation = test::methodBody(result.files[0], "func traitCollectionDidChange");
    // The style name is translated to its UIFont member: UICTFontTextStyleBody becomes .body.
    EXPECT_NE(std::find(variation.begin(), variation.end(), "font = UIFont.preferredFont(forTextStyle: .body)"),
              variation.end())
        << testing::PrintToString(variation);
    EXPECT_TRUE(test::errorMessages(result).empty()) << testing::PrintToString(test::errorMessages(result));
}

}  // namespace
}  // namespace ondrix
