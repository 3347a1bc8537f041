/*
 * Checks how the attributes and actions shared by UIKit controls become statements, using a button
 * as the sample. The first test goes through a table of attribute strings per runtime and compares
 * the body of setupUI() and the error messages. The second looks at where action statements stand
 * and at the node each of those lines is tied to.
 */
#include "Support/UIKitTestSupport.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

class UKControlElementTest : public test::UIKitGenerationTest {};

TEST_F(UKControlElementTest, ControlAttributes)
{
    // Alignments equal to the default are left out: "center" horizontally and "top" vertically in
    // these rows. Words that are not recognised give an error and no statement. toolTip is wrapped
    // in an iOS 15 check, whereas on AppleTV it yields neither statement nor error.
    const struct {
        const char* runtime;
        const char* attributes;
        std::vector<std::string> statements;
        std::vector<std::string> errors;
    } cases[] = {
        {"iOS.CocoaTouch", R"(contentHorizontalAlignment="center" contentVerticalAlignment="center")",
         {"contentVerticalAlignment = .center"}, {}},
        {"iOS.CocoaTouch", R"(contentHorizontalAlignment="leading" contentVerticalAlignment="top")",
         {"contentHorizontalAlignment = .leading"}, {}},
        {"iOS.CocoaTouch", R"(contentHorizontalAlignment="Left")", {},
         {"Unable to encode \"EnumerationProperty\" from value: \"Left\"."}},
        {"iOS.CocoaTouch", R"(contentVerticalAlignment="middle")", {},
         {"Unable to encode \"EnumerationProperty\" from value: \"middle\"."}},
        {"iOS.CocoaTouch", R"(enabled="NO" selected="YES" highlighted="NO")",
         {"isEnabled = false", "isHighlighted = false", "isSelected = true"}, {}},
        {"iOS.CocoaTouch", R"(toolTip="Tip")", {"if #available(iOS 15.0, *) {", "toolTip = \"Tip\"", "}"}, {}},
        {"AppleTV", R"(toolTip="Tip")", {}, {}},
        {"iOS.CocoaTouch", R"(showsMenuAsPrimaryAction="NO")",
         {"if #available(iOS 14.0, *) {", "showsMenuAsPrimaryAction = false", "}"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.runtime) + " " + c.attributes);
        const auto result = test::generatedObjects(c.runtime, std::string(R"(<button id="b" )") + c.attributes + "/>");
        ASSERT_EQ(result.files.size(), 1u);
        EXPECT_EQ(test::methodBody(result.files[0], "func setupUI()"), c.statements);
        EXPECT_EQ(test::errorMessages(result), c.errors);
    }
}

TEST_F(UKControlElementTest, ActionsFollowAllPropertiesInDocumentOrder)
{
    // toolTip stands before enabled in the XML, but isEnabled is expected first. The second action
    // has no eventType and adds no statement.
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch", R"(<button id="b" toolTip="Tip" enabled="NO"><connections>)"
                          R"(<action selector="tapped:" destination="-1" eventType="touchUpInside" id="a1"/>)"
                          R"(<action selector="changed" destination="-1" id="a2"/>)"
                          R"(</connections></button>)");
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(test::methodBody(result.files[0], "func setupUI()"),
              (std::vector<std::string>{
                  "isEnabled = false",
                  "if #available(iOS 15.0, *) {",
                  "toolTip = \"Tip\"",
                  "}",
                  "addTarget(nil, action: Selector(\"tapped:\"), for: .touchUpInside)",
              }));
    std::vector<std::string> actionNodes;
    for (const auto& line : result.files[0].contents()) {
        if (line->code().string().find("addTarget") != std::string::npos) {
            actionNodes.push_back(line->nodeID());
            // An action line belongs to a node of its own and not to one of the button's
            // attributes, so no attribute ID is set.
            EXPECT_FALSE(line->attributeID().has_value());
        }
    }
    ASSERT_EQ(actionNodes.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(actionNodes[0].rfind("action:", 0), 0u) << actionNodes[0];
}

}  // namespace
}  // namespace ondrix
