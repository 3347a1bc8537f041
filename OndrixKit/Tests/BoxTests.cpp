/*
 * Checks the code generated for an AppKit box, whose content view belongs to the box and is
 * reached through it instead of being created. The fixture tests generate a class from a small
 * document and search its setup lines and declarations, first with the box as a subview and then
 * as the class itself. The table at the end stops at the parsed element and compares its
 * statements and errors.
 */
#include "Support/AppKitTestSupport.h"
#include "Support/ContainerTestSupport.h"
#include "Support/DocumentFixtures.h"

#include "OndrixKit/Parsing/Elements/Views/BoxViewElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view macOS = "MacOSX.Cocoa";

// The fixture adds nothing of its own; it gives the box tests the setup of the shared generation
// fixture under their own suite name. The table test below generates no files and uses a plain
// TEST.
class BoxTest : public test::UIKitGenerationTest {};

// The frame and the mask are there to prove that they are not written, and the button to prove
// that the content of the view still is.
const std::string contentView = R"(<view key="contentView" id="content">)"
                                R"(<rect key="frame" x="2" y="2" width="96" height="46"/>)"
                                R"(<autoresizingMask key="autoresizingMask" widthSizable="YES" heightSizable="YES"/>)"
                                R"(<subviews><button id="b" toolTip="Go"/></subviews>)"
                                R"(</view>)";

bool declares(const GeneratorFile& file, std::string_view declaration)
{
    return test::anyLineContains(test::linesOf(file), declaration);
}

TEST_F(BoxTest, TheContentViewIsReachedThroughTheBoxAndNeverDeclared)
{
    const auto result = test::generatedObjects(
        macOS, R"(<view id="root"><subviews><box title="Options" id="x">)" + contentView + "</box></subviews></view>");
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    const auto setup = test::setupLines(result);
    // The button is added to box.contentView, not to the box, and the content view is
    // force-unwrapped because AppKit declares it as optional.
    EXPECT_EQ(test::linesStartingWith(setup, "box."),
              (Lines{"box.title = \"Options\"", "box.contentView!.addSubview(button)"}))
        << file.text();
    EXPECT_EQ(test::linesStartingWith(setup, "button."), (Lines{"button.toolTip = \"Go\""}));
    EXPECT_TRUE(declares(file, "var button = NSButton()")) << file.text();
    EXPECT_TRUE(declares(file, "var box = NSBox()")) << file.text();
    // Neither the root, which is the class itself, nor the content view may be created as a plain
    // NSView. A new view here would be a second one beside the view that the box already owns.
    EXPECT_FALSE(declares(file, "= NSView()")) << file.text();
    // The geometry stored for the content view must be dropped, although an ordinary subview would
    // get its mask written.
    for (const auto& line : setup) {
        EXPECT_EQ(line.find("contentView!.frame"), std::string::npos) << line;
        EXPECT_EQ(line.find("autoresizingMask"), std::string::npos) << line;
    }
    EXPECT_TRUE(test::errorMessages(result).empty()) << ::testing::PrintToString(test::errorMessages(result));
}

TEST_F(BoxTest, ABoxOfItsOwnClassReachesItsContentViewWithoutAReceiver)
{
    const auto result = test::generatedObjects(macOS, R"(<box id="x">)" + contentView + "</box>");
    ASSERT_EQ(result.files.size(), 1u);
    const auto setup = test::setupLines(result);
    // With the box as the root, the generated class is the box, so its content view is addressed
    // without "box." in front.
    EXPECT_NE(std::find(setup.begin(), setup.end(), "contentView!.addSubview(button)"), setup.end())
        << result.files[0].text();
}

TEST_F(BoxTest, OnlyTheFirstViewChildIsTheContentView)
{
    // The second view loses the role of content view by its position. It is declared and
    // configured like any other view, but no line adds it to the box.
    const auto result = test::generatedObjects(
        macOS, R"(<box id="x"><view key="contentView" id="c1"/><view id="c2" toolTip="Second"/></box>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    const auto setup = test::setupLines(result);
    EXPECT_TRUE(declares(file, "var view = NSView()")) << file.text();
    EXPECT_NE(std::find(setup.begin(), setup.end(), "view.toolTip = \"Second\""), setup.end()) << file.text();
    for (const auto& line : setup)
        EXPECT_EQ(line.find("addSubview"), std::string::npos) << line;
}

TEST(Box, AttributesAndKeyedChildrenWriteTheirStatements)
{
    // The text in "inside" starts within the opening tag, so each row has to close that tag
    // itself, either with "/>" or with ">", children and "</box>".
    struct Case {
        std::string inside;
        Lines statements;
        std::string error;
    };
    // The last three rows use values with no matching member. Their statement keeps just the dot,
    // and one error names the property class that could not translate the value.
    const std::vector<Case> cases = {
        {R"(boxType="custom" cornerRadius="4"><color key="fillColor" white="1" alpha="1" colorSpace="calibratedWhite"/></box>)",
         {"boxType = .custom", "cornerRadius = 4", "fillColor = NSColor.white"}, ""},
        {R"(transparent="YES" borderWidth="2"/>)", {"borderWidth = 2", "isTransparent = true"}, ""},
        {R"(borderType="bezel" titlePosition="noTitle"/>)", {"borderType = .bezelBorder", "titlePosition = .noTitle"}, ""},
        {R"(><font key="titleFont" metaFont="system"/></box>)", {"titleFont = NSFont.systemFont(ofSize: 13)"}, ""},
        {R"(><size key="contentViewMargins" width="5" height="6"/></box>)", {"contentViewMargins = CGSize(width: 5, height: 6)"}, ""},
        {R"(titlePosition="top"/>)", {"titlePosition = ."}, "TitlePositionProperty"},
        {R"(boxType="primary"/>)", {"boxType = ."}, "BoxTypeProperty"},
        {R"(borderType="thin"/>)", {"borderType = ."}, "BorderTypeProperty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inside);
        const auto document = test::parseObjects(macOS, R"(<box id="x" )" + c.inside);
        const auto box = test::firstElementOf<BoxViewElement>(*document);
        ASSERT_NE(box, nullptr);
        // The statements are compared in sorted order, so borderWidth precedes isTransparent even
        // though the attributes are the other way round.
        EXPECT_EQ(test::sortedStatements(*box), c.statements);
        const auto errors = box->allProcessingErrors();
        if (c.error.empty()) {
            // The streamed message is evaluated just when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(errors.empty()) << errors.front().kind().message();
        } else {
            ASSERT_EQ(errors.size(), 1u);
            const auto* kind = errors.front().kind().as<OndrixError::Kind::UnableToEncode>();
            ASSERT_NE(kind, nullptr);
            EXPECT_EQ(kind->type, c.error);
            EXPECT_EQ(errors.front().file(), "OndrixKit/Parsing/Elements/Views/BoxViewElement");
        }
    }
}

}  // namespace
}  // namespace ondrix
