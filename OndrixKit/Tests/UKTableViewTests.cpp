/*
 * Feeds small iOS interface documents holding table views, cells and table view controllers
 * through the parser and the Swift generator, then compares the generated lines and the reported
 * errors with literal expectations. Setup lines for simple attributes are checked as tables of
 * cases, while declarations, initializers and file counts are checked on the generated source
 * text, indentation included. Some tests stop after parsing and question the elements or their
 * constructors directly. Others generate twice from one parsed source, because a run must leave
 * that document in a state from which the next run gives the same text and no extra errors.
 */
#include "Support/DocumentFixtures.h"
#include "Support/GenerationTestSupport.h"
#include "Support/UKControlTestSupport.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/ViewControllerLayoutGuideProperty.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableHeaderFooterViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewCellElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewElement.h"
#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using test::blackColor;
using test::containsLine;
using test::expectSetup;
using Case = test::SetupCase;
using Lines = std::vector<std::string>;

// Adds nothing to the shared fixture; TEST_F takes the suite name from this class, so the tests
// below are reported and filtered under it.
class UKTableViewTest : public test::UIKitGenerationTest {};

// Matches a fragment anywhere in a line, which suits checks for absence: looking for "var
// tableView" rules out a declaration whatever modifiers, indentation or initial value surround it.
bool anyLineContains(const Lines& lines, std::string_view text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// The initializer that starts with the header line, up to its closing brace.
Lines initializerLines(const Lines& lines, std::string_view header)
{
    // The header is compared as a whole line, leading spaces included. When it is not there the
    // result is empty, so a caller's comparison with the expected lines fails and prints the
    // source instead of reading past the end.
    auto begin = std::find(lines.begin(), lines.end(), header);
    if (begin == lines.end())
        return {};
    // The closing brace is recognised by its exact indentation of three spaces, so a brace of a
    // block nested deeper in the initializer does not end the range early.
    auto end = std::find(begin, lines.end(), "   }");
    // The end is moved one further to take the brace itself in. Without a brace the range runs to
    // the last line, and the condition keeps it from stepping beyond the end of the vector.
    return {begin, end == lines.end() ? end : end + 1};
}

// Finds the file generated for one document object. The pointer refers into result.files, so the
// result has to outlive it, and it is null when no file carries the identifier.
const GeneratorFile* fileOf(const GeneratorResult& result, std::string_view objectID)
{
    for (const auto& file : result.files) {
        if (file.objectID == objectID)
            return &file;
    }
    return nullptr;
}

// Counts messages rather than occurrences: a message that holds the text twice still adds one.
std::size_t countOf(const Lines& messages, std::string_view text)
{
    return std::count_if(messages.begin(), messages.end(),
                         [&](const std::string& message) { return message.find(text) != std::string::npos; });
}

// A case gives the document, the setup lines expected from it and, where there are some, the
// expected errors. An empty second list means that the attributes are accepted but write nothing,
// as with rowHeight="-1" or allowsSelection="YES". The table view's style is absent from the
// expected lines because it goes into the constructor call, which later tests cover.
TEST_F(UKTableViewTest, AttributesAndKeyedChildren)
{
    // Expected lines stand in alphabetical order, not document order: allowsMultipleSelection
    // comes before allowsSelection although the attributes are the other way round. Insets change
    // their naming on the way, so minX="15" ends up as left: 15. A refused value such as
    // separatorStyle="singleLine" leaves no line and one error naming the property type.
    const Case cases[] = {
        {R"(<tableView id="t" style="plain" separatorStyle="default" rowHeight="-1" dataMode="static"/>)", {}},
        {R"(<tableView id="t" style="plain" separatorStyle="singleLineEtched" rowHeight="44"/>)",
         {"rowHeight = 44", "separatorStyle = .singleLineEtched"}},
        {R"(<tableView id="t" style="plain" allowsSelection="YES"/>)", {}},
        {R"(<tableView id="t" style="plain" allowsSelection="NO" allowsMultipleSelection="YES"/>)",
         {"allowsMultipleSelection = true", "allowsSelection = false"}},
        {R"(<tableView id="t" style="plain" contentViewInsetsToSafeArea="NO" springLoaded="YES"/>)",
         {"insetsContentViewsToSafeArea = false", "isSpringLoaded = true"}},
        {R"(<tableView id="t" style="plain" separatorInsetReference="fromAutomaticInsets" sectionIndexMinimumDisplayRowCount="3"/>)",
         {"sectionIndexMinimumDisplayRowCount = 3", "separatorInsetReference = .fromAutomaticInsets"}},
        {R"(<tableView id="t" style="plain">)" + blackColor("separatorColor") +
             R"(<inset key="separatorInset" minX="15" minY="0" maxX="0" maxY="0"/></tableView>)",
         {"separatorColor = UIColor(white: 0, alpha: 1)",
          "separatorInset = UIEdgeInsets(top: 0, left: 15, bottom: 0, right: 0)"}},
        {R"(<tableView id="t" style="plain">)" + blackColor("tintColor") + "</tableView>",
         {"tintColor = UIColor(white: 0, alpha: 1)"}},
        {R"(<tableView id="t" style="plain" separatorStyle="singleLine"/>)",
         {},
         {"Unable to encode \"SeparatorStyleProperty\" from value: \"singleLine\"."}},
        {R"(<tableView id="t" style="fancy"/>)", {}, {"Unable to encode \"EnumerationProperty\" from value: \"fancy\"."}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

TEST_F(UKTableViewTest, TheVariableIsMadeWithTheStyle)
{
    // isMarked defaults to false, so just the row with the refused style has to set it. A custom
    // class changes the variable's type and also its name, as in tableViewMyTable, while the style
    // argument is passed as before.
    const struct {
        std::string attributes;
        std::string declaration;
        bool isMarked = false;
    } cases[] = {
        {R"(style="grouped")", "   private lazy var tableView = UITableView(frame: CGRect(), style: .grouped)"},
        {R"(style="insetGrouped" customClass="MyTable")",
         "   private lazy var tableViewMyTable = MyTable(frame: CGRect(), style: .insetGrouped)"},
        // A refused style is written as the default one, on a marked line.
        {R"(style="fancy")", "   private lazy var tableView = UITableView(frame: CGRect(), style: .plain)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        // The table view is nested in a plain view so that it becomes a variable in that view's
        // class. As the root object it would get a class of its own and no such declaration, which
        // is also why a single file is expected.
        const auto result = test::generatedObjects(
            "iOS.CocoaTouch", R"(<view id="r"><subviews><tableView id="t" )" + c.attributes + "/></subviews></view>");
        ASSERT_EQ(result.files.size(), 1u);
        const auto& contents = result.files[0].contents();
        // The search goes through the identities instead of the plain text because the error mark
        // belongs to the identity. Their code ends with a line break, hence the "\n" added to the
        // expected declaration.
        const auto line = std::find_if(contents.begin(), contents.end(), [&](const SourceIdentityPtr& identity) {
            return identity->code().string() == c.declaration + "\n";
        });
        // Has to be an assertion that stops the test, since the iterator is dereferenced right
        // below.
        ASSERT_NE(line, contents.end()) << result.files[0].text();
        EXPECT_EQ((*line)->hasErrors(), c.isMarked);
    }
}

// A table view without a style attribute is declared with the bare UITableView(), unlike a refused
// style, which is written out as .plain with a frame. The absence is an error of the kind
// MissedAttribute.
TEST_F(UKTableViewTest, WithoutStyleTheVariableIsPlainAndTheStyleIsMissedOnce)
{
    const auto source = test::sourceFromText(test::documentXML(
        "iOS.CocoaTouch", R"(<objects><view id="r"><subviews><tableView id="t"/></subviews></view></objects>)"));
    // Both runs share one parsed document. The second result is the one inspected, because an
    // error recorded anew in that document by each run would show up there as two.
    const auto first = generateFiles(source, test::pinnedSettings());
    const auto second = generateFiles(source, test::pinnedSettings());
    ASSERT_EQ(second.files.size(), 1u);
    EXPECT_TRUE(containsLine(test::linesOf(second.files[0]), "   private lazy var tableView = UITableView()"))
        << second.files[0].text();
    EXPECT_EQ(second.files[0].text(), first.files[0].text());
    const auto messages = test::errorMessages(second);
    // The count covers messages that mention the style in whatever wording, and the total below it
    // makes sure that this is the sole error.
    EXPECT_EQ(countOf(messages, "style"), 1u) << testing::PrintToString(messages);
    ASSERT_EQ(second.allProcessingErrors().size(), 1u);
    EXPECT_NE(second.allProcessingErrors()[0].kind().as<OndrixError::Kind::MissedAttribute>(), nullptr);
}

// Here the table view is the root object and gets its own class, so the style moves from a
// variable's initial value into the super.init call. Without the attribute the call still names
// .plain, where a nested table view would be declared with UITableView().
TEST_F(UKTableViewTest, AGeneratedTableViewPassesItsStyle)
{
    // Both documents also set rowHeight="44", which gives the class something to set up; setupUI()
    // is expected directly after super.init.
    const struct {
        std::string attributes;
        std::string superCall;
    } cases[] = {
        {R"(style="grouped")", "      super.init(frame: CGRect(), style: .grouped)"},
        {"", "      super.init(frame: CGRect(), style: .plain)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto table =
            test::generatedObject("iOS.CocoaTouch", R"(<tableView id="t" rowHeight="44" )" + c.attributes + "/>");
        EXPECT_EQ(initializerLines(table.lines, "   init() {"), (Lines{"   init() {", c.superCall, "      setupUI()", "   }"}))
            << table.text;
        EXPECT_TRUE(containsLine(table.lines, "   required init?(coder: NSCoder) {")) << table.text;
    }
}

// The super call remembers which document node and attribute it came from. With style="grouped"
// that is the table view's node and "style"; when .plain is merely the fallback there is nothing
// to point to, so the node is empty and the attribute unset.
TEST_F(UKTableViewTest, TheStyleConstructorCarriesTheStyleOrigin)
{
    const test::TestEncodingContext context;
    const struct {
        std::string attributes;
        bool isOnTheTableViewsNode;
        std::optional<std::string> attributeID;
    } cases[] = {
        {R"(style="grouped")", true, "style"},
        {"", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto document = test::parseObjects("iOS.CocoaTouch", R"(<tableView id="t" )" + c.attributes + "/>");
        // at(0) throws when no table view was parsed, which fails the test at this point instead
        // of reading an element that does not exist.
        const auto table = document->context()->elementsOf<TableViewElement>().at(0);
        const auto constructors = table->makeConstructors(context);
        ASSERT_EQ(constructors.size(), 2u);
        // Of the two constructors the first is the one that takes fixed arguments and holds the
        // super call; the cast is needed because makeConstructors returns them by their common
        // base type.
        const auto superCall = std::dynamic_pointer_cast<FixedArgumentsConstructor>(constructors[0])->superCall();
        EXPECT_EQ(superCall->nodeID(), c.isOnTheTableViewsNode ? table->nodeID() : "");
        EXPECT_EQ(superCall->attributeID(), c.attributeID);
    }
}

// A header view, prototype cells and cells inside a section are each generated as files of their
// own, while the table view's class mentions none of them.
TEST_F(UKTableViewTest, ContentIsParsedButWritesNothingOnTheTableView)
{
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch",
        R"(<tableView id="t" style="plain" dataMode="prototypes" rowHeight="44">)"
        R"(<view key="tableHeaderView" id="h"><rect key="frame" x="0" y="0" width="10" height="10"/></view>)"
        R"(<prototypes><tableViewCell id="c1" reuseIdentifier="One"/><tableViewCell id="c2" reuseIdentifier="Two"/></prototypes>)"
        R"(<sections><tableViewSection headerTitle="First" id="s1" footerTitle="x">)"
        R"(<cells><tableViewCell id="c3"/></cells></tableViewSection></sections>)"
        R"(</tableView>)");
    // Five files are the table view, the header "h" and the cells "c1", "c2" and "c3". The section
    // "s1" has an identifier too but yields no file.
    ASSERT_EQ(result.files.size(), 5u);
    const auto* table = fileOf(result, "t");
    ASSERT_NE(table, nullptr);
    // The whole body is compared, so an added line for the header, the prototypes or the sections
    // would fail here.
    EXPECT_EQ(test::methodBody(*table, "func setupUI()"), Lines{"rowHeight = 44"}) << table->text();
    for (const char* id : {"h", "c1", "c2", "c3"})
        EXPECT_NE(fileOf(result, id), nullptr) << id;
    EXPECT_TRUE(containsLine(test::linesOf(*fileOf(result, "c1")), "class TableViewCell: UITableViewCell {"))
        << fileOf(result, "c1")->text();
    // Comparing the complete list also shows that headerTitle is accepted: footerTitle is the one
    // attribute reported for the section.
    EXPECT_EQ(test::errorMessages(result),
              Lines{"Unknown attribute(s): \"footerTitle\" for element \"tableViewSection\" type of "
                    "\"TableViewSectionElement\"."});
}

// Three child views compete for two places. "h" becomes the header through its key, "f" is keyed
// as the footer, and "u" has no key yet ends up as the footer.
TEST_F(UKTableViewTest, HeaderAndFooterViewsByTheirKey)
{
    const auto document = test::parseObjects(
        "iOS.CocoaTouch", R"(<tableView id="t" style="plain"><view key="tableHeaderView" id="h"/>)"
                          R"(<view key="tableFooterView" id="f"/><view id="u"/></tableView>)");
    const auto table = document->context()->elementsOf<TableViewElement>().at(0);
    ASSERT_NE(table->tableHeaderView(), nullptr);
    EXPECT_EQ(table->tableHeaderView()->objectID(), "h");
    ASSERT_NE(table->tableFooterView(), nullptr);
    EXPECT_EQ(table->tableFooterView()->objectID(), "u") << "an unkeyed view is the footer, replacing the first";
    // Errors are gathered recursively from the table view downwards. The type is checked along
    // with the kind, since the kind alone does not tell which element was concerned.
    const auto errors = table->recursiveAllProcessingErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].kind().as<OndrixError::Kind::UnableToInitializeElement>(), nullptr);
    EXPECT_EQ(errors[0].type(), "TableHeaderFooterViewElement");
}

// A variation accepts a narrower set of children than the table view itself: the same
// separatorInset element that a table view turns into UIEdgeInsets is reported as an error here.
TEST_F(UKTableViewTest, VariationsTakeTheTableColoursButNoInset)
{
    const auto document = test::parseObjects(
        "iOS.CocoaTouch",
        R"(<tableView id="t" style="plain"><variation key="heightClass=compact">)" + blackColor("separatorColor") +
            blackColor("sectionIndexColor") + blackColor("backgroundColor") +
            R"(<inset key="separatorInset" minX="1" minY="0" maxX="0" maxY="0"/></variation></tableView>)");
    // Variations are looked up by the table view's nested element type. The expected four
    // properties are separatorColor, sectionIndexColor, backgroundColor and the key attribute,
    // which is stored as a property as well.
    const auto variation = document->context()->elementsOf<TableViewElement::TableViewVariationElement>().at(0);
    EXPECT_EQ(variation->properties().size(), 4u) << "three colours and the key";
    EXPECT_EQ(variation->allProcessingErrors().size(), 1u) << "the inset is not claimed";
}

// Values that match the cell's defaults write nothing, for example indentationWidth="10" with
// indentationLevel="0", whereas 12 and 1 are written. Both "blue" and "gray" selection styles are
// accepted without a line.
TEST_F(UKTableViewTest, CellAttributes)
{
    // Accepted words differ between attributes: "none" is valid for selectionStyle but refused for
    // accessoryType. The style and reuseIdentifier write no setup line because they belong to the
    // initializer, and the cell style is accepted in its long IBUITableViewCellStyle form while
    // plain "subtitle" is refused.
    const Case cases[] = {
        {R"(<tableViewCell id="c" accessoryType="disclosureIndicator" editingAccessoryType="checkmark"/>)",
         {"accessoryType = .disclosureIndicator", "editingAccessoryType = .checkmark"}},
        {R"(<tableViewCell id="c" selectionStyle="blue"/>)", {}},
        {R"(<tableViewCell id="c" selectionStyle="gray"/>)", {}},
        {R"(<tableViewCell id="c" selectionStyle="none" focusStyle="custom"/>)",
         {"focusStyle = .custom", "selectionStyle = .none"}},
        {R"(<tableViewCell id="c" indentationWidth="10" indentationLevel="0" shouldIndentWhileEditing="YES" showsReorderControl="NO"/>)",
         {}},
        {R"(<tableViewCell id="c" indentationWidth="12" indentationLevel="1" shouldIndentWhileEditing="NO" showsReorderControl="YES"/>)",
         {"indentationLevel = 1", "indentationWidth = 12", "shouldIndentWhileEditing = false",
          "showsReorderControl = true"}},
        {R"(<tableViewCell id="c" hidesAccessoryWhenEditing="NO" rowHeight="44" reuseIdentifier="Cell" style="IBUITableViewCellStyleValue1"/>)",
         {}},
        {R"(<tableViewCell id="c"><inset key="separatorInset" minX="15" minY="0" maxX="0" maxY="0"/></tableViewCell>)",
         {"separatorInset = UIEdgeInsets(top: 0, left: 15, bottom: 0, right: 0)"}},
        {R"(<tableViewCell id="c" accessoryType="none"/>)",
         {},
         {"Unable to encode \"AccessoryTypeProperty\" from value: \"none\"."}},
        {R"(<tableViewCell id="c" style="subtitle"/>)", {}, {"Unable to encode \"TableViewCellStyleProperty\" from value: \"subtitle\"."}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

// The two arguments of super.init fall back independently: a value from the document is written as
// a literal, otherwise the initializer's own parameter is handed on. With reuseIdentifier="Cell"
// alone the call becomes style: style, reuseIdentifier: "Cell".
TEST_F(UKTableViewTest, TheCellInitializerPassesTheDocumentsValuesOrItsParameters)
{
    // attributeID is the attribute the super call is traced to. The style takes precedence when
    // both are given, and a refused style is still named, so that the call leads back to the
    // faulty attribute although its text uses the parameter.
    const struct {
        std::string attributes;
        std::string superCall;
        std::optional<std::string> attributeID;
    } cases[] = {
        {R"(style="IBUITableViewCellStyleSubtitle" reuseIdentifier="Cell")",
         R"(      super.init(style: .subtitle, reuseIdentifier: "Cell"))", "style"},
        {"", "      super.init(style: style, reuseIdentifier: reuseIdentifier)", std::nullopt},
        {R"(reuseIdentifier="Cell")", R"(      super.init(style: style, reuseIdentifier: "Cell"))", "reuseIdentifier"},
        // A refused style passes the parameter on rather than a lone ".".
        {R"(style="subtitle")", "      super.init(style: style, reuseIdentifier: reuseIdentifier)", "style"},
    };
    // The signature stays the same in all four cases, even when both arguments are literals and
    // the parameters go unused.
    const auto header = "   override init(style: UITableViewCell.CellStyle, reuseIdentifier: String?) {";
    const test::TestEncodingContext context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto cell = test::generatedObject(
            "iOS.CocoaTouch", R"(<tableViewCell id="c" accessoryType="checkmark" )" + c.attributes + "/>");
        EXPECT_EQ(initializerLines(cell.lines, header), (Lines{header, c.superCall, "      setupUI()", "   }"}))
            << cell.text;
        EXPECT_TRUE(containsLine(cell.lines, "   required init?(coder: NSCoder) {")) << cell.text;

        // The cell is parsed a second time to reach its constructors, because the generated object
        // exposes text and errors but not the origin of a line.
        const auto document = test::parseObjects("iOS.CocoaTouch", R"(<tableViewCell id="c" )" + c.attributes + "/>");
        const auto element = document->context()->elementsOf<TableViewCellElement>().at(0);
        const auto constructors = element->makeConstructors(context);
        ASSERT_EQ(constructors.size(), 2u);
        const auto lines = constructors[0]->encode();
        ASSERT_EQ(lines.size(), 3u);
        // Index 1 is the super call, following the header. Its node is the cell's in each case,
        // also when no attribute is given, unlike the table view's call, whose node is empty then.
        EXPECT_EQ(lines[1]->nodeID(), element->nodeID());
        EXPECT_EQ(lines[1]->attributeID(), c.attributeID);
    }
}

// The cell's textLabel and detailTextLabel attributes bind the labels "t" and "d" by identifier,
// while "x" is an ordinary label. The outlet gives "x" the name textLabel, which collides with the
// cell's built-in one. The content view has both a frame and a colour so that a test can tell
// which of them is written.
constexpr const char* builtInCell =
    R"(<tableViewCell id="c" style="IBUITableViewCellStyleSubtitle" textLabel="t" detailTextLabel="d">)"
    R"(<rect key="frame" x="0" y="0" width="320" height="44"/>)"
    R"(<tableViewCellContentView key="contentView" tableViewCell="c" id="cv">)"
    R"(<rect key="frame" x="0" y="0" width="320" height="44"/>)"
    R"(<subviews>)"
    R"(<label id="t" text="Title"/>)"
    R"(<label id="d" text="Detail"/>)"
    R"(<label id="x" text="Other"/>)"
    R"(</subviews>)"
    R"(<color key="backgroundColor" white="0" alpha="1" colorSpace="calibratedWhite"/>)"
    R"(</tableViewCellContentView>)"
    R"(<connections><outlet property="textLabel" destination="x" id="o"/></connections>)"
    R"(</tableViewCell>)";

// Bound labels are configured through the optional properties that UITableViewCell already has,
// hence textLabel?.text, and must be neither declared nor added as subviews. The label "x" cannot
// keep the outlet's name and is declared as customLabel.
TEST_F(UKTableViewTest, BuiltInLabelsAreTheCellsOwnAndACollidingLabelIsRenamed)
{
    const auto cell = test::generatedObject("iOS.CocoaTouch", builtInCell);
    EXPECT_TRUE(containsLine(cell.setup, R"(textLabel?.text = "Title")")) << cell.text;
    EXPECT_TRUE(containsLine(cell.setup, R"(detailTextLabel?.text = "Detail")")) << cell.text;
    EXPECT_TRUE(containsLine(cell.setup, R"(customLabel.text = "Other")")) << cell.text;
    EXPECT_TRUE(containsLine(cell.setup, "contentView.addSubview(customLabel)")) << cell.text;
    EXPECT_TRUE(containsLine(cell.setup, "contentView.backgroundColor = UIColor(white: 0, alpha: 1)")) << cell.text;
    EXPECT_TRUE(containsLine(cell.lines, "   private lazy var customLabel = UILabel()")) << cell.text;
    // Fragments are used so that other spellings are caught too. "var textLabel" does not match
    // the legitimate "var customLabel", and "contentView.frame" checks that the content view's
    // rect is dropped while its colour is kept.
    for (const char* absent : {"var textLabel", "var detailTextLabel", "var contentView", "addSubview(textLabel",
                               "addSubview(detailTextLabel", "addSubview(contentView", "contentView.frame"})
        EXPECT_FALSE(anyLineContains(cell.lines, absent)) << absent << "\n" << cell.text;
    EXPECT_TRUE(cell.errors.empty()) << testing::PrintToString(cell.errors);

    // The renaming has to be repeatable: a second run over the same document must again arrive at
    // customLabel. The last check ties this route to the text that generatedObject returned above.
    const auto source = test::sourceFromText(test::documentXML("iOS.CocoaTouch", std::string("<objects>") + builtInCell + "</objects>"));
    const auto first = generateFiles(source, test::pinnedSettings());
    const auto second = generateFiles(source, test::pinnedSettings());
    ASSERT_EQ(first.files.size(), 1u);
    EXPECT_EQ(second.files.at(0).text(), first.files[0].text());
    EXPECT_EQ(first.files[0].text(), cell.text);
}

// The image view "i" is bound and written through imageView?, and "j", whose outlet claims the
// same name, becomes customImageView. textLabel="nowhere" refers to no element and is passed over
// without an error.
TEST_F(UKTableViewTest, BuiltInImageViewAndIdentifiersThatBindNothing)
{
    const auto cell = test::generatedObject(
        "iOS.CocoaTouch",
        R"(<tableViewCell id="c" imageView="i" textLabel="nowhere">)"
        R"(<tableViewCellContentView key="contentView" id="cv"><subviews>)"
        R"(<imageView id="i" image="star" catalog="system"/>)"
        R"(<imageView id="j"/>)"
        R"(</subviews></tableViewCellContentView>)"
        R"(<connections><outlet property="imageView" destination="j" id="o"/></connections>)"
        R"(</tableViewCell>)");
    EXPECT_TRUE(containsLine(cell.setup, R"(imageView?.image = UIImage(systemName: "star"))")) << cell.text;
    EXPECT_TRUE(containsLine(cell.setup, "contentView.addSubview(customImageView)")) << cell.text;
    EXPECT_FALSE(anyLineContains(cell.lines, "var imageView")) << cell.text;
    EXPECT_TRUE(cell.errors.empty()) << testing::PrintToString(cell.errors);
}

// Used by the two tests below. The connections mix targets: three outlets lead to the controller
// itself and one delegate outlet to "other", an identifier that does not occur in the document.
// The layout guides are children of the controller, not of its table view.
constexpr const char* tableController =
    R"(<tableViewController id="tvc" clearsSelectionOnViewWillAppear="NO">)"
    R"(<tableView key="view" id="tv" style="grouped" separatorStyle="none">)"
    R"(<rect key="frame" x="0" y="0" width="320" height="480"/>)"
    R"(<connections>)"
    R"(<outlet property="dataSource" destination="tvc" id="o1"/>)"
    R"(<outlet property="delegate" destination="tvc" id="o2"/>)"
    R"(<outlet property="delegate" destination="other" id="o3"/>)"
    R"(<outlet property="prefetchDataSource" destination="tvc" id="o4"/>)"
    R"(</connections>)"
    R"(</tableView>)"
    R"(<layoutGuides><viewControllerLayoutGuide type="top" id="g1"/><viewControllerLayoutGuide type="bottom" id="g2"/></layoutGuides>)"
    R"(</tableViewController>)";

// UITableViewController creates its own table view, so the document's one supplies the style for
// super.init(style:) and settings written on the inherited tableView property.
TEST_F(UKTableViewTest, TheControllersTableViewIsItsOwn)
{
    const auto controller = test::generatedObject("iOS.CocoaTouch", tableController);
    EXPECT_EQ(initializerLines(controller.lines, "   init() {"),
              (Lines{"   init() {", "      super.init(style: .grouped)", "      setupUI()", "   }"}))
        << controller.text;
    EXPECT_TRUE(containsLine(controller.lines, "class TableViewController: UITableViewController {")) << controller.text;
    // The controller's own group is added last and so written first.
    EXPECT_EQ(controller.setup, (Lines{"tableView.dataSource = self", "tableView.delegate = self",
                                       "clearsSelectionOnViewWillAppear = false", "tableView.separatorStyle = .none"}))
        << controller.text;
    // With an inherited table view there is nothing to declare, to add, to size or to load, so a
    // trace of one of these steps would mean it was treated as an ordinary view.
    for (const char* absent : {"var tableView", "addSubview(tableView)", "tableView.frame", "loadView"})
        EXPECT_FALSE(anyLineContains(controller.lines, absent)) << absent << "\n" << controller.text;
    EXPECT_TRUE(controller.errors.empty()) << testing::PrintToString(controller.errors);
}

// Generation changes the parsed document: the guides declared under the controller are afterwards
// found among the table view's properties. A second run must not add them again.
TEST_F(UKTableViewTest, GeneratingAControllerAgainMovesTheLayoutGuidesOnce)
{
    const auto source =
        test::sourceFromText(test::documentXML("iOS.CocoaTouch", std::string("<objects>") + tableController + "</objects>"));
    const auto first = generateFiles(source, test::pinnedSettings());
    const auto second = generateFiles(source, test::pinnedSettings());
    ASSERT_EQ(second.files.size(), 1u);
    EXPECT_EQ(second.files[0].text(), first.files[0].text());
    // Read from the shared document after both runs. Two guides are declared, so a count of four
    // would mean that they had been moved twice.
    const auto table = source.document->context()->elementsOf<TableViewControllerElement>().at(0)->tableView();
    EXPECT_EQ(table->propertiesFor<ViewControllerLayoutGuideProperty>().size(), 2u);
}

// An absent table view, an absent style and a refused style all lead to .plain, the same as an
// explicit one, so the super call is complete in every row.
TEST_F(UKTableViewTest, TheControllerPassesAUsableStyleOnly)
{
    const struct {
        std::string children;
        std::string superCall;
    } cases[] = {
        {R"(<tableView key="view" id="tv" style="plain"/>)", "      super.init(style: .plain)"},
        {"", "      super.init(style: .plain)"},
        {R"(<tableView key="view" id="tv"/>)", "      super.init(style: .plain)"},
        {R"(<tableView key="view" id="tv" style="fancy"/>)", "      super.init(style: .plain)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.children);
        const auto controller = test::generatedObject(
            "iOS.CocoaTouch", R"(<tableViewController id="tvc">)" + c.children + "</tableViewController>");
        EXPECT_TRUE(containsLine(controller.lines, c.superCall)) << controller.text;
        // The refused style is the one case with an error. A nested table view without a style
        // reports a missed attribute, but under a table view controller the list stays empty.
        const auto expected = c.children.find("fancy") == std::string::npos
                                  ? Lines{}
                                  : Lines{"Unable to encode \"EnumerationProperty\" from value: \"fancy\"."};
        EXPECT_EQ(controller.errors, expected) << "no missed style: the table view is the controller's own";
    }
}

// An ordinary view controller has no table view of its own, so here it is declared as a variable
// with its style and assigned in loadView(). The body consists of that one line, and the single
// file shows that the root view gets no class of its own.
TEST_F(UKTableViewTest, ATableViewRootOfAViewControllerIsItsView)
{
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch", R"(<viewController id="vc"><tableView key="view" id="tv" style="plain">)"
                          R"(<rect key="frame" x="0" y="0" width="320" height="480"/></tableView></viewController>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    EXPECT_EQ(test::methodBody(file, "func loadView()"), Lines{"view = tableView"}) << file.text();
    EXPECT_TRUE(containsLine(test::linesOf(file), "   private lazy var tableView = UITableView(frame: CGRect(), style: .plain)"))
        << file.text();
}

}  // namespace
}  // namespace ondrix
