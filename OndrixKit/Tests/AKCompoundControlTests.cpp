/*
 * Runs small interface documents holding macOS controls, such as segmented controls, date pickers,
 * pop-up buttons, matrices and path controls, through the parser and the generator and compares
 * the Swift that comes out. Tests of the written text wrap a control in a view, generate a file
 * and narrow it to set-up statements or to lazy variables. Tests of the element tree stop after
 * parsing, search the tree by type and read the errors gathered on it. Statement lists are mostly
 * compared whole, so a missing, extra or reordered line fails. Each test builds its own documents,
 * so they can run in any order.
 */
#include "Support/AppKitTestSupport.h"
#include "Support/DocumentFixtures.h"

#include "OndrixKit/Parsing/Elements/Controls/AKSegmentedControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/PopUpButtonElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/AppKitMenuElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

// Passed as the document type to every parse and generation in these tests.
constexpr std::string_view macOS = "MacOSX.Cocoa";

// Adds nothing to its base. It gives the tests a suite name of their own and whatever set-up the
// base fixture does.
class AKCompoundControl : public test::UIKitGenerationTest {};

// A view holding one control.
std::string inView(std::string_view control)
{
    // Inside a view the control is a subview with a variable of its own, so its statements start
    // with that variable's name. A control placed at the top level can become the class itself,
    // and its statements then have no prefix, as the custom matrix class further down shows.
    return "<view id=\"root\"><subviews>" + std::string(control) + "</subviews></view>";
}

GeneratorResult generated(std::string_view control)
{
    return test::generatedObjects(macOS, inView(control));
}

// The set-up lines written on the variable.
Lines linesOn(std::string_view control, std::string_view variable)
{
    // The added dot ends the variable's name. Asking for "matrix" gives the prefix "matrix.",
    // which "matrixPrototype.title" does not match.
    return test::linesStartingWith(test::setupLines(generated(control)), std::string(variable) + ".");
}

// The declarations of the file, without their indentation.
Lines declarations(const GeneratorResult& result)
{
    // Reads the first file alone, so the result must hold at least one.
    Lines found;
    for (const auto& line : test::linesOf(result.files.front())) {
        const auto start = line.find_first_not_of(' ');
        // A blank line has no first character and is skipped before the second search. That search
        // accepts whatever stands before "lazy var", so lines marked "private" and lines marked
        // "private(set)" both count.
        if (start != std::string::npos && line.find("lazy var ", start) != std::string::npos)
            found.push_back(line.substr(start));
    }
    return found;
}

// Tries a dynamic cast on each element in the order of the recursive walk and stops at the first
// that fits, so with two elements of the type the earlier one is returned. Null means that there
// is none, and callers assert on that before they use the pointer.
template <class T>
std::shared_ptr<T> firstOf(const std::shared_ptr<DocumentElement>& document)
{
    for (const auto& element : document->recursiveElements()) {
        if (auto typed = std::dynamic_pointer_cast<T>(element))
            return typed;
    }
    return nullptr;
}

// Gathers the errors of the whole tree, not just of the root, and keeps their message alone. The
// element type that an error also carries is dropped.
std::vector<std::string> errorMessages(const std::shared_ptr<DocumentElement>& document)
{
    std::vector<std::string> messages;
    for (const auto& error : document->recursiveAllProcessingErrors())
        messages.push_back(error.kind().message());
    return messages;
}

// The count has to come first, since a segment index is only valid on the control once
// segmentCount covers it. Within a segment the order is the generator's and not the document's:
// the second segment lists tag, label, enabled, width and is written as enabled, label, width,
// tag.
TEST_F(AKCompoundControl, SegmentsWriteTheirCountThenTheirSettingsInAFixedOrder)
{
    const auto lines = linesOn(
        R"(<segmentedControl id="s" springLoaded="YES"><segmentedCell key="cell" trackingMode="selectOne" style="separated">)"
        R"(<segments><segment label="A" selected="YES"/><segment tag="2" label="B" enabled="NO" width="40"/>)"
        R"(<segment toolTip="C" alignment="center" imageScaling="none"/></segments></segmentedCell></segmentedControl>)",
        "segmentedControl");
    // The control's own spring loading leads, then the cell's settings, then the segments by index
    // from 0. The cell lists its tracking mode before its style, yet the style is written first.
    // Attributes that are absent write nothing, so the third segment has no label call, and its
    // image scaling "none" becomes .scaleNone.
    EXPECT_EQ(lines, (Lines{
                         "segmentedControl.isSpringLoaded = true",
                         "segmentedControl.segmentStyle = .separated",
                         "segmentedControl.trackingMode = .selectOne",
                         "segmentedControl.segmentCount = 3",
                         "segmentedControl.setLabel(\"A\", forSegment: 0)",
                         "segmentedControl.setSelected(true, forSegment: 0)",
                         "segmentedControl.setEnabled(false, forSegment: 1)",
                         "segmentedControl.setLabel(\"B\", forSegment: 1)",
                         "segmentedControl.setWidth(40, forSegment: 1)",
                         "segmentedControl.setTag(2, forSegment: 1)",
                         "segmentedControl.setToolTip(\"C\", forSegment: 2)",
                         "segmentedControl.setAlignment(.center, forSegment: 2)",
                         "segmentedControl.setImageScaling(.scaleNone, forSegment: 2)",
                     }));
}

// With an empty segments element not even "segmentCount = 0" is written. The second half gives one
// wrong value to the cell and one to a segment, and follows each to where it is reported.
TEST_F(AKCompoundControl, SegmentsWithoutSegmentsWriteNothingAndBadValuesAreReported)
{
    EXPECT_TRUE(linesOn(R"(<segmentedControl id="s"><segmentedCell key="cell"><segments/></segmentedCell></segmentedControl>)",
                        "segmentedControl")
                    .empty());

    // A tag that is no number leaves its call without a value; the line is marked as having errors.
    const std::string bad = R"(<segmentedControl id="s"><segmentedCell key="cell" style="bevel">)"
                            R"(<segments><segment tag="x" label="A"/></segments></segmentedCell></segmentedControl>)";
    // The encoder is asked directly here because the error flag belongs to a single unit and is
    // not part of the code text being compared.
    const auto document = test::parseObjects(macOS, inView(bad));
    const auto segments = firstOf<AK::SegmentsElement>(document);
    ASSERT_NE(segments, nullptr);
    test::TestEncodingContext context;
    std::vector<std::pair<std::string, bool>> calls;
    // Each unit is reduced to the code of its first identity and its error flag, so a unit without
    // identities would break this loop.
    for (const auto& unit : segments->makeEncoder(context)->encodeUnits())
        calls.emplace_back(unit->identities().front()->code().string(), unit->hasErrors());
    // Only the tag's unit is flagged. The count and the label of the same segment keep their full
    // code and stay free of errors, so one bad attribute does not spoil its neighbours.
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, bool>>{{"segmentCount = 1", false},
                                                               {"setLabel(\"A\", forSegment: 0)", false},
                                                               {"setTag(, forSegment: 0)", true}}));
    const auto result = generated(bad);
    const auto errors = test::errorMessages(result);
    // Filtering on "bevel" leaves the tag's own error out of the count. Exactly one match means
    // that the unknown style is reported, and is not reported a second time on the way through
    // parsing and generation.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& message) { return message.find("bevel") != std::string::npos; }),
              1);
}

// The segment names its image twice, as an attribute with a system catalog and as an image
// reference child. The catalog has to turn "star" into a system symbol instead of a named image.
// System symbol images exist from macOS 11 on, hence the availability checks.
TEST_F(AKCompoundControl, ASegmentsImageTakesItsCatalogWhateverTheOrderAndAnImageReferenceNeedsMacOS11)
{
    const auto lines = test::setupLines(
        generated(R"(<segmentedControl id="s"><segmentedCell key="cell"><segments>)"
                  R"(<segment image="star" catalog="system"><imageReference key="image" image="moon" variableValue="1"/>)"
                  R"(<nil key="label"/></segment></segments></segmentedCell></segmentedControl>)"));
    // Two checks mean that each of the two images gets an availability block of its own.
    const auto checks = std::count(lines.begin(), lines.end(), "if #available(macOS 11.0, *) {");
    EXPECT_EQ(checks, 2);
    // Matched by a part of the line, because the remaining arguments of the image initializer are
    // not what is tested here.
    const auto symbol = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("setImage(NSImage(systemSymbolName: \"star\"") != std::string::npos;
    });
    const auto reference = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("\"moon\"") != std::string::npos;
    });
    // Without these two checks a missing "moon" line would leave its iterator at the end, and the
    // comparison below would still pass.
    ASSERT_NE(symbol, lines.end());
    ASSERT_NE(reference, lines.end());
    // Both iterators point into the same vector, so comparing them compares line positions: the
    // attribute's image is written before the reference's.
    EXPECT_LT(symbol, reference);
}

// Works on the parsed cell alone, because the list of properties to encode shows what was dropped
// before any text is written.
TEST_F(AKCompoundControl, AColumnCellDropsOnlyItsDistribution)
{
    const auto document = test::parseObjects(
        macOS, inView(R"(<segmentedControl id="s"><segmentedCell key="cell" segmentDistribution="fill" style="rounded"/>)"
                      R"(</segmentedControl>)"));
    const auto cell = firstOf<SegmentedCellElement>(document);
    ASSERT_NE(cell, nullptr);
    cell->prepareAsColumnCell(false);
    // The two are the distribution and the style. The key attribute is not counted as a property
    // to encode.
    EXPECT_EQ(cell->encodableProperties().size(), 2u);
    // Called again on the same cell, so an earlier call with false must not keep the later one
    // from taking effect.
    cell->prepareAsColumnCell(true);
    const auto kept = cell->encodableProperties();
    // Asserted before the first entry is read, so an empty list ends the test instead of being
    // indexed.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->attributeID(), "style");
}

// Everything here is declared on the cell, and every expected line is written on the picker, with
// no cast to the cell as some other controls need.
TEST_F(AKCompoundControl, DatePickerSettingsAreWrittenOnThePicker)
{
    struct Case {
        std::string cell;
        Lines lines;
    };
    // Date parts combine into AppKit's fixed sets. In the first case "YES" and "Yes" count as set
    // and "1" does not, so year and month give .yearMonth and the day is left out. With all five
    // parts set to "YES" the result is .yearMonthDay and .hourMinute. A day without month and
    // year, or seconds without hour and minute, fit no set, and an empty list is written.
    const std::vector<Case> cases = {
        {R"(<datePickerCell key="cell" datePickerStyle="clockAndCalendar" drawsBackground="YES">)"
         R"(<datePickerElements key="datePickerElements" year="YES" month="Yes" day="1"/></datePickerCell>)",
         {"datePicker.datePickerElements = [.yearMonth]", "datePicker.datePickerStyle = .clockAndCalendar",
          "datePicker.drawsBackground = true"}},
        {R"(<datePickerCell key="cell"><datePickerElements key="datePickerElements" year="YES" month="YES" day="YES")"
         R"( hour="YES" minute="YES"/></datePickerCell>)",
         {"datePicker.datePickerElements = [.yearMonthDay, .hourMinute]"}},
        {R"(<datePickerCell key="cell"><datePickerElements key="datePickerElements" day="YES" second="YES"/></datePickerCell>)",
         {"datePicker.datePickerElements = []"}},
        {R"(<datePickerCell key="cell" datePickerMode="range"><date key="date" timeIntervalSinceReferenceDate="100"/>)"
         R"(<date key="minDate" timeIntervalSinceReferenceDate="5"/></datePickerCell>)",
         {"datePicker.datePickerMode = .range", "datePicker.dateValue = Date(timeIntervalSinceReferenceDate: 100)",
          "datePicker.minDate = Date(timeIntervalSinceReferenceDate: 5)"}},
        {R"(<datePickerCell key="cell"><date key="date" timeIntervalSinceReferenceDate="100"/></datePickerCell>)"
         R"()",
         {"datePicker.dateValue = Date(timeIntervalSinceReferenceDate: 100)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // The whole list is compared, so a setting that writes an extra line fails as well as one
        // that is missing.
        EXPECT_EQ(linesOn(R"(<datePicker id="d">)" + c.cell + "</datePicker>", "datePicker"), c.lines);
    }
    // The current date wins whichever comes first, the flag or the date.
    for (const std::string cell :
         {R"(<datePickerCell key="cell" useCurrentDate="YES"><date key="date" timeIntervalSinceReferenceDate="1"/></datePickerCell>)",
          R"(<datePickerCell key="cell"><date key="date" timeIntervalSinceReferenceDate="1"/></datePickerCell>)"}) {
        // The expected line follows from the cell's text. With the flag it is Date() and the
        // stored interval of 1 is ignored, and without the flag the interval is written out.
        const bool current = cell.find("useCurrentDate") != std::string::npos;
        EXPECT_EQ(linesOn(R"(<datePicker id="d">)" + cell + "</datePicker>", "datePicker"),
                  (Lines{current ? "datePicker.dateValue = Date()"
                                 : "datePicker.dateValue = Date(timeIntervalSinceReferenceDate: 1)"}));
    }
}

// Each problem has a different source: an attribute value, a date part and a child element. The
// valid year next to the unknown "era" must not add a message.
TEST_F(AKCompoundControl, DatePickerProblemsAreReportedOnTheirProperty)
{
    const auto document = test::parseObjects(
        macOS, inView(R"(<datePicker id="d"><datePickerCell key="cell" datePickerStyle="wheel">)"
                      R"(<datePickerElements key="datePickerElements" year="YES" era="YES"/>)"
                      R"(<color key="tintColor" white="1" alpha="1" colorSpace="calibratedWhite"/></datePickerCell></datePicker>)"));
    const auto messages = errorMessages(document);
    // The unclaimed colour, the unknown style and the unknown date part.
    ASSERT_EQ(messages.size(), 3u) << ::testing::PrintToString(messages);
    // The quotes are part of the search, so the message has to quote the refused value itself. One
    // match shows that the style is not reported twice.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& message) { return message.find("\"wheel\"") != std::string::npos; }),
              1);
}

// The menu is nested in the cell, but it is the button that has to list it as a child and assign
// it. The first half checks this on the parsed tree, the second in the generated text.
TEST_F(AKCompoundControl, APopUpButtonEncodesAndSetsTheMenuOfItsCell)
{
    // The type and the selected item are accepted without an error and give no statement on the
    // button, as the full list of lines below shows.
    const std::string popUp =
        R"(<popUpButton id="p"><popUpButtonCell key="cell" type="push" bezelStyle="rounded" pullsDown="YES")"
        R"( preferredEdge="maxY" arrowPosition="noArrow" altersStateOfSelectedItem="NO" selectedItem="i1">)"
        R"(<menu key="menu" id="m"><items><menuItem title="One" state="on" id="i1"/><menuItem title="Two" id="i2"/>)"
        R"(</items></menu></popUpButtonCell></popUpButton>)";
    const auto document = test::parseObjects(macOS, inView(popUp));
    EXPECT_TRUE(document->recursiveAllProcessingErrors().empty()) << ::testing::PrintToString(errorMessages(document));
    const auto button = firstOf<PopUpButtonElement>(document);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->popupButton(), nullptr);
    // For a pop-up cell the general accessor and the typed one return the same object. The next
    // test shows them differ when the cell is a plain one.
    EXPECT_EQ(button->cell(), button->popupButton());
    const auto menus = button->elementsFor<AppKitMenuElement>();
    ASSERT_EQ(menus.size(), 1u);
    // Pointer equality: the button hands out the very menu that the cell holds, not a second one
    // made for it.
    EXPECT_EQ(menus[0], button->popupButton()->menu());
    // The menu comes after the button's other children.
    EXPECT_EQ(button->elements().back(), menus[0]);

    const auto result = generated(popUp);
    const auto lines = test::setupLines(result);
    // Two settings are reached through the cell. The control's cell is optional and the cast
    // inside map is optional too, which gives a doubly optional value and needs two question
    // marks. If the cell is of another class the assignment is skipped at run time. The menu is
    // assigned last.
    EXPECT_EQ(test::linesStartingWith(lines, "popUpButton."),
              (Lines{"popUpButton.bezelStyle = .rounded", "popUpButton.preferredEdge = .maxY",
                     "popUpButton.pullsDown = true",
                     "popUpButton.cell.map { $0 as? NSPopUpButtonCell }??.altersStateOfSelectedItem = false",
                     "popUpButton.cell.map { $0 as? NSPopUpButtonCell }??.arrowPosition = .noArrow",
                     "popUpButton.menu = customMenu"}));
    // The menu has no title, so its variable is called customMenu, and its items build on that
    // name with their titles: "One" becomes customMenuItemOne.
    EXPECT_EQ(test::linesStartingWith(lines, "customMenu."),
              (Lines{"customMenu.addItem(customMenuItemOne)", "customMenu.addItem(customMenuItemTwo)"}));
    EXPECT_TRUE(std::count(lines.begin(), lines.end(), "customMenuItemOne.state = .on"));
    const auto found = declarations(result);
    // For want of a title the plain initializer is used. The menu is a variable in the view's file
    // here and not a class of its own.
    EXPECT_TRUE(std::count(found.begin(), found.end(), "private lazy var customMenu = NSMenu()"));
}

// The cell's type decides, not the button's: a plain cell is still found by the general accessor,
// while the typed one returns null.
TEST_F(AKCompoundControl, APopUpButtonWithAPlainButtonCellHasNoMenu)
{
    const auto document = test::parseObjects(
        macOS, inView(R"(<popUpButton id="p"><buttonCell key="cell" title="x" preferredEdge="minY"/></popUpButton>)"));
    const auto button = firstOf<PopUpButtonElement>(document);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->popupButton(), nullptr);
    EXPECT_NE(button->cell(), nullptr);
    // A plain button cell has no preferred edge.
    EXPECT_EQ(errorMessages(document).size(), 1u);

    // With the right kind of cell the attribute is known, but this value is refused, unlike "maxY"
    // in the test above. The message then names the property and the value.
    const auto badEdge = test::parseObjects(
        macOS, inView(R"(<popUpButton id="p"><popUpButtonCell key="cell" preferredEdge="minY"/></popUpButton>)"));
    EXPECT_EQ(errorMessages(badEdge), (Lines{"Unable to encode \"PreferredEdgeProperty\" from value: \"minY\"."}));
}

// Frame, mode and grid size are arguments of the initializer, so they must be known before any
// statement is written. The row count is the length of the longest column: columns of three cells
// and one cell give 3 rows and 2 columns, and the second column stays partly empty.
TEST_F(AKCompoundControl, AMatrixIsMadeFromItsGridAndFilledColumnByColumn)
{
    const auto result = generated(
        R"(<matrix id="x" mode="highlight" allowsEmptySelection="NO"><rect key="frame" x="20" y="20" width="100" height="40"/>)"
        R"(<size key="cellSize" width="20" height="20"/><buttonCell key="prototype" title="P" id="p"/>)"
        R"(<cells><column><buttonCell title="A" id="a"/><buttonCell title="B" id="b"/><buttonCell title="C" id="c"/></column>)"
        R"(<column><buttonCell title="D" id="d"/></column></cells></matrix>)");
    const auto found = declarations(result);
    EXPECT_TRUE(std::count(found.begin(), found.end(),
                           "private lazy var matrix = NSMatrix(frame: CGRect(x: 20, y: 20, width: 100, height: 40), "
                           "mode: .highlightModeMatrix, cellClass: nil, numberOfRows: 3, numberOfColumns: 2)"))
        << ::testing::PrintToString(found);
    // The prototype is declared separately, under a name built from the matrix's. It takes no part
    // in the numbering of the grid cells.
    EXPECT_TRUE(std::count(found.begin(), found.end(), "private lazy var matrixPrototype = NSButtonCell()"));
    const auto lines = test::setupLines(result);
    // The numbers run on from one column to the next, while the row starts again at 0. The fourth
    // cell is therefore the first of the second column and goes to row 0, column 1.
    EXPECT_EQ(test::linesStartingWith(lines, "matrix.putCell("),
              (Lines{
                  "matrix.putCell(buttonCell1, atRow: 0, column: 0)",
                  "matrix.putCell(buttonCell2, atRow: 1, column: 0)",
                  "matrix.putCell(buttonCell3, atRow: 2, column: 0)",
                  "matrix.putCell(buttonCell4, atRow: 0, column: 1)",
              }));
    // Each line must occur exactly once. The last one shows that a grid cell gets its own
    // settings, on its own variable, besides being put in place.
    for (const std::string line : {"matrix.prototype = matrixPrototype", "matrix.allowsEmptySelection = false",
                                   "matrix.cellSize = CGSize(width: 20, height: 20)", "buttonCell4.title = \"D\""}) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    }
    // Neither the mode nor the frame is a statement of its own.
    EXPECT_TRUE(test::linesStartingWith(lines, "matrix.mode").empty());
    EXPECT_TRUE(test::linesStartingWith(lines, "matrix.frame").empty());
}

TEST_F(AKCompoundControl, AMatrixWithoutFrameModeOrCellsTakesTheDefaults)
{
    const auto found = declarations(generated(R"(<matrix id="x"/>)"));
    EXPECT_TRUE(std::count(found.begin(), found.end(),
                           "private lazy var matrix = NSMatrix(frame: .zero, mode: .radioModeMatrix, cellClass: nil, "
                           "numberOfRows: 0, numberOfColumns: 0)"))
        << ::testing::PrintToString(found);

    // Before: a refused mode gave "mode: ., " in the initializer.
    const auto refused = generated(R"(<matrix id="x" mode="sideways"/>)");
    const auto refusedFound = declarations(refused);
    EXPECT_TRUE(std::count(refusedFound.begin(), refusedFound.end(),
                           "private lazy var matrix = NSMatrix(frame: .zero, mode: .radioModeMatrix, cellClass: nil, "
                           "numberOfRows: 0, numberOfColumns: 0)"))
        << ::testing::PrintToString(refusedFound);
    // The refused mode is reported once, even though the text falls back to the same mode as a
    // matrix without one.
    EXPECT_EQ(test::errorMessages(refused).size(), 1u);

    // Placed at the top level with a custom class, the matrix becomes a class in its own file. The
    // same arguments then go to super.init, with one column of one cell giving 1 by 1.
    const auto own = test::generatedObjects(
        macOS, R"(<matrix id="x" customClass="Grid"><buttonCell key="prototype" id="p"/><cells><column>)"
               R"(<buttonCell id="a"/></column></cells></matrix>)");
    ASSERT_FALSE(own.files.empty());
    const auto lines = test::linesOf(own.files.front());
    EXPECT_TRUE(std::count(lines.begin(), lines.end(),
                           "      super.init(frame: .zero, mode: .radioModeMatrix, cellClass: nil, numberOfRows: 1, "
                           "numberOfColumns: 1)"))
        << ::testing::PrintToString(lines);
    // These statements run inside the class itself, so they have no "matrix." prefix. The only
    // cell in the grid is called buttonCell, without a number.
    const auto setup = test::setupLines(own);
    EXPECT_TRUE(std::count(setup.begin(), setup.end(), "prototype = matrixPrototype"));
    EXPECT_TRUE(std::count(setup.begin(), setup.end(), "putCell(buttonCell, atRow: 0, column: 0)"));
}

// Covers a value that is translated, one that is refused and a list that is filtered, besides the
// plain attributes.
TEST_F(AKCompoundControl, APathControlWritesItsCellSettingsOnTheControl)
{
    const auto lines = linesOn(
        R"(<pathControl id="c"><pathCell key="cell" pathStyle="popUp" placeholderString="Where" editable="YES" selectable="YES">)"
        R"(<url key="url" string="file:///tmp/"/><allowedTypes><string>public.folder</string><string/>)"
        R"(<string>public.text</string></allowedTypes></pathCell></pathControl>)",
        "pathControl");
    // Three strings go into the allowed types and two come out, because the empty one is dropped.
    // The editable flag is set on the control, while the selectable flag goes through a cast to
    // the path cell. The URL is built from its string in the generated code.
    EXPECT_EQ(lines, (Lines{
                         "pathControl.isEditable = true",
                         "pathControl.pathStyle = .popUp",
                         "pathControl.placeholderString = \"Where\"",
                         "pathControl.url = URL(string: \"file:///tmp/\")",
                         "pathControl.allowedTypes = [\"public.folder\", \"public.text\"]",
                         "pathControl.cell.map { $0 as? NSPathCell }??.isSelectable = true",
                     }));
    // The document's word for the standard style is "navigationBar". The control's own setting
    // comes before the cell's.
    EXPECT_EQ(linesOn(R"(<pathControl id="c" enabled="NO"><pathCell key="cell" pathStyle="navigationBar"/></pathControl>)",
                      "pathControl"),
              (Lines{"pathControl.isEnabled = false", "pathControl.pathStyle = .standard"}));
    const auto document =
        test::parseObjects(macOS, inView(R"(<pathControl id="c"><pathCell key="cell" pathStyle="standard"/></pathControl>)"));
    // The Swift name is not accepted in a document: "standard" is an error, although it is what
    // "navigationBar" is written as.
    EXPECT_EQ(errorMessages(document),
              (Lines{"Unable to encode enumeration: attribute=\"pathStyle\"; value=\"standard\"."}));
}

// The lines come out sorted by their text and not in the order of the attributes, so "titled",
// first in the document, is written fourth. The default column width goes through a setter method
// instead of a property.
TEST_F(AKCompoundControl, ABrowserWritesItsAttributes)
{
    EXPECT_EQ(linesOn(R"(<browser id="b" titled="NO" maxVisibleColumns="3" minColumnWidth="80" defaultColumnWidth="120")"
                      R"( columnResizingType="auto" columnsAutosaveName="cols" allowsMultipleSelection="YES"/>)",
                      "browser"),
              (Lines{"browser.allowsMultipleSelection = true", "browser.columnResizingType = .autoColumnResizing",
                     "browser.columnsAutosaveName = \"cols\"", "browser.isTitled = false",
                     "browser.maxVisibleColumns = 3", "browser.minColumnWidth = 80",
                     "browser.setDefaultColumnWidth(120)"}));
    // Both values are refused, each with a single error that quotes it, whereas "auto" above is
    // accepted.
    for (const std::string type : {"user", "none"}) {
        const auto document =
            test::parseObjects(macOS, inView(R"(<browser id="b" columnResizingType=")" + type + "\"/>"));
        EXPECT_EQ(errorMessages(document),
                  (Lines{"Unable to initialize: type='ColumnResizingTypeProperty'; value='" + type + "'."}));
    }
}

// A scroller is parsed like other elements, so wrong values are found, but it leaves no trace in
// the output.
TEST_F(AKCompoundControl, AScrollersSettingsAreCheckedAndNeverWritten)
{
    const auto result = generated(
        R"(<scrollView id="sv"><rect key="frame" x="0" y="0" width="100" height="100"/>)"
        R"(<scroller key="horizontalScroller" enabled="NO" horizontal="YES" doubleValue="1" id="h">)"
        R"(<rect key="frame" x="1" y="2" width="3" height="4"/></scroller></scrollView>)");
    EXPECT_TRUE(flattenErrors(result).empty()) << ::testing::PrintToString(test::errorMessages(result));
    // Each line of the file is searched, so a declaration or a call that adds the scroller would
    // fail as well as a setting. The search is case-sensitive and looks for the lower-case word.
    for (const auto& line : test::linesOf(result.files.front()))
        EXPECT_EQ(line.find("scroller"), std::string::npos) << line;

    // A value that is no boolean shows that the attributes are still read, even though nothing is
    // written from them.
    const auto document = test::parseObjects(
        macOS, inView(R"(<scrollView id="sv"><scroller key="verticalScroller" horizontal="maybe" id="v"/></scrollView>)"));
    EXPECT_EQ(errorMessages(document), (Lines{"Unable to encode \"BoolProperty\" from value: \"maybe\"."}));
}

// The row templates are accepted and checked to a certain depth, but only the editor's own
// attributes reach the output.
TEST_F(AKCompoundControl, RuleAndPredicateEditorsWriteTheirAttributesAndNotTheirTemplates)
{
    EXPECT_EQ(linesOn(R"(<ruleEditor id="r" nestingMode="compound" rowHeight="25" canRemoveAllRows="YES"/>)", "ruleEditor"),
              (Lines{"ruleEditor.canRemoveAllRows = true", "ruleEditor.nestingMode = .compound",
                     "ruleEditor.rowHeight = 25"}));
    // The <odd/> element sits inside a menu of a template and must cause no error, so the contents
    // of such a menu are not checked. The same element directly under the row templates is
    // reported further down.
    const std::string predicate =
        R"(<predicateEditor id="p" nestingMode="list" formattingStringsFilename="f"><rowTemplates>)"
        R"(<predicateEditorRowTemplate rowType="simple" id="t"><popUpMenus><menu id="x"><odd/></menu></popUpMenus>)"
        R"(<array key="leftExpressions"/><integer value="4"/><comparisonPredicateOptions caseInsensitive="YES"/>)"
        R"(</predicateEditorRowTemplate></rowTemplates></predicateEditor>)";
    const auto result = generated(predicate);
    EXPECT_EQ(test::linesStartingWith(test::setupLines(result), "predicateEditor."),
              (Lines{"predicateEditor.formattingStringsFilename = \"f\"", "predicateEditor.nestingMode = .list"}));
    EXPECT_TRUE(flattenErrors(result).empty());
    // One declaration is the editor itself. The template and its menu get no variables.
    EXPECT_EQ(declarations(result).size(), 1u);

    // The three errors are the unknown nesting mode "tree", the <odd/> element among the templates
    // and the <strange/> element inside a template.
    const auto document = test::parseObjects(
        macOS, inView(R"(<predicateEditor id="p" nestingMode="tree"><rowTemplates><odd/><predicateEditorRowTemplate id="t">)"
                      R"(<strange/></predicateEditorRowTemplate></rowTemplates></predicateEditor>)"));
    EXPECT_EQ(errorMessages(document).size(), 3u) << ::testing::PrintToString(errorMessages(document));
}

}  // namespace
}  // namespace ondrix
