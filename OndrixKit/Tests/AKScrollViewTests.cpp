/*
 * Checks how AppKit scroll view markup becomes Swift setup statements. The fixture tests generate
 * whole files and compare the order and text of their setup lines, while the plain tests parse a
 * lone scroll view and ask its element for properties, errors and children. Values the markup
 * leaves out still produce border and scroller statements on both routes, so expectations either
 * list them or filter them out. Each test builds its own document, and no test relies on another
 * having run.
 */
#include "Support/AppKitTestSupport.h"
#include "Support/ContainerTestSupport.h"
#include "Support/DocumentFixtures.h"

#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/AKScrollViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/AKTableViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/ClipViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/TableHeaderViewElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view macOS = "MacOSX.Cocoa";

// Adds nothing to UIKitGenerationTest; the separate type gives these tests a suite name of their
// own, although their documents are AppKit ones.
class AKScrollViewTest : public test::UIKitGenerationTest {};

// Nesting the scroll view under a root view is what produces an addSubview line and statements
// with a receiver, such as "scrollView.contentView = clipView". A scroll view passed as the top
// object writes plain "contentView = clipView" instead.
std::string inRootView(const std::string& subview)
{
    return R"(<view id="root"><subviews>)" + subview + "</subviews></view>";
}

// The index of the first line that starts with the prefix; the line count when none does.
std::size_t indexOf(const Lines& lines, std::string_view prefix)
{
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test that doesn't scan the rest of it.
    return std::find_if(lines.begin(), lines.end(), [prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; }) -
           lines.begin();
}

// The header view is a child of the scroll view, not of the table; the table refers to it by id
// through headerView="h". Keep the two ids equal when editing, because the test expects the
// header's statement to be written through the table.
const std::string tableStack =
    R"(<scrollView autohidesScrollers="YES" id="s">)"
    R"(<rect key="frame" x="0" y="0" width="200" height="100"/>)"
    R"(<clipView key="contentView" drawsBackground="NO" id="c">)"
    R"(<rect key="frame" x="1" y="1" width="198" height="98"/>)"
    R"(<subviews>)"
    R"(<tableView columnAutoresizingStyle="lastColumnOnly" headerView="h" viewBased="YES" id="t">)"
    R"(<rect key="frame" x="0" y="0" width="198" height="80"/>)"
    R"(<tableColumns><tableColumn identifier="Name" width="116" minWidth="40" maxWidth="1000" id="col">)"
    R"(<tableHeaderCell key="headerCell" alignment="left" id="hc"/>)"
    R"(<customCell key="dataCell" alignment="left" id="dc"/>)"
    R"(<tableColumnResizingMask key="resizingMask" resizeWithTable="YES" userResizable="YES"/>)"
    R"(</tableColumn></tableColumns>)"
    R"(</tableView>)"
    R"(</subviews>)"
    R"(</clipView>)"
    R"(<scroller key="horizontalScroller" hidden="YES" horizontal="YES" id="hs"><rect key="frame" x="1" y="1" width="1" height="1"/></scroller>)"
    R"(<scroller key="verticalScroller" hidden="YES" horizontal="NO" id="vs"><rect key="frame" x="1" y="1" width="1" height="1"/></scroller>)"
    R"(<tableHeaderView key="headerView" wantsLayer="YES" id="h"><rect key="frame" x="0" y="0" width="198" height="28"/></tableHeaderView>)"
    R"(</scrollView>)";

TEST_F(AKScrollViewTest, AScrollClipAndTableStackIsBuiltThroughTheFrameworksOwnProperties)
{
    const auto result = test::generatedObjects(macOS, inRootView(tableStack));
    ASSERT_EQ(result.files.size(), 1u);
    const auto setup = test::setupLines(result);
    // Groups are written last added first: each container's own statements lead those of what it holds.
    const auto contentView = indexOf(setup, "scrollView.contentView = clipView");
    const auto scrollViewOwn = indexOf(setup, "scrollView.autohidesScrollers = true");
    // The header view is reached by optional chaining on the table, so its line starts with the
    // table's name although the markup nests it in the scroll view.
    const auto headerView = indexOf(setup, "tableView.headerView?.wantsLayer = true");
    const auto documentView = indexOf(setup, "clipView.documentView = tableView");
    const auto addColumn = indexOf(setup, "tableView.addTableColumn(tableColumn)");
    const auto columnOwn = indexOf(setup, "tableColumn.width = 116");
    // The text after the dot is left open, since only the place of the cell's group is compared
    // and any of its statements will do.
    const auto columnCell = indexOf(setup, "tableColumnCell.");
    const auto headerCell = indexOf(setup, "tableColumn.headerCell.");
    // A prefix that matches nothing yields setup.size(). This bound on the last index, together
    // with the rising chain below, therefore proves that each line exists. If the documentView
    // line were absent, for example, its index would be setup.size() and the comparison with
    // addColumn would fail.
    ASSERT_LT(headerCell, setup.size()) << result.files[0].text();
    EXPECT_LT(indexOf(setup, "addSubview(scrollView)"), contentView) << result.files[0].text();
    EXPECT_LT(contentView, scrollViewOwn);
    EXPECT_LT(scrollViewOwn, headerView);
    EXPECT_LT(headerView, documentView);
    EXPECT_LT(documentView, addColumn);
    EXPECT_LT(addColumn, columnOwn);
    EXPECT_LT(columnOwn, columnCell);
    EXPECT_LT(columnCell, headerCell);
    // The dot in the prefix keeps out the lines of tableColumnCell. The first six statements are
    // in alphabetical order; the headerCell line follows them because it belongs to the header
    // cell's own group, which is written later.
    EXPECT_EQ(test::linesStartingWith(setup, "tableColumn."),
              (Lines{"tableColumn.dataCell = tableColumnCell",
                     "tableColumn.identifier = NSUserInterfaceItemIdentifier(\"Name\")", "tableColumn.maxWidth = 1000",
                     "tableColumn.minWidth = 40", "tableColumn.resizingMask = [.autoresizingMask, .userResizingMask]",
                     "tableColumn.width = 116", "tableColumn.headerCell.alignment = .left"}))
        << result.files[0].text();
    // Comparing the exact list also proves that viewBased writes nothing and that no "headerView =
    // nil" appears when the table names a header view.
    EXPECT_EQ(test::linesStartingWith(setup, "tableView."),
              (Lines{"tableView.headerView?.wantsLayer = true", "tableView.addTableColumn(tableColumn)",
                     "tableView.columnAutoresizingStyle = .lastColumnOnlyAutoresizingStyle",
                     "tableView.frame = CGRect(x: 0, y: 0, width: 198, height: 80)"}));
    // The clip view and the table are attached through contentView and documentView, so the scroll
    // view is the one view added as a subview.
    EXPECT_EQ(test::linesStartingWith(setup, "addSubview"), (Lines{"addSubview(scrollView)"}));
    // These searches look anywhere in the line and are case sensitive: "autohidesScrollers" has a
    // capital S and so doesn't trip the check for "scroller". The header view's frame must stay
    // out even though its wantsLayer is written.
    for (const auto& line : setup) {
        EXPECT_EQ(line.find("scroller"), std::string::npos) << line;
        EXPECT_EQ(line.find("Scroller()"), std::string::npos) << line;
        EXPECT_EQ(line.find("addSubview(tableView)"), std::string::npos) << line;
        EXPECT_EQ(line.find("headerView?.frame"), std::string::npos) << line;
    }
    const auto lines = test::linesOf(result.files[0]);
    // Declarations lie outside the setup lines, so the whole file is searched. Matching from "var
    // " onwards leaves open which modifiers precede it.
    for (const std::string declared : {"scrollView = NSScrollView()", "clipView = NSClipView()", "tableView = NSTableView()",
                                       "tableColumn = NSTableColumn()", "tableColumnCell = NSCell()"}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.find("var " + declared) != std::string::npos; }))
            << declared << "\n" << result.files[0].text();
    }
    // The header view and header cell are reached through properties of the table and the column,
    // so constructing either one would create an object that nothing uses.
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("NSTableHeaderView()"), std::string::npos) << line;
        EXPECT_EQ(line.find("NSTableHeaderCell()"), std::string::npos) << line;
    }
    EXPECT_TRUE(test::errorMessages(result).empty()) << ::testing::PrintToString(test::errorMessages(result));
}

TEST_F(AKScrollViewTest, AClipViewAssignsOnlyItsFirstAppKitSubviewAndAddsNone)
{
    const auto result = test::generatedObjects(
        macOS, R"(<scrollView id="s"><clipView key="contentView" id="c"><subviews>)"
               R"(<view id="first" toolTip="1"/><view id="second" toolTip="2"/></subviews></clipView>)"
               R"(<tableHeaderView key="headerView" wantsLayer="YES" id="h"/></scrollView>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto setup = test::setupLines(result);
    // The empty strings are the blank lines between groups. Both views write their tool tips, but
    // only view1, the first in the document, becomes the documentView. The border and scroller
    // lines answer to no attribute in the markup.
    EXPECT_EQ(setup, (Lines{"", "contentView = clipView", "", "borderType = .bezelBorder", "hasHorizontalScroller = true",
                            "hasVerticalScroller = true", "", "clipView.documentView = view1", "", "view2.toolTip = \"2\"",
                            "", "view1.toolTip = \"1\""}))
        << result.files[0].text() << "the header view has no table to be reached through, so it writes nothing";
    EXPECT_TRUE(test::errorMessages(result).empty()) << ::testing::PrintToString(test::errorMessages(result));
}

TEST(AKScrollView, AttributesAndKeyedChildrenWriteTheirStatements)
{
    // The inside text is spliced into the scrollView tag. An empty error means that none is
    // expected; otherwise it is the type named by a single UnableToEncode error.
    struct Case {
        std::string inside;
        std::string statement;
        std::string error;
    };
    // A value that can't be mapped still writes a statement, cut off after the dot, and raises one
    // error: borderType="thick" gives "borderType = ." and an error for BorderTypeProperty.
    const std::vector<Case> cases = {
        {R"(borderType="none")", "borderType = .noBorder", ""},
        {R"(borderType="line")", "borderType = .lineBorder", ""},
        {R"(borderType="groove")", "borderType = .grooveBorder", ""},
        {R"(borderType="thick")", "borderType = .", "BorderTypeProperty"},
        {R"(scrollerKnobStyle="light")", "scrollerKnobStyle = .light", ""},
        {R"(scrollerKnobStyle="default")", "scrollerKnobStyle = .", "ScrollerKnobStyle"},
        {R"(verticalScrollElasticity="none")", "verticalScrollElasticity = .none", ""},
        {R"(horizontalScrollElasticity="always")", "horizontalScrollElasticity = .", "ScrollViewElasticity"},
        {R"(hasVerticalScroller="NO")", "hasVerticalScroller = false", ""},
        {R"(maxMagnification="4")", "maxMagnification = 4", ""},
        {R"(verticalLineScroll="10")", "verticalLineScroll = 10", ""},
        {R"(usesPredominantAxisScrolling="NO")", "usesPredominantAxisScrolling = false", ""},
        {R"(toolTip="Tip")", "toolTip = \"Tip\"", ""},
    };
    const test::TestEncodingContext context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inside);
        const auto document = test::parseObjects(macOS, R"(<scrollView id="s" )" + c.inside + "/>");
        const auto scrollView = test::firstElementOf<AKScrollViewElement>(*document);
        ASSERT_NE(scrollView, nullptr);
        // The archived scroll view's scrollers and border stand in for what the document leaves out.
        std::vector<std::shared_ptr<Property>> written;
        for (const auto& property : scrollView->encodableProperties()) {
            // Values filled in by default have no attribute behind them. Without this filter the
            // toolTip case would also collect the two scroller statements and the border.
            if (property->attribute())
                written.push_back(property);
        }
        // The count is asserted, not just expected, because front() on an empty vector is
        // undefined.
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written.front()->statement(context).string(), c.statement);
        const auto errors = scrollView->allProcessingErrors();
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            const auto* kind = errors.front().kind().as<OndrixError::Kind::UnableToEncode>();
            // A null pointer means the error is of another kind, so this must hold before
            // kind->type is read.
            ASSERT_NE(kind, nullptr);
            EXPECT_EQ(kind->type, c.error);
        }
    }

    // Insets arrive as keyed child elements instead of attributes. Zero insets count as given, so
    // scrollerInsets still gets its statement.
    const auto document = test::parseObjects(
        macOS, R"(<scrollView id="s"><edgeInsets key="contentInsets" top="1" left="2" bottom="3" right="4"/>)"
               R"(<edgeInsets key="scrollerInsets" top="0" left="0" bottom="0" right="0"/></scrollView>)");
    const auto scrollView = test::firstElementOf<AKScrollViewElement>(*document);
    ASSERT_NE(scrollView, nullptr);
    EXPECT_TRUE(scrollView->allProcessingErrors().empty());
    Lines statements;
    for (const auto& property : scrollView->encodableProperties())
        statements.push_back(property->statement(context).string());
    // Then the archived scroll view's scrollers and border, which the document leaves out.
    ASSERT_EQ(statements.size(), 5u);
    EXPECT_EQ(statements[0].rfind("contentInsets = ", 0), 0u) << statements[0];
    EXPECT_EQ(statements[1].rfind("scrollerInsets = ", 0), 0u) << statements[1];
    // This is the order of the element's property list. Generated setup lines differ: there
    // borderType comes before the two scroller statements.
    EXPECT_EQ((Lines{statements[2], statements[3], statements[4]}),
              (Lines{"hasVerticalScroller = true", "hasHorizontalScroller = true", "borderType = .bezelBorder"}));
}

TEST(AKScrollView, KeepsItsLastClipViewAndItsHeaderViewUndeclared)
{
    const auto document = test::parseObjects(
        macOS, R"(<scrollView id="s"><clipView key="contentView" id="c1"/><clipView key="contentView" id="c2"/>)"
               R"(<scroller key="verticalScroller" horizontal="NO" id="v"/><tableHeaderView key="headerView" id="h"/></scrollView>)");
    const auto scrollView = test::firstElementOf<AKScrollViewElement>(*document);
    ASSERT_NE(scrollView, nullptr);
    ASSERT_NE(scrollView->clipView(), nullptr);
    // With two children under the same key the accessor returns the later one, yet both remain
    // among the element's children, as the count of two shows.
    EXPECT_EQ(scrollView->clipView()->objectID(), "c2");
    EXPECT_EQ(scrollView->elementsFor<ClipViewElement>().size(), 2u);
    ASSERT_NE(scrollView->tableHeader(), nullptr);
    EXPECT_FALSE(scrollView->tableHeader()->traits().contains(ElementTraits::definesVariable));
    EXPECT_EQ(scrollView->tableHeader()->superClass(), "NSTableHeaderView");
    EXPECT_TRUE(scrollView->recursiveAllProcessingErrors().empty());
    // Comparing find with 0 picks out children whose node name begins with "scroller"; those must
    // not be encodable. Other children pass whatever their traits are.
    for (const auto& child : scrollView->elements())
        EXPECT_FALSE(child->nodeID().find("scroller") == 0 && child->traits().contains(ElementTraits::isEncodableElement));
}

}  // namespace
}  // namespace ondrix
