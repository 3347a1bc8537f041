/*
 * Checks how Cocoa text fields and their cells are parsed and turned into Swift statements,
 * including the search, secure, token and combo box variants. Most tests wrap a field and its cell
 * in a document, generate code and compare the lines for that field; others stay with the parsed
 * elements and look at their properties, traits and errors. The recurring question is where a
 * cell's setting ends up: on the field itself, or behind a cast of the field's cell. Since a cell
 * that omits its label flags still produces lines for them, many tests filter those lines out
 * before comparing.
 */
#include "Support/AKControlTestSupport.h"
#include "Support/ContextTestSupport.h"
#include "Support/DocumentFixtures.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/ATS/Properties/TextContentTypeProperty.h"
#include "OndrixKit/Parsing/Elements/Controls/AKTextFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/TextFieldCellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/ComboBoxElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Properties/AllowedInputSourceLocalesProperty.h"
#include "OndrixKit/Parsing/Elements/Controls/SearchFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/SecureTextFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/TokenFieldElement.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view macOS = "MacOSX.Cocoa";

// Fixes the tag and the receiver prefix, so that a test gives just the attributes of the field and
// the markup inside it.
Lines fieldLines(std::string_view field, std::string_view inside)
{
    return test::controlLines("textField", field, inside, "textField.");
}

// The lines without the flags the archived label cell stands in with where the cell leaves them out.
Lines withoutLabelFlags(Lines lines)
{
    // Matches the end of the line, so it works for any receiver, such as "searchField.isEditable =
    // false". Only lines ending in false go: "secureTextField.isEditable = true" stays. A flag
    // that the cell sets to NO itself is dropped as well, so tests about the flags compare the
    // unfiltered lines.
    std::erase_if(lines, [](const std::string& line) {
        for (const char* flag : {".drawsBackground = false", ".isBezeled = false", ".isBordered = false",
                                 ".isEditable = false", ".isSelectable = false"}) {
            if (line.ends_with(flag))
                return true;
        }
        return false;
    });
    return lines;
}

// The parsed document, kept alive with the field it holds.
struct ParsedField {
    std::shared_ptr<DocumentElement> document;
    std::shared_ptr<AK::TextFieldElement> field;
    // Hands out the pointer unchecked; a test that wants to rule out a missing field must look at
    // the field member first.
    AK::TextFieldElement* operator->() const { return field.get(); }
};

ParsedField parsedField(std::string_view field, std::string_view inside)
{
    auto document = test::parseObjects(macOS, test::controlDocument("textField", field, inside));
    // The field is looked up before the document is moved into the result, since the moved-from
    // pointer could no longer be searched.
    auto found = test::firstElement<AK::TextFieldElement>(document);
    return {std::move(document), std::move(found)};
}

TEST(TextField, ALabelSetsItsFlagsOnTheFieldAndNothingBehindTheCast)
{
    // The cell gives no borderStyle, yet both isBezeled and isBordered are written as false. No
    // line goes through the cell, and the lines come in alphabetical order, not in that of the
    // attributes.
    EXPECT_EQ(fieldLines("", R"(<textFieldCell key="cell" editable="NO" selectable="NO" drawsBackground="NO")"
                             R"( title="Name" placeholderString="Your name"/>)"),
              (Lines{
                  "textField.drawsBackground = false",
                  "textField.isBezeled = false",
                  "textField.isBordered = false",
                  "textField.isEditable = false",
                  "textField.isSelectable = false",
                  "textField.placeholderString = \"Your name\"",
                  "textField.stringValue = \"Name\"",
              }));
}

// A document leaves out the flags of a label, whose cell is archived without them; NSTextField() starts
// editable, selectable, bezeled and drawing its background, so each flag left out is written.
TEST(TextField, FlagsTheCellLeavesOutAreThoseOfALabel)
{
    // borderStyle decides which of two flags is written: "bezel" gives isBezeled = true and no
    // isBordered line, "border" gives isBordered = true and no isBezeled line, and without the
    // attribute both are false. In the third case drawsBackground and editable are missing and so
    // become false, while selectable keeps its YES.
    const struct {
        const char* cell;
        Lines expected;
    } cases[] = {
        {R"(<textFieldCell key="cell" title="Name"/>)",
         {"textField.drawsBackground = false", "textField.isBezeled = false", "textField.isBordered = false",
          "textField.isEditable = false", "textField.isSelectable = false", "textField.stringValue = \"Name\""}},
        {R"(<textFieldCell key="cell" selectable="YES" editable="YES" borderStyle="bezel" drawsBackground="YES"/>)",
         {"textField.drawsBackground = true", "textField.isBezeled = true", "textField.isEditable = true",
          "textField.isSelectable = true"}},
        {R"(<textFieldCell key="cell" selectable="YES" borderStyle="border"/>)",
         {"textField.drawsBackground = false", "textField.isBordered = true", "textField.isEditable = false",
          "textField.isSelectable = true"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        // The label flags are the subject here, so the lines are compared without the filter.
        EXPECT_EQ(fieldLines("", c.cell), c.expected);
    }
}

TEST(TextField, SettingsLandOnTheFieldOrBehindTheCast)
{
    // The attributes of the field, the markup inside it, and the lines left once the label flags
    // are filtered out.
    struct Case {
        std::string field;
        std::string inside;
        Lines expected;
    };
    // Receiver for settings that are written on the cell. The field's cell is optional and so is
    // the result of the cast, so map returns a doubly wrapped optional, and the two question marks
    // unwrap both layers.
    const std::string cast = "textField.cell.map { $0 as? NSTextFieldCell }??.";
    // The title attribute becomes the field's stringValue, while a string child with the key
    // "title" becomes the title of the cell. In the locale list the empty string is skipped, so
    // three entries give two, and an empty list is still written as []. The nested formatter adds
    // no line for the field, and neither do setsMaxLayoutWidthAtFirstLayout and identifier.
    const std::vector<Case> cases = {
        {"", R"(<textFieldCell key="cell" title="A"><string key="title">B</string></textFieldCell>)",
         {"textField.stringValue = \"A\"", cast + "title = \"B\""}},
        {"", R"(<textFieldCell key="cell" bezelStyle="round" borderStyle="border"/>)",
         {"textField.bezelStyle = .roundedBezel", "textField.isBordered = true"}},
        {"", R"(<textFieldCell key="cell" borderStyle="bezel" sendsActionOnEndEditing="YES" lineBreakMode="clipping"/>)",
         {"textField.isBezeled = true", "textField.lineBreakMode = .byClipping", cast + "sendsActionOnEndEditing = true"}},
        {"", R"(<textFieldCell key="cell"><allowedInputSourceLocales/></textFieldCell>)",
         {cast + "allowedInputSourceLocales = []"}},
        {"", R"(<textFieldCell key="cell"><allowedInputSourceLocales><string>NSAllRomanInputSourcesLocaleIdentifier</string>)"
             R"(<string/><string>ja</string></allowedInputSourceLocales></textFieldCell>)",
         {cast + "allowedInputSourceLocales = [NSAllRomanInputSourcesLocaleIdentifier, ja]"}},
        {"", R"(<textFieldCell key="cell"><numberFormatter key="formatter" id="f" numberStyle="decimal"/></textFieldCell>)",
         {}},
        {R"(preferredMaxLayoutWidth="200" textCompletion="NO" allowsCharacterPickerTouchBarItem="YES")", "",
         {"textField.allowsCharacterPickerTouchBarItem = true", "textField.isAutomaticTextCompletionEnabled = false",
          "textField.preferredMaxLayoutWidth = 200"}},
        {R"(setsMaxLayoutWidthAtFirstLayout="YES" identifier="name")", "", {}},
    };
    for (const Case& c : cases) {
        // Names the failing row by its input, since all rows share one assertion.
        SCOPED_TRACE(c.field + c.inside);
        EXPECT_EQ(withoutLabelFlags(fieldLines(c.field, c.inside)), c.expected);
    }
}

TEST(TextField, ColoursOfTheTextAndTheBackgroundAreWrittenOnTheField)
{
    // The text colour comes first in the markup, but the background is expected first because the
    // lines are sorted.
    const auto lines = withoutLabelFlags(fieldLines("", R"(<textFieldCell key="cell">)"
                                      R"(<color key="textColor" name="labelColor" catalog="System" colorSpace="catalog"/>)"
                                      R"(<color key="backgroundColor" name="textBackgroundColor" catalog="System" colorSpace="catalog"/>)"
                                      R"(</textFieldCell>)"));
    // Both lines are read by index below, so the count is checked with a stopping assertion.
    ASSERT_EQ(lines.size(), 2u);
    // A search from the end limited to position 0 can only match at the start, so this is a prefix
    // test that leaves the colour expression open.
    EXPECT_EQ(lines[0].rfind("textField.backgroundColor = ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("textField.textColor = ", 0), 0u) << lines[1];
}

TEST(TextField, ContentTypeIsWrittenInsideTheAvailabilityCheck)
{
    // The assignment is indented inside an availability check and does not start with the
    // receiver, so the test takes all set-up lines and cuts out the macOS 11 block.
    const auto lines = test::setupLines(test::generatedObjects(
        macOS, test::controlDocument("textField", R"(contentType="oneTimeCode")", R"(<textFieldCell key="cell"/>)")));
    EXPECT_EQ(test::macOS11Block(lines), (Lines{"   textField.contentType = .oneTimeCode"}));
}

TEST(TextField, ContentTypeKnowsThreeWordsAndAlwaysNeedsMacOS11)
{
    // An empty case name marks the word that must be refused; "email" is the only such row.
    for (const auto& [word, caseName] : {std::pair{"username", "username"}, std::pair{"password", "password"},
                                         std::pair{"oneTimeCode", "oneTimeCode"}, std::pair{"email", ""}}) {
        SCOPED_TRACE(word);
        const auto field = parsedField("contentType=\"" + std::string(word) + "\"", "");
        const auto property = field->propertyFor<TextContentTypeProperty>();
        ASSERT_TRUE(property);
        // For "email" this expects an empty value, so a refused word leaves no case name behind.
        EXPECT_EQ(property->enumerationValue(), caseName);
        // The availability is required for the refused word too: it belongs to the property and
        // does not depend on the value.
        ASSERT_TRUE(property->availability());
        // Tests the first character of the C string, so the three known words stop here and only
        // "email" goes on to the error checks.
        if (*caseName) {
            EXPECT_TRUE(property->processingErrors().empty());
            continue;
        }
        ASSERT_EQ(property->processingErrors().size(), 1u);
        const auto& error = property->processingErrors()[0];
        // This property reports the general encoding kind, with its type name and the refused
        // word, and not the enumeration kind that the token style uses further down.
        const auto* kind = error.kind().as<OndrixError::Kind::UnableToEncode>();
        ASSERT_TRUE(kind);
        EXPECT_EQ(kind->type, "TextContentTypeProperty");
        EXPECT_EQ(kind->value, "email");
        EXPECT_EQ(error.file(), "OndrixKit/Parsing/Elements/ATS/Properties/TextContentTypeProperty");
    }
}

TEST(TextField, TheCellReportsWhatItCannotUse)
{
    // Each of three mistakes has to be recorded by a different object: the bezel word by its
    // property, the shadow colour by the cell, and the mode attribute by the locale list. A fourth
    // one, the locale with a quote in it, shows up only when the list is encoded.
    const auto field = parsedField("", R"(<textFieldCell key="cell" bezelStyle="square">)"
                                       R"(<color key="shadowColor" white="0" alpha="1" colorSpace="calibratedWhite"/>)"
                                       R"(<allowedInputSourceLocales mode="all"><string>a"b</string></allowedInputSourceLocales>)"
                                       R"(</textFieldCell>)");
    // The cast gives null if the field holds another class of cell, which the next assertion
    // catches.
    const auto cell = std::dynamic_pointer_cast<TextFieldCellElement>(field->cell());
    ASSERT_TRUE(cell);

    const auto bezel = cell->propertyFor<TextFieldCellElement::BezelStyleProperty>();
    ASSERT_TRUE(bezel);
    // The count of one shows that the errors of the other two mistakes are not mixed into this
    // property.
    ASSERT_EQ(bezel->processingErrors().size(), 1u);
    EXPECT_TRUE(bezel->processingErrors()[0].kind().as<OndrixError::Kind::UnableToInitialize>());
    EXPECT_EQ(bezel->processingErrors()[0].file(), "OndrixKit/Parsing/Elements/Controls/Cells/TextFieldCellElement");

    // processingErrors() holds the cell's own errors: one entry for the colour with an unknown
    // key, and none from its properties.
    ASSERT_EQ(cell->processingErrors().size(), 1u);
    EXPECT_TRUE(cell->processingErrors()[0].kind().as<OndrixError::Kind::UnknownElements>());

    const auto locales = cell->propertyFor<AllowedInputSourceLocalesProperty>();
    ASSERT_TRUE(locales);
    ASSERT_EQ(locales->processingErrors().size(), 1u);
    EXPECT_TRUE(locales->processingErrors()[0].kind().as<OndrixError::Kind::UnknownAttributes>());

    // A locale that is no identifier is left out of the code, not written as code.
    const test::TestEncodingContext context;
    // The only locale is a"b, which is no identifier, so the list comes out empty. The encoding
    // error is read after the value has been made.
    EXPECT_EQ(locales->value(context).string(), "[]");
    ASSERT_EQ(locales->encodingErrors().size(), 1u);
    EXPECT_TRUE(locales->encodingErrors()[0].kind().as<OndrixError::Kind::UnableToEncode>());
}

TEST(TextField, TheFieldAdoptsItsCellWithTheTextFieldClassNames)
{
    const auto field = parsedField("", R"(<textFieldCell key="cell" title="A"/>)");
    // Looks at the pointer itself before the arrow operator is used on it.
    ASSERT_TRUE(field.field);
    EXPECT_EQ(field->superClass(), "NSTextField");
    EXPECT_EQ(field->typeID(), "TextField");
    const auto cell = field->cell();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->superClass(), "NSTextFieldCell");
    EXPECT_EQ(cell->typeID(), "TextFieldCell");
    // The cell is parsed and reachable from the field, but it is marked transient and not
    // encodable, in line with its settings being written through the field.
    EXPECT_TRUE(cell->traits().contains(ElementTraits::isTransient));
    EXPECT_FALSE(cell->traits().contains(ElementTraits::isEncodableElement));
}

// Runs the four special fields through the same check as the plain one, with the tag also serving
// as the name of the generated variable.
TEST(TextField, TheSpecialFieldsWriteTheirCellSettingsOnTheFieldOrBehindTheirCellCast)
{
    struct Case {
        std::string tag;
        std::string inside;
        Lines expected;
    };
    // Most settings land on the field, and a few such as echosBullets stay behind the cell cast.
    // That cast follows the cell in the markup: a search field holding a plain textFieldCell is
    // cast to NSTextFieldCell. tokenStyle "plain" becomes .plainSquared. The combo box's three
    // object values give two items, since the empty one is skipped and the quotes in the other are
    // escaped. The addItems call comes after the sorted assignments, and an empty list still
    // produces it.
    const std::vector<Case> cases = {
        {"searchField",
         R"(<searchFieldCell key="cell" maximumRecents="10" recentsAutosaveName="recent" sendsWholeSearchString="YES")"
         R"( sendsSearchStringImmediately="YES" placeholderString="Search" bezelStyle="round"/>)",
         {"searchField.bezelStyle = .roundedBezel", "searchField.maximumRecents = 10",
          "searchField.placeholderString = \"Search\"", "searchField.recentsAutosaveName = \"recent\"",
          "searchField.sendsSearchStringImmediately = true", "searchField.sendsWholeSearchString = true"}},
        {"secureTextField", R"(<secureTextFieldCell key="cell" echosBullets="NO" editable="YES"/>)",
         {"secureTextField.isEditable = true",
          "secureTextField.cell.map { $0 as? NSSecureTextFieldCell }??.echosBullets = false"}},
        {"tokenField", R"(<tokenFieldCell key="cell" tokenStyle="plain" completionDelay="0.5"/>)",
         {"tokenField.completionDelay = 0.5", "tokenField.tokenStyle = .plainSquared"}},
        {"tokenField", R"(<tokenFieldCell key="cell" tokenStyle="rounded"/>)", {"tokenField.tokenStyle = .rounded"}},
        {"searchField", R"(<textFieldCell key="cell" allowsUndo="NO"/>)",
         {"searchField.cell.map { $0 as? NSTextFieldCell }??.allowsUndo = false"}},
        {"comboBox",
         R"(<comboBoxCell key="cell" completes="NO" usesDataSource="YES" buttonBordered="NO" numberOfVisibleItems="5")"
         R"( title="Red"><objectValues><string>Red</string><string/><string>Say "hi"</string></objectValues>)"
         R"(<numberFormatter key="formatter" id="nf"/></comboBoxCell>)",
         {"comboBox.completes = false", "comboBox.isButtonBordered = false", "comboBox.numberOfVisibleItems = 5",
          "comboBox.stringValue = \"Red\"", "comboBox.usesDataSource = true",
          "comboBox.addItems(withObjectValues: [\"Red\", \"Say \\\"hi\\\"\"])"}},
        {"comboBox", R"(<comboBoxCell key="cell"><objectValues/></comboBoxCell>)",
         {"comboBox.addItems(withObjectValues: [])"}},
        {"comboBox", R"(<comboBoxCell key="cell" completes="YES"/>)", {"comboBox.completes = true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + c.inside);
        // The prefix is built from the tag, for example "comboBox.", so one loop serves each of
        // the fields.
        EXPECT_EQ(withoutLabelFlags(test::controlLines(c.tag, "", c.inside, c.tag + ".")), c.expected);
    }
}

TEST(TextField, TheSpecialFieldsAndTheirCellsNameTheirOwnClasses)
{
    struct Case {
        std::string tag;
        std::string cellTag;
        std::string fieldClass;
        std::string cellClass;
        std::string cellType;
    };
    // The last row pairs a search field with a plain text field cell and shows that the cell's
    // class and type come from the cell tag, not from the field around it.
    const std::vector<Case> cases = {
        {"searchField", "searchFieldCell", "NSSearchField", "NSSearchFieldCell", "SearchFieldCell"},
        {"secureTextField", "secureTextFieldCell", "NSSecureTextField", "NSSecureTextFieldCell", "SecureTextFieldCell"},
        {"tokenField", "tokenFieldCell", "NSTokenField", "NSTokenFieldCell", "TokenFieldCell"},
        {"comboBox", "comboBoxCell", "NSComboBox", "NSComboBoxCell", "ComboBoxCell"},
        {"searchField", "textFieldCell", "NSSearchField", "NSTextFieldCell", "TextFieldCell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + " " + c.cellTag);
        const auto document =
            test::parseObjects(macOS, test::controlDocument(c.tag, "", "<" + c.cellTag + " key=\"cell\"/>"));
        // Looks for the common base type, so the same lookup has to find each special field.
        const auto field = test::firstElement<AK::TextFieldElement>(document);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->superClass(), c.fieldClass);
        ASSERT_TRUE(field->cell());
        EXPECT_EQ(field->cell()->superClass(), c.cellClass);
        EXPECT_EQ(field->cell()->typeID(), c.cellType);
        // Each special cell must also be a TextFieldCellElement, the type through which the shared
        // cell settings are reached.
        EXPECT_TRUE(std::dynamic_pointer_cast<TextFieldCellElement>(field->cell()));
    }
}

TEST(TextField, AnUnknownTokenStyleIsReportedAndStillWrittenOnTheField)
{
    const auto document = test::parseObjects(
        macOS, test::controlDocument("tokenField", "", R"(<tokenFieldCell key="cell" tokenStyle="square"/>)"));
    const auto field = test::firstElement<TokenFieldElement>(document);
    // Guards both the field and its cell, because the next line reaches through the two of them.
    ASSERT_TRUE(field && field->cell());
    // Fetches the token style by its general enumeration type; it is the only setting this cell
    // has.
    const auto style = field->cell()->propertyFor<EnumerationProperty>();
    ASSERT_TRUE(style);
    EXPECT_EQ(style->enumerationValue(), "");
    // An unknown word leaves the value empty but does not take away the trait that marks the
    // property as one of the control.
    EXPECT_TRUE(style->traits().contains(PropertyTraits::isControlProperty));
    ASSERT_EQ(style->processingErrors().size(), 1u);
    const auto* kind = style->processingErrors()[0].kind().as<OndrixError::Kind::UnableToEncodeEnumeration>();
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->value, "square");
    // The error carries the path of the token field cell, not that of the field.
    EXPECT_EQ(style->processingErrors()[0].file(), "OndrixKit/Parsing/Elements/Controls/TokenFieldCellElement");
}

TEST(TextField, ObjectValuesOtherThanStringsAreReported)
{
    const auto document = test::parseObjects(
        macOS, test::controlDocument("comboBox", "",
                                     R"(<comboBoxCell key="cell"><objectValues><string>A</string><real value="1"/>)"
                                     R"(</objectValues></comboBoxCell>)"));
    // Searches for the value list directly, so its own values and errors can be read without going
    // through the cell.
    const auto list = test::firstElement<ComboBoxCellElement::ObjectValuesElement>(document);
    ASSERT_TRUE(list);
    // The string before the unsupported number is kept: one value and one error from two children.
    EXPECT_EQ(list->values().size(), 1u);
    ASSERT_EQ(list->processingErrors().size(), 1u);
    EXPECT_TRUE(list->processingErrors()[0].kind().as<OndrixError::Kind::UnknownElements>());
}

}  // namespace
}  // namespace ondrix
