/*
 * Checks which setupUI statements a visualEffectView in a macOS document produces and which errors
 * its attributes record. The first test generates a class around the view and compares every line
 * left after filtering, so an extra statement fails just as a missing one does. The second stops
 * after parsing and reads the errors from the document.
 */
#include "Support/AppKitTestSupport.h"
#include "Support/DocumentFixtures.h"

#include "OndrixKit/Parsing/Elements/Views/Visual Effects/AKVisualEffectViewElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view macOS = "MacOSX.Cocoa";

class AKVisualEffectViewTest : public test::UIKitGenerationTest {};

// `inside` finishes the tag the literal leaves open, so a case must bring its own `/>`, or `>`
// with children and a closing tag.
Lines effectLines(const std::string& inside)
{
    return test::setupLines(test::generatedObjects(
        macOS, R"(<view id="root"><subviews><visualEffectView id="e" )" + inside + "</subviews></view>"));
}

TEST_F(AKVisualEffectViewTest, EnumerationsAndTheMaskImageWriteTheirStatements)
{
    struct Case {
        std::string inside;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {R"(material="sidebar" blendingMode="behindWindow" state="active"/>)",
         {"visualEffectView.blendingMode = .behindWindow", "visualEffectView.material = .sidebar",
          "visualEffectView.state = .active"}},
        {R"(material="HUDWindow"/>)", {"visualEffectView.material = .hudWindow"}},
        {R"(maskImage="Mask"/>)", {"visualEffectView.maskImage = NSImage(named: NSImage.Name(\"Mask\"))"}},
        {R"(maskImage="Mask" catalog="system"/>)",
         {"if #available(macOS 11.0, *) {", "   visualEffectView.maskImage = NSImage(systemSymbolName: \"Mask\", accessibilityDescription: nil)", "}"}},
        {R"(><imageReference key="maskImage" image="Mask"/></visualEffectView>)",
         {"if #available(macOS 11.0, *) {", "   visualEffectView.maskImage = NSImage(named: NSImage.Name(\"Mask\"))", "}"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inside);
        auto lines = effectLines(c.inside);
        // Group separators and the addSubview call come from the surrounding view and say nothing
        // about the attributes.
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& line) { return line.empty() || line == "addSubview(visualEffectView)"; }),
                    lines.end());
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(AKVisualEffectView, WordsOutsideTheirTablesAreRecorded)
{
    // Words match by case: `HUDWindow` is read in the test above, while the Swift spelling
    // `hudWindow` is an error.
    for (const std::string inside : {R"(material="hudWindow")", R"(blendingMode="above")", R"(state="on")"}) {
        SCOPED_TRACE(inside);
        const auto document = test::parseObjects(macOS, R"(<visualEffectView id="e" )" + inside + "/>");
        const auto errors = document->recursiveAllProcessingErrors();
        // front() below needs at least one error.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors.front().kind().as<OndrixError::Kind::UnableToEncodeEnumeration>(), nullptr);
        EXPECT_EQ(errors.front().file(), "OndrixKit/Parsing/Elements/Views/Visual Effects/AKVisualEffectViewElement");
    }
}

}  // namespace
}  // namespace ondrix
