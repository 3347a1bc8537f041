/*
 * Checks how an AppKit button and the cell nested in it are merged into statements on one button
 * variable. Settings that the control offers are written on the button directly, and others go
 * through its cell with a cast. Many tests call buttonLines, which builds a document, generates
 * the class and keeps the lines that start with the button; the remaining ones read the whole
 * setup method, for code inside availability checks, or the parsed elements, for errors and
 * traits.
 */
#include "Support/AppKitTestSupport.h"
#include "Support/ContextTestSupport.h"
#include "Support/DocumentFixtures.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Controls/Button/AKButtonElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Button/ButtonCellElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Primitive/KeyEquivalentProperty.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view macOS = "MacOSX.Cocoa";

// A view holding one button with the attributes and children given.
std::string buttonDocument(std::string_view button, std::string_view inside)
{
    // Both parts are pasted in unescaped: the first must be a list of attributes, the second
    // complete child elements. Either may be empty.
    return "<view id=\"root\"><subviews><button id=\"b\" " + std::string(button) + ">" + std::string(inside) +
           "</button></subviews></view>";
}

Lines buttonLines(std::string_view button, std::string_view inside)
{
    // The match is made at the start of the line, so indented statements inside an availability
    // check are left out, as is the call that adds the button to its parent. Tests that need those
    // lines must use setupLines.
    return test::linesStartingWith(test::setupLines(test::generatedObjects(macOS, buttonDocument(button, inside))),
                                   "button.");
}

std::shared_ptr<AK::ButtonElement> parsedButton(const std::shared_ptr<DocumentElement>& document)
{
    // The cast fails for elements of other types, so the walk goes on until the first button.
    // Without one the result is null, which callers have to check before they use it.
    for (const auto& element : document->recursiveElements()) {
        if (auto button = std::dynamic_pointer_cast<AK::ButtonElement>(element))
            return button;
    }
    return nullptr;
}

TEST(Button, CheckBoxWritesTypeAndTitleOnTheButtonThenTheBorderThroughTheCellThenItsAction)
{
    // The cell is optional and the cast inside map gives an optional again, so two question marks
    // are needed before isBordered can be reached. The action comes last, after the settings of
    // the cell.
    EXPECT_EQ(buttonLines("", R"(<buttonCell key="cell" type="check" title="Remember" borderStyle="border"/>)"
                              R"(<connections><action selector="toggle:" target="-2" id="a"/></connections>)"),
              (Lines{
                  "button.setButtonType(.switch)",
                  "button.title = \"Remember\"",
                  "button.cell.map { $0 as? NSButtonCell }??.isBordered = true",
                  "button.target = nil",
                  "button.action = Selector(\"toggle:\")",
              }));
}

TEST(Button, ActionsFollowInDocumentOrderAndOutletsAddNone)
{
    // The outlet stands between the two actions and leaves no trace, while the actions keep their
    // order. The targets "t" and "-1" both come out as nil, and each action writes a target line
    // and an action line.
    EXPECT_EQ(buttonLines("", R"(<buttonCell key="cell"/><connections><action selector="a:" target="t" id="a1"/>)"
                              R"(<outlet property="delegate" destination="-2" id="o"/>)"
                              R"(<action selector="b:" target="-1" id="a2"/></connections>)"),
              (Lines{"button.target = nil", "button.action = Selector(\"a:\")", "button.target = nil",
                     "button.action = Selector(\"b:\")"}));
}

TEST(Button, AnImageWithACatalogOrFromAnImageReferenceNeedsMacOS11)
{
    // A plain image gives exactly one line at the start of the column, which shows that it is
    // written outside any check.
    const auto plain = buttonLines("", R"(<buttonCell key="cell" image="star"/>)");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].rfind("button.image = ", 0), 0u);

    for (const std::string inside : {R"(<buttonCell key="cell" image="star" catalog="system"/>)",
                                      R"(<buttonCell key="cell"><imageReference key="image" image="star"/></buttonCell>)"}) {
        SCOPED_TRACE(inside);
        const auto lines =
            test::setupLines(test::generatedObjects(macOS, buttonDocument("", inside)));
        // The check is looked up in the full setup method because the assignment inside it is
        // indented. Its distance to the end is asserted before the next line is read, as the
        // iterator could otherwise point past the last element.
        const auto check = std::find(lines.begin(), lines.end(), "if #available(macOS 11.0, *) {");
        ASSERT_NE(check, lines.end());
        ASSERT_GE(std::distance(check, lines.end()), 2);
        EXPECT_EQ((check + 1)->rfind("   button.image = ", 0), 0u) << *(check + 1);
    }
}

TEST(Button, CellSettingsLandOnTheControlOrBehindTheCast)
{
    struct Case {
        std::string button;
        std::string inside;
        Lines expected;
    };
    // Rows show three outcomes for a cell attribute. Alignment, bezel style or image position end
    // up on the button; enabled, state and the bezel flag go through the cast to the cell;
    // toolTip, inset and catalog write nothing from the cell here. Note that enabled on the button
    // itself becomes button.isEnabled, without the cast. The base64 key equivalents have no
    // padding, and one is surrounded by line breaks and spaces, so decoding has to accept both.
    const std::vector<Case> cases = {
        {"", R"(<buttonCell key="cell" alignment="center" enabled="NO"/>)",
         {"button.alignment = .center", "button.cell.map { $0 as? NSButtonCell }??.isEnabled = false"}},
        {"", R"(<buttonCell key="cell" type="push" bezelStyle="roundedRect" borderStyle="bezel"/>)",
         {"button.bezelStyle = .roundRect", "button.cell.map { $0 as? NSButtonCell }??.isBezeled = true"}},
        {"", R"(<buttonCell key="cell" toolTip="t" inset="2" catalog="system" state="on"/>)",
         {"button.cell.map { $0 as? NSButtonCell }??.state = .on"}},
        {"", R"(<buttonCell key="cell" imageScaling="proportionallyDown" imagePosition="left"/>)",
         {"button.imagePosition = .imageLeft", "button.imageScaling = .scaleProportionallyDown"}},
        {"", R"(<buttonCell key="cell"><font key="font" metaFont="system"/></buttonCell>)",
         {"button.font = NSFont.systemFont(ofSize: 13)"}},
        {"", R"(<buttonCell key="cell"><string key="keyEquivalent">a</string></buttonCell>)",
         {"button.keyEquivalent = \"a\""}},
        {"", R"(<buttonCell key="cell"><string key="keyEquivalent" base64-UTF8="YES">DQ</string></buttonCell>)",
         {"button.keyEquivalent = \"\\r\""}},
        {"", "<buttonCell key=\"cell\"><string key=\"keyEquivalent\" base64-UTF8=\"YES\">\n                Gw\n</string></buttonCell>",
         {"button.keyEquivalent = \"\\u{1B}\""}},
        {"", R"(<buttonCell key="cell"><modifierMask key="keyEquivalentModifierMask" command="YES"/></buttonCell>)",
         {"button.keyEquivalentModifierMask = [.command]"}},
        {R"(enabled="NO" allowsExpansionToolTips="YES" springLoaded="YES")", "",
         {"button.allowsExpansionToolTips = true", "button.isEnabled = false", "button.isSpringLoaded = true"}},
        {R"(wantsLayer="YES" toolTip="Tip" focusRingType="none" appearanceType="darkAqua")", "",
         {"button.appearance = NSAppearance(named: .darkAqua)", "button.focusRingType = .none",
          "button.toolTip = \"Tip\"", "button.wantsLayer = true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + c.inside);
        EXPECT_EQ(buttonLines(c.button, c.inside), c.expected);
    }
}

// The button type lives in the cell's behaviour; NSButton() starts as a momentary push-in button.
TEST(Button, TheBehaviourGivesTheButtonType)
{
    // The first two rows differ just in pushIn: with it the button already has its initial type
    // and no call is written, without it the type is momentaryLight. The last two rows share one
    // behaviour, so there the type attribute has to tell a switch from a radio button.
    const struct {
        const char* type;
        const char* behavior;
        std::optional<std::string> expected;
    } cases[] = {
        {"push", R"(pushIn="YES" lightByBackground="YES" lightByGray="YES")", std::nullopt},
        {"push", R"(lightByBackground="YES" lightByGray="YES")", "button.setButtonType(.momentaryLight)"},
        {"bevel", R"(lightByContents="YES")", "button.setButtonType(.momentaryChange)"},
        {"push", R"(pushIn="YES" changeContents="YES" lightByContents="YES")", "button.setButtonType(.toggle)"},
        {"push", R"(pushIn="YES" changeBackground="YES" changeGray="YES" lightByBackground="YES" lightByGray="YES")",
         "button.setButtonType(.pushOnPushOff)"},
        {"square", R"(changeBackground="YES" changeGray="YES" lightByBackground="YES" lightByGray="YES")",
         "button.setButtonType(.onOff)"},
        {"check", R"(changeContents="YES" doesNotDimImage="YES" lightByContents="YES")", "button.setButtonType(.switch)"},
        {"radio", R"(changeContents="YES" doesNotDimImage="YES" lightByContents="YES")", "button.setButtonType(.radio)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.behavior);
        const auto lines = buttonLines("", std::string(R"(<buttonCell key="cell" type=")") + c.type +
                                               R"("><behavior key="behavior" )" + c.behavior + "/></buttonCell>");
        std::vector<std::string> types;
        // Collecting the matching lines, rather than stopping at the first, makes the test fail as
        // well if the type were set twice.
        for (const auto& line : lines) {
            if (line.find("setButtonType") != std::string::npos)
                types.push_back(line);
        }
        EXPECT_EQ(types, c.expected ? std::vector<std::string>{*c.expected} : std::vector<std::string>{});
    }
}

TEST(Button, LargeControlSizeIsWrittenInsideTheAvailabilityCheck)
{
    const auto lines = test::setupLines(
        test::generatedObjects(macOS, buttonDocument("", R"(<buttonCell key="cell" controlSize="large"/>)")));
    const auto check = std::find(lines.begin(), lines.end(), "if #available(macOS 11.0, *) {");
    ASSERT_NE(check, lines.end());
    // Three lines are needed from the check onwards: the condition, the statement and the brace.
    // Finding the brace right after the statement shows that nothing else was drawn into the
    // check.
    ASSERT_GE(std::distance(check, lines.end()), 3);
    EXPECT_EQ(*(check + 1), "   button.controlSize = .large");
    EXPECT_EQ(*(check + 2), "}");
}

TEST(Button, TheLastCellTagIsTheCellAndEveryCellIsMergedIntoTheButton)
{
    const auto document = test::parseObjects(
        macOS, buttonDocument("", R"(<buttonCell key="cell" title="A"/><buttonCell key="cell" title="B"/>)"));
    const auto button = parsedButton(document);
    ASSERT_TRUE(button);
    const auto cells = button->elementsFor<ButtonCellElement>();
    ASSERT_EQ(cells.size(), 2u);
    // The later tag wins as the cell, but the earlier one stays among the button's elements and is
    // treated the same way.
    EXPECT_EQ(button->cell(), cells[1]);
    for (const auto& cell : cells) {
        // A cell has no variable and no code of its own. Its settings are written by the button,
        // so turning on either of the other two traits would make the generator treat it as a
        // separate object.
        EXPECT_TRUE(cell->traits().contains(ElementTraits::isTransient));
        EXPECT_FALSE(cell->traits().contains(ElementTraits::isEncodableElement));
        EXPECT_FALSE(cell->traits().contains(ElementTraits::definesVariable));
    }
    EXPECT_EQ(cells[0]->superClass(), "NSButtonCell");
    EXPECT_EQ(cells[0]->typeID(), "ButtonCell");
    EXPECT_EQ(button->superClass(), "NSButton");
}

TEST(Button, KeyedChildrenOfTheCellReportWhatTheyCannotUse)
{
    const auto document = test::parseObjects(
        macOS, buttonDocument("", R"(<buttonCell key="cell"><string key="keyEquivalent"/>)"
                                  R"(<behavior key="behavior" pushIn="YES" glows="YES"/></buttonCell>)"));
    const auto cell = parsedButton(document)->cell();
    ASSERT_TRUE(cell);
    const auto key = cell->propertyFor<KeyEquivalentProperty>();
    // A key equivalent without text is still kept as a property, and the missing value is recorded
    // as "nil".
    ASSERT_TRUE(key);
    ASSERT_EQ(key->processingErrors().size(), 1u);
    const auto* missing = key->processingErrors()[0].kind().as<OndrixError::Kind::UnableToEncode>();
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->value, "nil");

    const auto behavior = cell->propertyFor<ButtonCellElement::BehaviorProperty>();
    ASSERT_TRUE(behavior);
    // The behaviour writes no statement itself, since it just helps to choose the button type. Its
    // unknown attribute is still recorded on the property.
    EXPECT_FALSE(behavior->traits().isEncodable());
    ASSERT_EQ(behavior->processingErrors().size(), 1u);
    const auto* unknown = behavior->processingErrors()[0].kind().as<OndrixError::Kind::UnknownAttributes>();
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->names, (std::vector<std::string>{"glows"}));
}

TEST(Cell, APlainCellNamesNSCellInItsCastAndLeavesKeptSettingsOut)
{
    test::ScopedContext scope;
    // The cell is made directly, without a button around it, so nothing puts a receiver before its
    // statements.
    const auto cell = makeElement<CellElement>(
        test::tag("customCell", {{"id", "c"}, {"enabled", "NO"}, {"alignment", "left"}, {"toolTip", "t"}, {"key", "k"}}),
        scope.context);
    EXPECT_EQ(cell->superClass(), "NSCell");
    EXPECT_EQ(cell->typeID(), "CustomCell");
    const test::TestEncodingContext context;
    // The cast names the class of the cell, here NSCell instead of NSButtonCell. The id, the key
    // and the tool tip give no statement.
    EXPECT_EQ(test::textsOf(cell->makeEncoder(context)->encodeUnits()),
              (Lines{"alignment = .left", "cell.map { $0 as? NSCell }??.isEnabled = false"}));
}

TEST(Button, AttributeNamesAreMatchedExactly)
{
    // The lower-case "enabled" would be accepted on a button. With a capital letter it is an
    // unknown attribute and is reported under the spelling found in the document.
    const auto document = test::parseObjects(macOS, buttonDocument(R"(Enabled="NO")", ""));
    const auto errors = parsedButton(document)->processingErrors();
    ASSERT_EQ(errors.size(), 1u);
    const auto* unknown = errors[0].kind().as<OndrixError::Kind::UnknownAttributes>();
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->names, (std::vector<std::string>{"Enabled"}));
}

}  // namespace
}  // namespace ondrix
