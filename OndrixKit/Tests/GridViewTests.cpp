/*
 * Exercises grid views in two ways. The fixture tests push XML through the whole generator and
 * compare lines of the resulting Swift, while the plain tests parse XML and inspect the element
 * tree directly. The thread through both is addressing: a cell names its row and column by id,
 * those ids become indexes, and the indexes end up in the generated accessor calls. The remaining
 * tests pin what is recorded when an id, an enumeration word or a child element doesn't fit.
 */
#include "Support/AppKitTestSupport.h"
#include "Support/ContainerTestSupport.h"
#include "Support/DocumentFixtures.h"

#include "OndrixKit/Parsing/Elements/Views/GridViewElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;
using Grid = GridViewElement;

constexpr std::string_view macOS = "MacOSX.Cocoa";

class GridViewTest : public test::UIKitGenerationTest {};

// The parts are chosen so that index and id can't be confused. Row r1 is index 1 and column c0 is
// index 0, so cell x must come out as column 0, row 1. Row r0 and column c1 carry nothing but an
// id and must therefore produce no line of their own. Cell x has a content view and no placement,
// cell y the reverse.
const std::string grid =
    R"(<gridView xPlacement="leading" yPlacement="bottom" rowAlignment="none" rowSpacing="8" columnSpacing="6" id="g">)"
    R"(<rows><gridRow id="r0"/><gridRow hidden="YES" id="r1"/><gridRow yPlacement="top" id="r2"/></rows>)"
    R"(<columns><gridColumn xPlacement="trailing" id="c0"/><gridColumn id="c1"/></columns>)"
    R"(<gridCells>)"
    R"(<gridCell row="r1" column="c0" id="x"><textField key="contentView" toolTip="B" id="b"/></gridCell>)"
    R"(<gridCell row="r2" column="c1" xPlacement="fill" id="y"/>)"
    R"(</gridCells>)"
    R"(</gridView>)";

TEST_F(GridViewTest, TheGridIsCreatedWithItsCountsAndItsPartsAreReachedByIndex)
{
    // The grid is nested in a root view so that it becomes a subview with a property of its own,
    // which gives the setup lines their "gridView." prefix.
    const auto result = test::generatedObjects(macOS, R"(<view id="root"><subviews>)" + grid + "</subviews></view>");
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    const auto lines = test::linesOf(file);
    // Two gridColumn and three gridRow elements give the counts. Creating the grid at full size is
    // what makes the indexed accessors below usable without adding rows first.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "   private lazy var gridView = NSGridView(numberOfColumns: 2, rows: 3)"),
              lines.end())
        << file.text();
    const auto setup = test::setupLines(result);
    // The comparison covers order as well as content. The expected order is not that of the XML:
    // the line for cell y precedes the one for cell x, and row 2 precedes row 1. Note also that
    // the Swift call takes the column before the row.
    EXPECT_EQ(test::linesStartingWith(setup, "gridView."),
              (Lines{"gridView.columnSpacing = 6", "gridView.rowAlignment = .none", "gridView.rowSpacing = 8",
                     "gridView.xPlacement = .leading", "gridView.yPlacement = .bottom",
                     "gridView.cell(atColumnIndex: 1, rowIndex: 2).xPlacement = .fill",
                     "gridView.cell(atColumnIndex: 0, rowIndex: 1).contentView = textField",
                     "gridView.column(at: 0).xPlacement = .trailing", "gridView.row(at: 2).yPlacement = .top",
                     "gridView.row(at: 1).isHidden = true"}))
        << file.text();
    // Being a cell's content doesn't cost the text field its own setup; its tool tip is still
    // written.
    EXPECT_NE(std::find(setup.begin(), setup.end(), "textField.toolTip = \"B\""), setup.end());
    // Rows exist from the initializer, so addRow would append extra ones, and the text field
    // reaches the grid through contentView instead of addSubview.
    for (const auto& line : setup) {
        EXPECT_EQ(line.find("addRow"), std::string::npos) << line;
        EXPECT_EQ(line.find("addSubview(textField)"), std::string::npos) << line;
    }
    // This loop searches the whole file, not just the setup, so a property declared for a row
    // would be caught too.
    for (const auto& line : lines)
        EXPECT_EQ(line.find("NSGridRow"), std::string::npos) << line;
    EXPECT_TRUE(test::errorMessages(result).empty()) << ::testing::PrintToString(test::errorMessages(result));
}

TEST_F(GridViewTest, AnEmptyGridHasNoRowsOrColumns)
{
    // With neither a rows nor a columns list in the XML, both counts must fall back to 0 and the
    // initializer must still be written in full.
    const auto result = test::generatedObjects(macOS, R"(<view id="root"><subviews><gridView id="g"/></subviews></view>)");
    const auto lines = test::linesOf(result.files.at(0));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "   private lazy var gridView = NSGridView(numberOfColumns: 0, rows: 0)"),
              lines.end())
        << result.files[0].text();
}

TEST(GridView, CellsFindTheirRowAndColumnByID)
{
    // Three cells cover the three outcomes of a lookup: the first names a row id that occurs
    // twice, the second names nothing, and the third names a row that doesn't exist beside a
    // column that does.
    const auto document = test::parseObjects(
        macOS, R"(<gridView id="g"><rows><gridRow id="r0"/><gridRow id="same"/><gridRow id="same"/></rows>)"
               R"(<columns><gridColumn/><gridColumn id="c1"/></columns>)"
               R"(<gridCells><gridCell row="same" column="c1" id="a"/><gridCell id="b"/>)"
               R"(<gridCell row="gone" column="c1" id="c"/></gridCells></gridView>)");
    const auto element = test::firstElementOf<GridViewElement>(*document);
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->gridCells(), nullptr);
    const auto cells = element->gridCells()->items();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->rowIndex(), 1) << "the first row with the id";
    EXPECT_EQ(cells[0]->columnIndex(), 1);
    // Without ids both indexes are 0, the same result as naming the first row and column, so the
    // index alone can't tell the two apart.
    EXPECT_EQ(cells[1]->rowIndex(), 0);
    EXPECT_EQ(cells[1]->columnIndex(), 0);
    EXPECT_TRUE(cells[0]->processingErrors().empty());
    EXPECT_TRUE(cells[1]->processingErrors().empty()) << "no id asks for no row";
    // A failed lookup is recorded on the cell itself, and the error carries the type that was
    // sought. Row and column are resolved separately: "gone" yields a single error while c1 still
    // resolves to index 1.
    const auto& errors = cells[2]->processingErrors();
    ASSERT_EQ(errors.size(), 1u);
    const auto* missed = errors.front().kind().as<OndrixError::Kind::MissedValue>();
    ASSERT_NE(missed, nullptr);
    EXPECT_EQ(missed->valueType, "GridRowElement");
    EXPECT_EQ(cells[2]->columnIndex(), 1);
    // Cells sit inside the gridCells list, yet each must find its way back to the very same grid
    // element, compared here by pointer.
    for (const auto& cell : cells)
        EXPECT_EQ(cell->gridView(), element);
}

TEST(GridView, EnumerationWordsOutsideTheirTablesAreRecorded)
{
    // For a word outside the table the statement is still built, but its value is empty after the
    // dot, as in "xPlacement = .", so the error is what distinguishes it from usable code.
    struct Case {
        std::string attributes;
        std::string statement;
        bool isError;
    };
    // The wrong words are near misses: "top" suits a vertical placement and "leading" a horizontal
    // one, so sharing one table between the two axes would fail here.
    const std::vector<Case> cases = {
        {R"(xPlacement="center")", "xPlacement = .center", false},
        {R"(xPlacement="top")", "xPlacement = .", true},
        {R"(yPlacement="fill")", "yPlacement = .fill", false},
        {R"(yPlacement="leading")", "yPlacement = .", true},
        {R"(rowAlignment="firstBaseline")", "rowAlignment = .firstBaseline", false},
        {R"(rowAlignment="baseline")", "rowAlignment = .", true},
    };
    const test::TestEncodingContext context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto document = test::parseObjects(macOS, R"(<gridView id="g" )" + c.attributes + "/>");
        const auto element = test::firstElementOf<GridViewElement>(*document);
        ASSERT_NE(element, nullptr);
        // Each case sets one attribute besides the id, so exactly one property is expected and
        // front() is the one under test.
        ASSERT_EQ(element->encodableProperties().size(), 1u);
        EXPECT_EQ(element->encodableProperties().front()->statement(context).string(), c.statement);
        const auto errors = element->allProcessingErrors();
        ASSERT_EQ(errors.size(), c.isError ? 1u : 0u);
        if (c.isError) {
            EXPECT_NE(errors.front().kind().as<OndrixError::Kind::UnableToEncodeEnumeration>(), nullptr);
            EXPECT_EQ(errors.front().file(), "OndrixKit/Parsing/Elements/Views/GridViewElement");
        }
    }
}

TEST(GridView, ListsAcceptOnlyTheirItems)
{
    // Two misplaced children are handled differently. A gridColumn among the rows is an unknown
    // element and is reported on the rows list, whereas a button in a cell is kept as a child but
    // isn't taken as content.
    const auto document = test::parseObjects(
        macOS, R"(<gridView id="g"><rows><gridColumn id="wrong"/></rows><gridCells><gridCell id="a">)"
               R"(<button id="notContent"/></gridCell></gridCells></gridView>)");
    const auto element = test::firstElementOf<GridViewElement>(*document);
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(element->rows()->processingErrors().size(), 1u);
    EXPECT_NE(element->rows()->processingErrors().front().kind().as<OndrixError::Kind::UnknownElements>(), nullptr);
    const auto cell = element->gridCells()->items().at(0);
    EXPECT_EQ(cell->contentView(), nullptr) << "only a child keyed contentView is the content view";
    // The button must remain among the cell's elements even though contentView() is null.
    EXPECT_EQ(cell->elements().size(), 1u);
}

}  // namespace
}  // namespace ondrix
