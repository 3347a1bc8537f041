/*
 * Checks the Swift generated for AppKit split views and split view controllers, and the errors
 * recorded when an attribute holds an unknown word. The generation tests pass an XML fragment to
 * test::generatedObjects, pull the setup statements out with test::setupLines and compare them
 * with exact strings. The last test stops after parsing and walks the element tree for errors
 * instead. Variable names such as view2 or splitViewItem1 are part of the compared text, so a
 * change to the naming breaks these tests as surely as a change to the statements.
 */
#include "Support/AppKitTestSupport.h"
#include "Support/ContainerTestSupport.h"
#include "Support/DocumentFixtures.h"

#include "OndrixKit/Parsing/Elements/ViewControllers/Split View/AKSplitViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Split View/SplitViewItemElement.h"
#include "OndrixKit/Parsing/Elements/Views/SplitViewElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view macOS = "MacOSX.Cocoa";

// Adds nothing to its base class. The parse-only test below uses plain TEST and needs the
// different suite name SplitView, because GoogleTest rejects TEST and TEST_F in one suite.
class SplitViewTest : public test::UIKitGenerationTest {};

// Priorities pair with subviews by position, and the shorter list decides how many statements come
// out. With subviews a, b, c and priorities 250, 260, indexes 0 and 1 get a call and c gets none;
// with one subview the 260 is dropped; with no subviews nothing is written. None of these
// mismatches counts as an error.
TEST_F(SplitViewTest, ASplitViewArrangesItsSubviewsAndSetsTheirHoldingPriorities)
{
    const struct {
        const char* name;
        std::string inside;
        Lines priorities;
    } cases[] = {
        {"three subviews, two priorities",
         R"(<subviews><view id="a"/><view id="b"/><view id="c"/></subviews>)"
         R"(<holdingPriorities><real value="250"/><real value="260"/></holdingPriorities>)",
         {"splitView.setHoldingPriority(NSLayoutConstraint.Priority(250), forSubviewAt: 0)",
          "splitView.setHoldingPriority(NSLayoutConstraint.Priority(260), forSubviewAt: 1)"}},
        {"priorities without subviews", R"(<holdingPriorities><real value="250"/></holdingPriorities>)", {}},
        {"one subview, two priorities",
         R"(<subviews><view id="a"/></subviews><holdingPriorities><real value="250"/><real value="260"/></holdingPriorities>)",
         {"splitView.setHoldingPriority(NSLayoutConstraint.Priority(250), forSubviewAt: 0)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = test::generatedObjects(
            macOS, R"(<view id="root"><subviews><splitView vertical="YES" dividerStyle="thin" id="s">)" + c.inside +
                       "</splitView></subviews></view>");
        ASSERT_EQ(result.files.size(), 1u);
        const auto setup = test::setupLines(result);
        EXPECT_EQ(test::linesStartingWith(setup, "splitView.setHoldingPriority"), c.priorities) << result.files[0].text();
        EXPECT_TRUE(test::hasLine(setup, "splitView.isVertical = true")) << result.files[0].text();
        EXPECT_TRUE(test::hasLine(setup, "splitView.dividerStyle = .thin"));
        // Children of a split view must go in through addArrangedSubview, so a plain addSubview on
        // it would be wrong even where the case has subviews.
        EXPECT_FALSE(test::anyLineContains(setup, "splitView.addSubview"));
        EXPECT_TRUE(test::errorMessages(result).empty()) << ::testing::PrintToString(test::errorMessages(result));
    }
    // The table above only shows that addSubview is absent; this run shows the call that takes its
    // place.
    const auto arranged = test::setupLines(test::generatedObjects(
        macOS, R"(<view id="root"><subviews><splitView id="s"><subviews><view id="a"/></subviews></splitView></subviews></view>)"));
    EXPECT_TRUE(test::hasLine(arranged, "splitView.addArrangedSubview(view2)")) << ::testing::PrintToString(arranged);
}

// The first value contains an encoded line feed. Copied as text, it would close the call after 250
// and put exit(0 on a line of its own, so a priority must be read as a number before it is
// written.
TEST_F(SplitViewTest, APriorityThatIsNoNumberWritesNoStatement)
{
    const auto result = test::generatedObjects(
        macOS, R"(<view id="root"><subviews><splitView id="s"><subviews><view id="a"/><view id="b"/></subviews>)"
               R"(<holdingPriorities><real value="250)&#x0A;exit(0"/><real value="260"/></holdingPriorities>)"
               R"(</splitView></subviews></view>)");
    const auto setup = test::setupLines(result);
    // The unreadable entry still occupies its position: 260 keeps index 1 and does not move up to
    // subview 0.
    EXPECT_EQ(test::linesStartingWith(setup, "splitView.setHoldingPriority"),
              (Lines{"splitView.setHoldingPriority(NSLayoutConstraint.Priority(260), forSubviewAt: 1)"}));
    EXPECT_FALSE(test::anyLineContains(setup, "exit"));
    const auto messages = test::errorMessages(result);
    ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
}

// A split view with the key splitView is the one the controller already has, so it is configured
// but neither declared nor built in a loadView. Its items are declared as lazy variables, and
// their attributes become setup statements.
TEST_F(SplitViewTest, TheControllersSplitViewIsItsOwnAndItsItemsAreDeclared)
{
    const auto result = test::generatedObjects(
        macOS, R"(<splitViewController id="c"><splitViewItems>)"
               R"(<splitViewItem canCollapse="YES" holdingPriority="260" behavior="sidebar" id="i1"/>)"
               R"(<splitViewItem collapsed="YES" separatorStyle="line" id="i2"/>)"
               R"(</splitViewItems>)"
               R"(<splitView key="splitView" dividerStyle="thin" vertical="YES" id="s">)"
               R"(<rect key="frame" x="0" y="0" width="100" height="100"/>)"
               R"(<subviews><view id="a"/></subviews></splitView></splitViewController>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    const auto lines = test::linesOf(file);
    // The sidebar behavior selects the initializer; the second item has no behavior and gets the
    // plain viewController form.
    EXPECT_TRUE(test::hasLine(lines, "   private lazy var splitViewItem1 = NSSplitViewItem(sidebarWithViewController: NSViewController())"))
        << file.text();
    EXPECT_TRUE(test::hasLine(lines, "   private lazy var splitViewItem2 = NSSplitViewItem(viewController: NSViewController())"))
        << file.text();
    // The trailing space matters: without it the search would also match the declarations of
    // splitViewItem1 and splitViewItem2.
    EXPECT_FALSE(test::anyLineContains(lines, "var splitView ")) << file.text();
    EXPECT_FALSE(test::anyLineContains(lines, "loadView")) << file.text();
    const auto setup = test::setupLines(result);
    EXPECT_TRUE(test::hasLine(setup, "splitView.isVertical = true")) << file.text();
    EXPECT_TRUE(test::hasLine(setup, "splitView.addArrangedSubview(customView)")) << file.text() << "the controller has a view of its own";
    // The XML does give the split view a frame, yet no statement may set it.
    EXPECT_FALSE(test::anyLineContains(setup, "splitView.frame")) << file.text();
    // This compares the full list for the first item, so a third statement, for instance one for
    // its behavior, would fail here.
    EXPECT_EQ(test::linesStartingWith(setup, "splitViewItem1."),
              (Lines{"splitViewItem1.canCollapse = true", "splitViewItem1.holdingPriority = NSLayoutConstraint.Priority(rawValue: 260)"}))
        << file.text();
    EXPECT_TRUE(test::hasLine(setup, "splitViewItem2.isCollapsed = true")) << file.text();
    // The position is kept because the assignment has to be the very next line, indented one
    // level, which shows that it sits inside the availability check.
    const auto check = std::find(setup.begin(), setup.end(), "if #available(macOS 11.0, *) {");
    ASSERT_NE(check, setup.end()) << file.text();
    EXPECT_EQ(*(check + 1), "   splitViewItem2.titlebarSeparatorStyle = .line");
    EXPECT_FALSE(test::anyLineContains(setup, "behavior"));
    EXPECT_FALSE(test::anyLineContains(setup, "addSplitViewItem"));
    EXPECT_TRUE(test::errorMessages(result).empty()) << ::testing::PrintToString(test::errorMessages(result));
}

// A word missing from an enumeration's table must leave exactly one error in the whole document,
// and that error names the source file that recorded it.
TEST(SplitView, WordsOutsideTheirTablesAreRecorded)
{
    // The file is a path without extension, so moving or renaming one of these element sources
    // means changing the expectation too.
    struct Case {
        std::string objects;
        std::string file;
    };
    const std::vector<Case> cases = {
        {R"(<splitView dividerStyle="thick" id="s"/>)", "OndrixKit/Parsing/Elements/Views/SplitViewElement"},
        {R"(<splitViewController id="c"><splitViewItems><splitViewItem separatorStyle="double" id="i"/></splitViewItems></splitViewController>)",
         "OndrixKit/Parsing/Elements/ViewControllers/Split View/SplitViewItemElement"},
        {R"(<splitViewController id="c"><splitViewItems><splitViewItem behavior="inspector" id="i"/></splitViewItems></splitViewController>)",
         "OndrixKit/Parsing/Elements/ViewControllers/Split View/SplitViewItemElement"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects);
        const auto document = test::parseObjects(macOS, c.objects);
        std::vector<OndrixError> errors;
        // Errors are gathered from each element in turn, so the test need not know which element
        // holds the bad word, and an error kept by two elements would be counted twice.
        for (const auto& element : document->recursiveElements()) {
            for (const auto& error : element->allProcessingErrors())
                errors.push_back(error);
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors.front().kind().as<OndrixError::Kind::UnableToEncodeEnumeration>(), nullptr);
        EXPECT_EQ(errors.front().file(), c.file);
    }

    const auto document = test::parseObjects(
        macOS, R"(<splitViewController id="c"><splitViewItems><splitViewItem behavior="inspector" id="i"/></splitViewItems></splitViewController>)");
    const auto item = test::firstElementOf<SplitViewItemElement>(*document);
    ASSERT_NE(item, nullptr);
    // Two levels are checked: the property object exists because the attribute was there, while
    // the value inside it is empty because inspector is not in the table.
    ASSERT_NE(item->behavior(), nullptr);
    EXPECT_FALSE(item->behavior()->behavior().has_value()) << "an unknown behaviour gives the plain label";
}

}  // namespace
}  // namespace ondrix
