/*
 * Feeds small Cocoa XML snippets to the parser and generator and checks what comes out for tab
 * views and tab view controllers. Two tests run the whole generation and compare lines of the
 * generated Swift file, first those of all of it, then those of its set-up part. The last test
 * stops after parsing and reads the errors collected from the whole document. Generation tests
 * also expect an empty error list, so markup that is left out of the code on purpose is told apart
 * from markup that was not understood.
 */
#include "Support/AppKitTestSupport.h"
#include "Support/ContainerTestSupport.h"
#include "Support/DocumentFixtures.h"

#include "OndrixKit/Parsing/Elements/ViewControllers/TabViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/Views/TabView/TabViewElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view macOS = "MacOSX.Cocoa";

// Adds nothing to the shared fixture and only gives the generation tests a suite name; the
// parse-only test below runs without it.
class TabViewTest : public test::UIKitGenerationTest {};

// The two items differ on purpose: the first has an identifier and a view with a frame, a resizing
// mask and a button, the second has only a label. initialItem names the first item by its id.
const std::string tabView =
    R"(<tabView type="noTabsNoBorder" initialItem="i1" drawsBackground="NO" id="t">)"
    R"(<font key="font" metaFont="system"/>)"
    R"(<tabViewItems>)"
    R"(<tabViewItem label="General" identifier="general" id="i1">)"
    R"(<view key="view" id="v1"><rect key="frame" x="0" y="0" width="10" height="10"/>)"
    R"(<autoresizingMask key="autoresizingMask" widthSizable="YES" heightSizable="YES"/>)"
    R"(<subviews><button id="b"/></subviews></view>)"
    R"(</tabViewItem>)"
    R"(<tabViewItem label="More" id="i2"/>)"
    R"(</tabViewItems>)"
    R"(</tabView>)";

TEST_F(TabViewTest, ATabViewDeclaresAndAddsItsItemsAndEachItemItsView)
{
    // The surrounding root view makes the tab view a subview, so its settings are written with the
    // receiver "tabView." in front.
    const auto result = test::generatedObjects(macOS, R"(<view id="root"><subviews>)" + tabView + "</subviews></view>");
    // Stops the test here if no file came out, because files[0] is read next.
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    const auto lines = test::linesOf(file);
    // Two items are numbered in document order. The identifier goes into the initializer, which is
    // why no ".identifier" assignment is expected further down, and the item without one gets the
    // empty initializer.
    EXPECT_TRUE(test::hasLine(lines, "   private lazy var tabViewItem1 = NSTabViewItem(identifier: \"general\")")) << file.text();
    EXPECT_TRUE(test::hasLine(lines, "   private lazy var tabViewItem2 = NSTabViewItem()")) << file.text();
    EXPECT_TRUE(test::hasLine(lines, "   private lazy var tabViewItem1View = NSView()")) << file.text();
    const auto setup = test::setupLines(result);
    // The comparison covers order too: the items are added first, in document order, then the
    // assignments follow alphabetically. The dot in the prefix keeps lines for tabViewItem1 out of
    // the list.
    EXPECT_EQ(test::linesStartingWith(setup, "tabView."),
              (Lines{"tabView.addTabViewItem(tabViewItem1)", "tabView.addTabViewItem(tabViewItem2)",
                     "tabView.drawsBackground = false", "tabView.font = NSFont.systemFont(ofSize: 13)",
                     "tabView.tabViewType = .noTabsNoBorder"}))
        << file.text();
    EXPECT_TRUE(test::hasLine(setup, "tabViewItem1.view = tabViewItem1View")) << file.text();
    EXPECT_TRUE(test::hasLine(setup, "tabViewItem1.label = \"General\"")) << file.text();
    EXPECT_TRUE(test::hasLine(setup, "tabViewItem1View.addSubview(button)")) << file.text();
    // The frame and resizing mask of an item's view, and initialItem, are present in the snippet
    // but must not reach the code. The empty error list below shows that they are still accepted.
    EXPECT_FALSE(test::anyLineContains(setup, "tabViewItem1View.frame")) << file.text();
    EXPECT_FALSE(test::anyLineContains(setup, "tabViewItem1View.autoresizingMask")) << file.text();
    EXPECT_FALSE(test::anyLineContains(setup, "initialItem")) << file.text();
    EXPECT_FALSE(test::anyLineContains(setup, ".identifier")) << file.text();
    EXPECT_TRUE(test::errorMessages(result).empty()) << ::testing::PrintToString(test::errorMessages(result));

    // A tab view without an item list must not produce a single add call.
    const auto empty = test::setupLines(
        test::generatedObjects(macOS, R"(<view id="root"><subviews><tabView id="t"/></subviews></view>)"));
    EXPECT_FALSE(test::anyLineContains(empty, "addTabViewItem"));
}

TEST_F(TabViewTest, TheControllersTabViewIsItsOwnAndItsItemListIsNotRead)
{
    // The list directly under the controller holds an unknown attribute and an unknown child, yet
    // no error is expected, which shows that its content is skipped. The item that counts is the
    // one inside the nested tab view. One literal is wrapped in std::string because two plain
    // literals cannot be joined with +.
    const auto result = test::generatedObjects(
        macOS, R"(<tabViewController selectedTabViewItemIndex="1" tabStyle="bottom" nibName="N" id="c">)"
               R"(<tabViewItems><tabViewItem identifier="x" id="ti" unknown="1"><anything/></tabViewItem></tabViewItems>)"
               R"(<viewControllerTransitionOptions key="transitionOptions" crossfade="YES" allowUserInteraction="yes" slideUp="NO"/>)"
               R"(<size key="freeformSize" width="100" height="100"/>)" +
                   std::string(R"(<tabView key="tabView" id="t"><rect key="frame" x="0" y="0" width="1" height="1"/>)"
                               R"(<tabViewItems><tabViewItem label="A" id="i"/></tabViewItems></tabView>)") +
                   "</tabViewController>");
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    const auto lines = test::linesOf(file);
    // The space after the name matters: without it, the declaration of tabViewItem would match as
    // well.
    EXPECT_FALSE(test::anyLineContains(lines, "var tabView ")) << file.text();
    EXPECT_FALSE(test::anyLineContains(lines, "loadView")) << file.text();
    const auto setup = test::setupLines(result);
    // A single item keeps the bare name, without the number that two items get.
    EXPECT_TRUE(test::hasLine(setup, "tabView.addTabViewItem(tabViewItem)")) << file.text();
    EXPECT_FALSE(test::anyLineContains(setup, "tabView.frame")) << file.text();
    // The generated class is the controller itself, so its own settings are written without a
    // receiver.
    EXPECT_TRUE(test::hasLine(setup, "selectedTabViewItemIndex = 1")) << file.text();
    EXPECT_TRUE(test::hasLine(setup, "tabStyle = .segmentedControlOnBottom")) << file.text();
    // Only options that are switched on enter the set: "YES" and "yes" both count, and
    // slideUp="NO" is left out.
    EXPECT_TRUE(test::hasLine(setup, "transitionOptions = [.crossfade, .allowUserInteraction]")) << file.text();
    EXPECT_FALSE(test::anyLineContains(setup, "identifier")) << file.text();
    EXPECT_TRUE(test::errorMessages(result).empty()) << ::testing::PrintToString(test::errorMessages(result));
}

TEST(TabView, WordsOutsideTheirTablesAndUnknownTransitionOptionsAreRecorded)
{
    struct Case {
        std::string objects;
        std::string file;
    };
    // Each snippet has one word that its enumeration does not list, paired with the source path
    // the error must carry. The tab view and the controller report under their own paths.
    const std::vector<Case> cases = {
        {R"(<tabView type="topTabsBezelBorder" id="t"/>)", "OndrixKit/Parsing/Elements/Views/TabView/TabViewElement"},
        {R"(<tabViewController tabStyle="top" id="c"/>)",
         "OndrixKit/Parsing/Elements/ViewControllers/TabViewControllerElement"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects);
        const auto document = test::parseObjects(macOS, c.objects);
        const auto errors = document->recursiveAllProcessingErrors();
        // Exactly one error is required before front() is read, which would be undefined on an
        // empty list.
        ASSERT_EQ(errors.size(), 1u);
        // The cast to a kind gives a null pointer when the error is of another kind.
        EXPECT_NE(errors.front().kind().as<OndrixError::Kind::UnableToEncodeEnumeration>(), nullptr);
        EXPECT_EQ(errors.front().file(), c.file);
    }

    // Transition options are attributes, so an unlisted one such as "fade" is recorded as an
    // unknown attribute and not as a bad enumeration word.
    const auto options = test::parseObjects(
        macOS, R"(<tabViewController id="c"><viewControllerTransitionOptions key="transitionOptions" fade="YES"/></tabViewController>)");
    const auto errors = options->recursiveAllProcessingErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().kind().as<OndrixError::Kind::UnknownAttributes>(), nullptr);
    // Inside a tab view the item list is read, so a wrong child tag there is an error, unlike in
    // the controller's own list above.
    const auto items = test::parseObjects(macOS, R"(<tabView id="t"><tabViewItems><tabItem id="x"/></tabViewItems></tabView>)");
    const auto itemErrors = items->recursiveAllProcessingErrors();
    ASSERT_EQ(itemErrors.size(), 1u);
    EXPECT_NE(itemErrors.front().kind().as<OndrixError::Kind::UnknownElements>(), nullptr);
}

}  // namespace
}  // namespace ondrix
