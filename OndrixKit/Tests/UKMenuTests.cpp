/*
 * Checks the Swift written for UIKit menus, their commands and the alternates of those commands.
 * Most tests build an EncodedMenu, which parses a piece of XML, prepares and encodes its first
 * menu, and flattens the result into plain lines. The tests then compare creation expressions,
 * declarations, set-up statements and recorded errors as text. The last test sends a button with a
 * menu through the whole generator, to show the declarations and the assignment together in one
 * file.
 */
#include "Support/ContextTestSupport.h"
#include "Support/DocumentFixtures.h"
#include "Support/GenerationTestSupport.h"

#include "OndrixKit/Generation/Context/UnitGeneratorContext.h"
#include "OndrixKit/Generation/Context/VariableTemplate.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Menu/UIKit/UICommandAlternateElement.h"
#include "OndrixKit/Parsing/Elements/Menu/UIKit/UICommandElement.h"
#include "OndrixKit/Parsing/Elements/Menu/UIKit/UIKitMenuElement.h"
#include "OndrixKit/Parsing/Encoding/Encoders/ElementEncoderType.h"

#include "vynRuntime/RuntimeInfo.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

// A top-level menu of an iOS document, encoded as an object of a file: its declarations and its statements.
struct EncodedMenu {
    // The order of the steps matters. The context needs the menu, the menu is prepared before its
    // encoder runs, and the variables and set-up statements are read from the context after that.
    explicit EncodedMenu(std::string_view menuXML)
        : source(test::sourceFromText(test::documentXML("iOS.CocoaTouch", "<objects>" + std::string(menuXML) +
                                                                              "</objects>")))
    {
        // at(0) throws when the XML holds no menu, so a malformed case ends its test here instead
        // of going on with a null menu.
        menu = source.document->context()->elementsOf<UIKitMenuElement>().at(0);
        context = std::make_unique<UnitGeneratorContext>(menu, test::pinnedSettings());
        menu->prepare(*context);
        menu->makeElementEncoder(*context)->encode();
        // One variable can take several lines. The menu in
        // TheMenuVariableIsDeclaredBehindTheAvailabilityCheck gives eight, from its storage to the
        // closing brace.
        for (const auto& variable : context->variables()) {
            for (const auto& line : variableUnit(VariableTemplate(variable), context->settings())->codeInContext(
                     context->settings()))
                declarations.push_back(line->code().string());
        }
        // Flattens groups, units and lines into one list, so the boundaries between groups are
        // lost but the order is kept. A statement with an availability check arrives as three
        // entries: the condition, the indented assignment and the brace.
        for (const auto& group : context->setupUI().statements()) {
            for (const auto& unit : group.statements()) {
                for (const auto& line : unit->codeInContext(context->settings()))
                    statements.push_back(line->code().string());
            }
        }
    }

    // The right-hand side of the declaration of the variable.
    std::string creationOf(std::string_view variable) const
    {
        // For "keyCommand" the marker is "lazy var keyCommand = ", so "private lazy var keyCommand
        // = UIKeyCommand()" gives "UIKeyCommand()". The " = " at the end keeps keyCommand from
        // matching a longer name such as keyCommandMyCommand.
        const std::string marker = "lazy var " + std::string(variable) + " = ";
        for (const auto& line : declarations) {
            if (const auto at = line.find(marker); at != std::string::npos)
                return line.substr(at + marker.size());
        }
        // Returning a text instead of throwing lets the failed comparison show which variable was
        // missing.
        return "no declaration of " + std::string(variable);
    }

    // Asks the menu for its initializer directly. The menu is declared as a computed property with
    // its creation behind "_menu = ", which creationOf() would not find.
    std::string menuCreation() const
    {
        return menu->makeInitializer(context->settings())->id()->code().string();
    }

    // Collects from the whole document, so errors recorded on nested commands and alternates are
    // found as well as those of the menu.
    std::vector<OndrixError> errors() const { return source.document->recursiveAllProcessingErrors(); }

    // Declared first and therefore destroyed last, after the context and the menu that were made
    // from it.
    GenerationSource source;
    std::shared_ptr<UIKitMenuElement> menu;
    std::unique_ptr<UnitGeneratorContext> context;
    Lines declarations;
    Lines statements;
};

// Arguments that the XML does not mention are left out, while an empty element still counts: no
// children element gives UIMenu(), an empty one gives UIMenu(children: []), and menuOptions
// without flags gives options: [].
TEST(UKMenu, CreationListsTitleIdentifierOptionsAndChildrenInThatOrder)
{
    // The third case covers escaping and order. The backslash in the title and the quote in the
    // identifier are escaped for Swift, "yes" counts like "YES", and .displayInline comes before
    // .destructive although the XML names them in reverse. Two commands get numbered variables,
    // whereas a single one is plain keyCommand.
    const struct {
        std::string menu;
        std::string creation;
    } cases[] = {
        {R"(<menu id="m"/>)", "UIMenu()"},
        {R"(<menu id="m"><children/></menu>)", "UIMenu(children: [])"},
        {R"(<menu key="menu" title="Sort \by" identifier="x&quot;y" id="m"><menuOptions key="menuOptions" )"
         R"(destructive="YES" displayInline="yes"/></menu>)",
         R"(UIMenu(title: "Sort \\by", identifier: UIMenu.Identifier(rawValue: "x\"y"), options: )"
         R"([.displayInline, .destructive]))"},
        {R"(<menu id="m"><menuOptions key="menuOptions"/></menu>)", "UIMenu(options: [])"},
        {R"(<menu customClass="SortMenu" id="m"/>)", "SortMenu()"},
        {R"(<menu id="m"><children><command title="A" id="c1"/><command title="B" id="c2"/></children></menu>)",
         "UIMenu(children: [keyCommand1, keyCommand2])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        const EncodedMenu encoded(c.menu);
        EXPECT_EQ(encoded.menuCreation(), c.creation);
        EXPECT_TRUE(encoded.errors().empty());
    }
}

// Swift does not accept a stored property limited to a later system version by @available. The
// value is therefore kept in an unrestricted _menu of type Any?, and the restricted computed
// property creates it on first use and casts it on return.
TEST(UKMenu, TheMenuVariableIsDeclaredBehindTheAvailabilityCheck)
{
    const EncodedMenu encoded(R"(<menu title="Sort" id="m"/>)");
    EXPECT_EQ(encoded.declarations,
              (Lines{"private var _menu: Any?", "@available(iOS 15.0, *)", "private var menu: UIMenu {",
                     "   if _menu == nil {", "      _menu = UIMenu(title: \"Sort\")", "   }",
                     "   return _menu as! UIMenu", "}"}));
    // The title went into the initializer, so nothing is left to assign during set-up.
    EXPECT_TRUE(encoded.statements.empty());
}

// A menu nested in children is not taken as a child. It leaves one UnknownElements error, and the
// command beside it is still listed.
TEST(UKMenu, OnlyCommandsAreChildrenAndUnknownTagsAreRecorded)
{
    const EncodedMenu encoded(R"(<menu id="m"><children><menu id="inner"/><command id="c"/></children></menu>)");
    EXPECT_EQ(encoded.menuCreation(), "UIMenu(children: [keyCommand])");
    const auto errors = encoded.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].kind().as<OndrixError::Kind::UnknownElements>());
}

// One setting is enough to require the full initializer. A command with a title alone still gets
// action and input, one with an input alone gets no title argument, and one without settings is
// created with empty parentheses.
TEST(UKCommand, EveryCommandWithSettingsGetsTheInitializerWithActionAndInput)
{
    const struct {
        std::string command;
        std::string variable;
        std::string creation;
    } cases[] = {
        {R"(title="Copy" input="c")", "keyCommand", R"(UIKeyCommand(title: "Copy", action: Selector(""), input: "c"))"},
        // Before: "UIKeyCommand(title: "Copy", action: Selector(""))", an initializer UIKeyCommand does not have.
        {R"(title="Copy")", "keyCommand", R"(UIKeyCommand(title: "Copy", action: Selector(""), input: ""))"},
        {R"(input="\c")", "keyCommand", R"(UIKeyCommand(action: Selector(""), input: "\\c"))"},
        {"", "keyCommand", "UIKeyCommand()"},
        // Before: "MyCommand(propertyList: "p")".
        {R"(propertyListString="p" customClass="MyCommand")", "keyCommandMyCommand",
         R"(MyCommand(action: Selector(""), input: "", propertyList: "p"))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The settings are pasted into the opening tag, so the blank after the id has to stay to
        // separate the attributes.
        const EncodedMenu encoded(R"(<menu id="m"><children><command id="c" )" + c.command +
                                  "/></children></menu>");
        EXPECT_EQ(encoded.creationOf(c.variable), c.creation);
        EXPECT_TRUE(encoded.statements.empty());
    }
}

// These settings have no argument in the initializer and become assignments after creation. The
// title is missing from the list because the initializer takes it. The expected order is by Swift
// member name, not by position in the XML, and two neighbouring settings for iOS 15 keep separate
// checks.
TEST(UKCommand, SettingsAreWrittenOnTheCommandsVariable)
{
    const EncodedMenu encoded(
        R"(<menu id="m"><children><command title="Copy" discoverabilityTitle="Copy it" menuElementState="mixed" )"
        R"(mirroring="YES" localization="NO" id="c"><menuElementAttributes key="attributes" disabled="YES" )"
        R"(hidden="yes"/></command></children></menu>)");
    EXPECT_EQ(encoded.statements,
              (Lines{"if #available(iOS 15.0, *) {", "   keyCommand.allowsAutomaticLocalization = false", "}",
                     "if #available(iOS 15.0, *) {", "   keyCommand.allowsAutomaticMirroring = true", "}",
                     "keyCommand.attributes = [.hidden, .disabled]", "keyCommand.discoverabilityTitle = \"Copy it\"",
                     "keyCommand.state = .mixed"}));
}

// The comparison is case-sensitive, so "On" and "MIXED" are refused just like "off".
TEST(UKCommand, AStateOtherThanOnOrMixedIsRecorded)
{
    for (const char* state : {"off", "On", "MIXED"}) {
        SCOPED_TRACE(state);
        const EncodedMenu encoded(std::string(R"(<menu id="m"><children><command menuElementState=")") + state +
                                  R"(" id="c"/></children></menu>)");
        const auto errors = encoded.errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].kind().as<OndrixError::Kind::UnableToEncodeEnumeration>());
        EXPECT_EQ(errors[0].file(), "OndrixKit/Parsing/Elements/Menu/UIKit/UICommandElement");
        // The error carries a source position, and this test pins both file and line. If the
        // reported line changes, the number here has to change with it.
        EXPECT_EQ(errors[0].line(), 37);
    }
}

// The alternates get numbered variables of their own, and the command's initializer lists those
// names. The option flag is written as .alternate and comes after .command although the XML has it
// first. The second alternate shows that a modifierFlags element without flags still gives an
// empty list.
TEST(UKCommandAlternate, IsAVariableListedByItsCommand)
{
    const EncodedMenu encoded(
        R"(<menu id="m"><children><command title="Paste" id="c"><alternates>)"
        R"(<commandAlternate title="Paste and Match" actionName="pasteAndMatch:" id="a1">)"
        R"(<keyModifierFlags key="modifierFlags" option="YES" command="yes"/></commandAlternate>)"
        R"(<commandAlternate id="a2"><keyModifierFlags key="modifierFlags"/></commandAlternate>)"
        R"(</alternates></command></children></menu>)");
    EXPECT_EQ(encoded.creationOf("keyCommand"),
              R"(UIKeyCommand(title: "Paste", action: Selector(""), input: "", alternates: [commandAlternate1, commandAlternate2]))");
    EXPECT_EQ(encoded.creationOf("commandAlternate1"),
              R"(UICommandAlternate(title: "Paste and Match", action: "pasteAndMatch:", modifierFlags: [.command, .alternate]))");
    EXPECT_EQ(encoded.creationOf("commandAlternate2"), "UICommandAlternate(modifierFlags: [])");
    EXPECT_TRUE(encoded.statements.empty());
    EXPECT_TRUE(encoded.errors().empty());
}

// Two tags are left over: the command inside alternates, and the flags element, whose key is
// "flags" and not "modifierFlags". The alternate itself is kept, but without the shift flag, so
// its creation has no arguments.
TEST(UKCommandAlternate, UnclaimedTagsAreRecordedAndTheClaimedAlternatesKept)
{
    const EncodedMenu encoded(
        R"(<menu id="m"><children><command id="c"><alternates><command id="x"/>)"
        R"(<commandAlternate customClass="MyAlternate" id="a"><keyModifierFlags key="flags" shift="YES"/>)"
        R"(</commandAlternate></alternates></command></children></menu>)");
    EXPECT_EQ(encoded.creationOf("keyCommand"),
              R"(UIKeyCommand(action: Selector(""), input: "", alternates: [commandAlternateMyAlternate]))");
    EXPECT_EQ(encoded.creationOf("commandAlternateMyAlternate"), "MyAlternate()");
    // Turning the errors into names checks their number and kinds in one comparison and prints
    // them readably on failure.
    Lines kinds;
    for (const auto& error : encoded.errors())
        kinds.push_back(error.kind().as<OndrixError::Kind::UnknownElements>() ? "unknownElements" : "other");
    EXPECT_EQ(kinds, (Lines{"unknownElements", "unknownElements"}));
}

// The menu exists from iOS 15 on, so its assignment to the button needs the same check as its
// declaration. The command's variable is declared without one.
TEST(UKMenu, AButtonsMenuIsDeclaredWithItsCommandsAndAssignedToTheButton)
{
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch", R"(<view id="v"><subviews><button id="b"><menu key="menu" title="Sort" id="m"><children>)"
                          R"(<command title="Name" input="n" id="c"/></children></menu></button></subviews></view>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto text = result.files[0].text();
    // The expected pieces include indentation and line breaks, so they also fix which lines follow
    // one another. The rest of the file is left open.
    for (const std::string expected :
         {"   private var _menu: Any?\n   @available(iOS 15.0, *)\n   private var menu: UIMenu {\n",
          "         _menu = UIMenu(title: \"Sort\", children: [keyCommand])\n",
          "   private lazy var keyCommand = UIKeyCommand(title: \"Name\", action: Selector(\"\"), input: \"n\")\n",
          "      if #available(iOS 15.0, *) {\n         button.menu = menu\n      }\n"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    EXPECT_TRUE(result.allProcessingErrors().empty());
}

}  // namespace
}  // namespace ondrix
