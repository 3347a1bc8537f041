/*
 * Checks how AppKit table, outline view and column markup becomes Swift setup statements. The
 * plain tests parse a lone table and compare an element's sorted statements and its errors, while
 * the fixture tests generate whole files, where line order and variable numbering matter too. In
 * the case tables, each row is a fragment that finishes a tag the test has opened. A table or
 * outline view that names no header view writes "headerView = nil", so expectations either include
 * that line or avoid it by naming one.
 */
#include "Support/AppKitTestSupport.h"
#include "Support/ContainerTestSupport.h"
#include "Support/DocumentFixtures.h"

#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/AKTableViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/OutlineViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/TableColumnElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/TableHeaderCellElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view macOS = "MacOSX.Cocoa";

class AKTableViewTest : public test::UIKitGenerationTest {};

// The setup lines of a root view holding one table or outline view.
Lines tableSetup(const std::string& table)
{
    // Only the setup lines are kept, so errors in the generated result go unnoticed here. Tests
    // that check errors or declarations call generatedObjects themselves.
    return test::setupLines(test::generatedObjects(macOS, R"(<view id="root"><subviews>)" + table + "</subviews></view>"));
}

TEST(AKTableView, AttributesAndKeyedChildrenWriteTheirStatements)
{
    // The inside text continues an open tableView tag, so each row must close it, either with "/>"
    // or with children and an end tag. Statements must be listed in sorted order, because they are
    // compared with sortedStatements.
    struct Case {
        std::string inside;
        Lines statements;
        std::string error;
    };
    // Some values write nothing: rowHeight 16 is silent while 17 gives "rowHeight = 17", and
    // rowSizeStyle "automatic" is silent while "systemDefault" gives ".default". In the grid line
    // rows dashed="NO" adds no flag, lower-case "yes" counts as true, and an element without
    // attributes still writes an empty set. An unknown enumeration value leaves the statement cut
    // off after the dot and raises one error.
    const std::vector<Case> cases = {
        {R"(viewBased="YES" headerView="h"/>)", {}, ""},
        {R"(columnSelection="YES" autosaveColumns="NO" alternatingRowBackgroundColors="YES"/>)",
         {"allowsColumnSelection = true", "autosaveTableColumns = false", "usesAlternatingRowBackgroundColors = true"}, ""},
        {R"(multipleSelection="NO" columnReordering="NO" columnResizing="NO" typeSelect="NO" emptySelection="NO"/>)",
         {"allowsColumnReordering = false", "allowsColumnResizing = false", "allowsEmptySelection = false",
          "allowsMultipleSelection = false", "allowsTypeSelect = false"},
         ""},
        {R"(rowHeight="16"/>)", {}, ""},
        {R"(rowHeight="17" usesAutomaticRowHeights="YES" autosaveName="T"/>)",
         {"autosaveName = \"T\"", "rowHeight = 17", "usesAutomaticRowHeights = true"}, ""},
        {R"(rowSizeStyle="automatic"/>)", {}, ""},
        {R"(rowSizeStyle="systemDefault"/>)", {"rowSizeStyle = .default"}, ""},
        {R"(rowSizeStyle="large" selectionHighlightStyle="sourceList"/>)",
         {"rowSizeStyle = .large", "selectionHighlightStyle = .sourceList"}, ""},
        {R"(columnAutoresizingStyle="none"/>)", {"columnAutoresizingStyle = .noColumnAutoresizing"}, ""},
        {R"(columnAutoresizingStyle="uniform"/>)", {"columnAutoresizingStyle = ."}, "EnumerationProperty"},
        {R"(tableStyle="plain"/>)", {"style = .plain"}, ""},
        {R"(tableStyle="grouped"/>)", {"style = ."}, "EnumerationProperty"},
        {R"(><tableViewGridLines key="gridStyleMask" horizontal="YES" dashed="NO"/></tableView>)",
         {"gridStyleMask = [.solidHorizontalGridLineMask]"}, ""},
        {R"(><tableViewGridLines key="gridStyleMask" horizontal="yes" dashed="YES" vertical="YES"/></tableView>)",
         {"gridStyleMask = [.solidHorizontalGridLineMask, .dashedHorizontalGridLineMask, .solidVerticalGridLineMask]"}, ""},
        {R"(><tableViewGridLines key="gridStyleMask"/></tableView>)", {"gridStyleMask = []"}, ""},
        {R"(><size key="intercellSpacing" width="3" height="2"/></tableView>)",
         {"intercellSpacing = CGSize(width: 3, height: 2)"}, ""},
        {R"( enabled="NO" toolTip="t"/>)", {"isEnabled = false", "toolTip = \"t\""}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inside);
        // A header view named, so that only the attribute under test writes a statement.
        const auto header = c.inside.find("headerView=") == std::string::npos ? R"(headerView="h" )" : "";
        // The first case brings its own headerView, and XML forbids repeating an attribute within
        // a tag, so header is empty for that row.
        const auto document = test::parseObjects(macOS, R"(<tableView id="t" )" + std::string(header) + c.inside);
        const auto table = test::firstElementOf<AKTableViewElement>(*document);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(test::sortedStatements(*table), c.statements);
        const auto errors = table->allProcessingErrors();
        if (c.error.empty()) {
            // GoogleTest evaluates the streamed message only when the expectation fails, which
            // means errors has an element and front() is valid.
            EXPECT_TRUE(errors.empty()) << errors.front().kind().message();
        } else {
            ASSERT_EQ(errors.size(), 1u);
            const auto* kind = errors.front().kind().as<OndrixError::Kind::UnableToEncode>();
            ASSERT_NE(kind, nullptr);
            EXPECT_EQ(kind->type, c.error);
            // The error type names the property, but the file names the element that holds it, as
            // a path without an extension.
            EXPECT_EQ(errors.front().file(), "OndrixKit/Parsing/Elements/Views/ScrollView/AK/AKTableViewElement");
        }
    }
}

TEST(AKTableView, KeepsTheHeaderViewIdentifierAndReportsUnknownGridLineAttributes)
{
    // No element in this document has the id "h1". The identifier is kept all the same, and the
    // single error concerns the grid lines, so an unmatched header id isn't reported at parsing.
    const auto document = test::parseObjects(
        macOS, R"(<tableView id="t" headerView="h1"><tableViewGridLines key="gridStyleMask" thick="YES"/></tableView>)");
    const auto table = test::firstElementOf<AKTableViewElement>(*document);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->headerView(), nullptr);
    EXPECT_EQ(table->headerView()->value(), "h1");
    // The unknown attribute sits on the grid lines child, yet it is found through the table,
    // because allProcessingErrors also gathers what its keyed child reports.
    const auto errors = table->allProcessingErrors();
    ASSERT_EQ(errors.size(), 1u);
    const auto* unknown = errors.front().kind().as<OndrixError::Kind::UnknownAttributes>();
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->names, (std::vector<std::string>{"thick"}));
}

TEST_F(AKTableViewTest, TheTableStyleIsWrittenInsideTheAvailabilityCheck)
{
    // NSTableView's style property exists from macOS 11 onwards, so the generated file has to
    // guard it. The guard isn't part of the property's own statement, which is why the case table
    // above expects plain "style = .plain".
    const auto setup = tableSetup(R"(<tableView tableStyle="inset" id="t"/>)");
    const auto check = std::find(setup.begin(), setup.end(), "if #available(macOS 11.0, *) {");
    ASSERT_NE(check, setup.end()) << ::testing::PrintToString(setup);
    // Guards the dereference below in case the check is the last setup line.
    ASSERT_NE(check + 1, setup.end());
    // The three leading spaces are the indentation inside the if block and are part of the
    // comparison.
    EXPECT_EQ(*(check + 1), "   tableView.style = .inset");
}

TEST_F(AKTableViewTest, EveryColumnIsAddedInDocumentOrder)
{
    const auto twoColumns = tableSetup(
        R"(<tableView id="t" rowHeight="20"><tableColumns>)"
        R"(<tableColumn id="a" width="10"/><tableColumn id="b" width="20"/>)"
        R"(</tableColumns></tableView>)");
    // The columns are numbered in document order and added in that order, in one group ahead of
    // the table's attributes. Their own groups then run in reverse, tableColumn2 before
    // tableColumn1. The nil header line appears because this table names no header view.
    EXPECT_EQ(twoColumns, (Lines{"", "addSubview(tableView)", "", "tableView.addTableColumn(tableColumn1)",
                                 "tableView.addTableColumn(tableColumn2)", "", "tableView.headerView = nil", "tableView.rowHeight = 20", "",
                                 "tableColumn2.width = 20", "", "tableColumn1.width = 10"}));

    // A table without a tableColumns element and one with an empty list must behave alike and add
    // no column.
    for (const std::string table : {R"(<tableView id="t"/>)", R"(<tableView id="t"><tableColumns/></tableView>)"}) {
        SCOPED_TRACE(table);
        EXPECT_TRUE(test::linesStartingWith(tableSetup(table), "tableView.addTableColumn").empty());
    }
}

TEST_F(AKTableViewTest, AColumnNamesItsDataCellsAfterItselfAndWritesItsHeaderCellThroughItsMember)
{
    const auto result = test::generatedObjects(
        macOS, R"(<view id="root"><subviews><tableView id="t"><tableColumns><tableColumn id="c" editable="NO">)"
               R"(<tableHeaderCell key="headerCell" alignment="left" id="h"/>)"
               R"(<buttonCell key="dataCell" type="check" title="On" id="d"/>)"
               R"(</tableColumn></tableColumns></tableView></subviews></view>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto setup = test::setupLines(result);
    // The prefix has no dot, so it catches the lines of both the column and its cell. The cell's
    // variable is the column's name with "Cell" added, whereas the header cell has no variable and
    // is written through tableColumn.headerCell.
    EXPECT_EQ(test::linesStartingWith(setup, "tableColumn"),
              (Lines{"tableColumn.dataCell = tableColumnCell", "tableColumn.isEditable = false", "tableColumnCell.setButtonType(.switch)",
                     "tableColumnCell.title = \"On\"", "tableColumn.headerCell.alignment = .left"}))
        << result.files[0].text();
    const auto lines = test::linesOf(result.files[0]);
    // This compares a whole line, including indentation and modifiers, and shows that a buttonCell
    // is declared as NSButtonCell.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "   private lazy var tableColumnCell = NSButtonCell()"), lines.end())
        << result.files[0].text();
}

TEST(AKTableView, ColumnsReadTheirAttributesCellsAndResizingMask)
{
    // As with the tables, the inside text must finish the tableColumn tag that the test opens.
    struct Case {
        std::string inside;
        Lines statements;
    };
    // A resizing mask with no flag set writes nothing, whether its attributes are "NO" or left
    // out. The table's gridStyleMask differs: without flags it still writes an empty set.
    const std::vector<Case> cases = {
        {R"(identifier="Name" width="100" minWidth="10" maxWidth="1000" editable="YES"/>)",
         {"identifier = NSUserInterfaceItemIdentifier(\"Name\")", "isEditable = true", "maxWidth = 1000",
          "minWidth = 10", "width = 100"}},
        {R"(><tableColumnResizingMask key="resizingMask" resizeWithTable="NO" userResizable="NO"/></tableColumn>)", {}},
        {R"(><tableColumnResizingMask key="resizingMask"/></tableColumn>)", {}},
        {R"(><tableColumnResizingMask key="resizingMask" userResizable="YES"/></tableColumn>)",
         {"resizingMask = [.userResizingMask]"}},
        {R"(><tableColumnResizingMask key="resizingMask" resizeWithTable="YES" userResizable="YES"/></tableColumn>)",
         {"resizingMask = [.autoresizingMask, .userResizingMask]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inside);
        const auto document = test::parseObjects(
            macOS, R"(<tableView id="t"><tableColumns><tableColumn id="c" )" + c.inside + "</tableColumns></tableView>");
        const auto column = test::firstElementOf<TableColumnElement>(*document);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(test::sortedStatements(*column), c.statements);
        EXPECT_TRUE(column->allProcessingErrors().empty());
    }

    // One document combines duplicate header cells, duplicate data cells, an unknown attribute on
    // the resizing mask and an unknown element in the column list, so that each can be traced to
    // the element that reports it.
    const auto document = test::parseObjects(
        macOS, R"(<tableView id="t"><tableColumns><tableColumn id="c">)"
               R"(<tableHeaderCell key="headerCell" id="h1"/><tableHeaderCell key="headerCell" id="h2"/>)"
               R"(<customCell key="dataCell" id="d1"/><buttonCell key="dataCell" id="d2"/>)"
               R"(<tableColumnResizingMask key="resizingMask" shrinks="YES"/>)"
               R"(</tableColumn><tableRow id="r"/></tableColumns></tableView>)");
    const auto column = test::firstElementOf<TableColumnElement>(*document);
    ASSERT_NE(column, nullptr);
    ASSERT_NE(column->headerCell(), nullptr);
    // The later header cell wins in the accessor, while both stay among the column's children.
    EXPECT_EQ(column->headerCell()->objectID(), "h2");
    EXPECT_EQ(column->elementsFor<TableHeaderCellElement>().size(), 2u);
    // Data cells are not replaced like header cells: both are kept, whatever their class, and each
    // defines a variable.
    ASSERT_EQ(column->cells().size(), 2u);
    for (const auto& cell : column->cells())
        EXPECT_TRUE(cell->traits().contains(ElementTraits::definesVariable)) << cell->objectID();
    // The header cell is written through the column's own property, so it must not get a variable.
    EXPECT_FALSE(column->headerCell()->traits().contains(ElementTraits::definesVariable));
    const auto columnErrors = column->allProcessingErrors();
    // Just the mask's "shrinks" attribute counts here. The tableRow is a sibling of the column,
    // not its child, so its error belongs to the enclosing list.
    ASSERT_EQ(columnErrors.size(), 1u);
    EXPECT_NE(columnErrors.front().kind().as<OndrixError::Kind::UnknownAttributes>(), nullptr);
    const auto table = test::firstElementOf<AKTableViewElement>(*document);
    // This asks the list itself, which reports the tableRow as an unknown element.
    const auto listErrors = table->tableColumns()->processingErrors();
    ASSERT_EQ(listErrors.size(), 1u);
    EXPECT_NE(listErrors.front().kind().as<OndrixError::Kind::UnknownElements>(), nullptr);
}

TEST_F(AKTableViewTest, PrototypeCellViewsProduceNoCode)
{
    // The two tool tips serve as markers: if the cell view or the button inside it wrote any setup
    // for them, "Cell view" or "Inside" would turn up in the text.
    const auto result = test::generatedObjects(
        macOS, R"(<view id="root"><subviews><tableView viewBased="YES" id="t"><tableColumns><tableColumn id="c">)"
               R"(<prototypeCellViews><tableCellView identifier="Cell" id="cv" toolTip="Cell view">)"
               R"(<subviews><button id="inside" toolTip="Inside"/></subviews></tableCellView></prototypeCellViews>)"
               R"(</tableColumn></tableColumns></tableView></subviews></view>)");
    ASSERT_EQ(result.files.size(), 1u);
    // The whole file is searched, not just the setup lines, so a declaration of NSTableCellView
    // would be caught as well.
    const auto text = result.files[0].text();
    EXPECT_EQ(text.find("Cell view"), std::string::npos) << text;
    EXPECT_EQ(text.find("Inside"), std::string::npos) << text;
    EXPECT_EQ(text.find("NSTableCellView"), std::string::npos) << text;
    // Leaving the prototype cells out is expected behaviour and must not be reported as an error.
    EXPECT_TRUE(test::errorMessages(result).empty()) << ::testing::PrintToString(test::errorMessages(result));
}

TEST_F(AKTableViewTest, AnOutlineViewAssignsTheColumnItsAttributeNames)
{
    const std::string columns = R"(<tableColumns><tableColumn id="first"/><tableColumn id="second"/></tableColumns>)";
    const auto named = tableSetup(R"(<outlineView id="o" outlineTableColumn="second" indentationPerLevel="16" )"
                                  R"(autosaveExpandedItems="YES" rowSizeStyle="small">)" + columns + "</outlineView>");
    // The id "second" resolves to the variable of the second column, tableColumn2. Both columns
    // are added before outlineTableColumn refers to one of them, and the remaining statements
    // follow in alphabetical order.
    EXPECT_EQ(test::linesStartingWith(named, "outlineView."),
              (Lines{"outlineView.addTableColumn(tableColumn1)", "outlineView.addTableColumn(tableColumn2)",
                     "outlineView.autosaveExpandedItems = true", "outlineView.headerView = nil", "outlineView.indentationPerLevel = 16",
                     "outlineView.outlineTableColumn = tableColumn2", "outlineView.rowSizeStyle = .small"}))
        << ::testing::PrintToString(named);

    // Without the attribute no column is chosen by default, even though the view has two.
    const auto without = tableSetup(R"(<outlineView id="o">)" + columns + "</outlineView>");
    EXPECT_TRUE(test::linesStartingWith(without, "outlineView.outlineTableColumn").empty());
}

TEST_F(AKTableViewTest, AnOutlineColumnOfNoneOfItsColumnsIsAMissedValue)
{
    // A column with the id "other" does exist, but it belongs to the neighbouring table, so the
    // search must stay within the outline view's own columns. The second pass gives the outline
    // view no column list at all and expects the same error. Both items are spelled as std::string
    // so that the braced list has one element type.
    for (const std::string& columns : {std::string(R"(<tableColumns><tableColumn id="mine"/></tableColumns>)"), std::string()}) {
        SCOPED_TRACE(columns);
        const auto result = test::generatedObjects(
            macOS, R"(<view id="root"><subviews><outlineView id="o" outlineTableColumn="other">)" + columns +
                       R"(</outlineView><tableView id="t"><tableColumns><tableColumn id="other"/></tableColumns></tableView>)"
                       R"(</subviews></view>)");
        std::vector<OndrixError> missed;
        // Errors of other kinds are passed over, so the count below concerns missed values alone.
        for (const auto& error : result.allEncodingErrors()) {
            if (error.kind().as<OndrixError::Kind::MissedValue>())
                missed.push_back(error);
        }
        ASSERT_EQ(missed.size(), 1u) << ::testing::PrintToString(test::errorMessages(result));
        const auto* kind = missed.front().kind().as<OndrixError::Kind::MissedValue>();
        // The error carries the property that found no value and the element type it was looking
        // for.
        EXPECT_EQ(kind->type, "OutlineTableColumnProperty");
        EXPECT_EQ(kind->valueType, "TableColumnElement");
        EXPECT_EQ(missed.front().file(), "OndrixKit/Parsing/Elements/Views/ScrollView/AK/OutlineViewElement");
    }
}

}  // namespace
}  // namespace ondrix
