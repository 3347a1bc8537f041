/*
 * Checks how macOS menus are turned into Swift: which menus become a class in a file of their own,
 * how items and submenus are named, declared, created and attached, and how selector names become
 * Swift selectors. Most generation tests put their items into a "File" submenu of a "Main" menu,
 * generate one file and look for exact lines among its declarations or set-up statements. The last
 * group only parses, for the most part, and looks at element types, traits, errors and name stems.
 * Many expected names are built from those two titles, so changing the shared wrapper changes them
 * throughout.
 */
#include "Support/AppKitTestSupport.h"
#include "Support/DocumentFixtures.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/AppKitMenuElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/ApplicationElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/MenuItemElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/MenuItemsElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectsElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

// Decides that a menu tag is parsed as an AppKit menu. The parsing tests set it against an iOS
// document, where the same tag gives another element.
constexpr std::string_view macOS = "MacOSX.Cocoa";

class AKMenu : public test::UIKitGenerationTest {};

// A top-level menu whose one item holds a submenu titled "File" with the items.
std::string withSubmenu(std::string_view items, std::string_view attributes = "")
{
    // The attributes land on the submenu and not on the outer menu. The two titles fix the names
    // that the tests expect: the submenu is menuFile, its items start with menuFileItem, and the
    // item that holds it is menuMainItemFile.
    return "<menu title=\"Main\" id=\"main\"><items><menuItem title=\"File\" id=\"f\">"
           "<menu key=\"submenu\" title=\"File\" id=\"sub\" " +
           std::string(attributes) + "><items>" + std::string(items) + "</items></menu></menuItem></items></menu>";
}

Lines fileLines(std::string_view objects)
{
    // A generation without files gives an empty list, so a test fails on its missing line instead
    // of reading the front of an empty vector.
    const auto result = test::generatedObjects(macOS, objects);
    return result.files.empty() ? Lines{} : test::linesOf(result.files.front());
}

// Compares whole lines. For lines taken straight from a file the leading spaces must be given too,
// while lines from declarations() have lost theirs.
bool contains(const Lines& lines, std::string_view line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Returns the position of the first match, or -1. Since -1 is smaller than every real position,
// callers assert that the result is not negative before they compare it or use it as an index.
std::ptrdiff_t indexOf(const Lines& lines, std::string_view line)
{
    const auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? -1 : found - lines.begin();
}

// The declarations ("lazy var …") of the file, without their indentation.
Lines declarations(const Lines& lines)
{
    // Takes lines that are already split, so it works on a fixture's result and on the output of
    // fileLines() alike. The search accepts each access level in front of "lazy var".
    Lines found;
    for (const auto& line : lines) {
        const auto start = line.find_first_not_of(' ');
        if (start != std::string::npos && line.find("lazy var ", start) != std::string::npos)
            found.push_back(line.substr(start));
    }
    return found;
}

// Returns the items in the order of the recursive walk. Items of nested submenus would be included
// as well, so tests that count them use flat menus.
std::vector<std::shared_ptr<MenuItemElement>> itemsOf(const std::shared_ptr<DocumentElement>& document)
{
    std::vector<std::shared_ptr<MenuItemElement>> items;
    for (const auto& element : document->recursiveElements()) {
        if (auto item = std::dynamic_pointer_cast<MenuItemElement>(element))
            items.push_back(item);
    }
    return items;
}

// Generates from a fixture on disk and compares the full list of declarations. Five App items
// share a repeated separator stem and are therefore numbered 01 to 05, whereas File has a single
// separator and keeps plain names. Quotes and backslashes in a title are escaped in the string and
// left out of the variable's name.
TEST_F(AKMenu, TheMainMenuIsAClassOfItsOwnThatFillsItselfAndItsSubmenus)
{
    const auto result = generateFiles(readGenerationSource(test::fixturePath("Menus/MainMenu.xib").string()),
                                      test::pinnedSettings());
    // One file for the whole menu tree: the submenus are variables of the main menu's class and do
    // not become files.
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(result.files[0].fileName, "Menu.swift");
    const auto lines = test::linesOf(result.files[0]);

    EXPECT_TRUE(contains(lines, "class Menu: NSMenu {"));
    const auto init = indexOf(lines, "   init() {");
    ASSERT_GE(init, 0);
    // Swift requires the call to the designated initializer of NSMenu, which takes the title. It
    // has to follow directly after the opening line.
    EXPECT_EQ(lines[init + 1], "      super.init(title: \"Main Menu\")");
    EXPECT_TRUE(contains(lines, "   required init(coder: NSCoder) {"));
    // The class is the menu, so it adds its top-level items with a bare addItem call, while
    // submenus are filled through their variables.
    EXPECT_EQ(test::linesStartingWith(test::setupLines(result), "addItem("),
              (Lines{"addItem(menuMainMenuItemApp)", "addItem(menuMainMenuItemFile)"}));

    // Every submenu is declared before the item that holds it.
    EXPECT_EQ(declarations(lines),
              (Lines{
                  "private lazy var menuAppItem01AboutApp = NSMenuItem(title: \"About \\\\ \\\"App\\\"\", action: #selector(NSApplication.orderFrontStandardAboutPanel(_:)), keyEquivalent: \"\")",
                  "private lazy var menuAppItem02Separator = NSMenuItem.separator()",
                  "private lazy var menuAppItem03HideOthers = NSMenuItem(title: \"Hide Others\", action: #selector(NSApplication.hideOtherApplications(_:)), keyEquivalent: \"h\")",
                  "private lazy var menuAppItem04Separator = NSMenuItem.separator()",
                  "private lazy var menuAppItem05QuitApp = NSMenuItem(title: \"Quit App\", action: #selector(NSApplication.terminate(_:)), keyEquivalent: \"q\")",
                  "private(set) lazy var menuApp = NSMenu(title: \"App\")",
                  "private lazy var menuMainMenuItemApp = NSMenuItem(title: \"App\", action: nil, keyEquivalent: \"\")",
                  "private lazy var menuFileItemNew = NSMenuItem(title: \"New\", action: #selector(NSDocumentController.newDocument(_:)), keyEquivalent: \"n\")",
                  "private lazy var menuOpenRecentItemClearMenu = NSMenuItem(title: \"Clear Menu\", action: #selector(NSDocumentController.clearRecentDocuments(_:)), keyEquivalent: \"\")",
                  "private(set) lazy var menuOpenRecent = NSMenu(title: \"Open Recent\")",
                  "private lazy var menuFileItemOpenRecent = NSMenuItem(title: \"Open Recent\", action: nil, keyEquivalent: \"\")",
                  "private lazy var menuFileItemSeparator = NSMenuItem.separator()",
                  "private lazy var menuFile = NSMenu(title: \"File\")",
                  "private lazy var menuMainMenuItemFile = NSMenuItem(title: \"File\", action: nil, keyEquivalent: \"\")",
              }));
    EXPECT_TRUE(flattenErrors(result).empty());
}

// Pins the order of four statements in the written text: the item is added to the main menu, the
// submenu is attached to the item, the submenu is filled, and its own properties come last. NSMenu
// is a reference type, so a menu that is already attached still shows the items added to it
// afterwards.
TEST_F(AKMenu, ASubmenuIsFilledBeforeItsItemTakesIt)
{
    const auto lines = test::setupLines(test::generatedObjects(
        macOS, withSubmenu(R"(<menuItem title="New" id="n"/><menuItem title="Open" id="o"/>)", R"(autoenablesItems="NO")")));
    const auto fill = indexOf(lines, "menuFile.addItem(menuFileItemNew)");
    const auto properties = indexOf(lines, "menuFile.autoenablesItems = false");
    const auto attach = indexOf(lines, "menuMainItemFile.submenu = menuFile");
    const auto add = indexOf(lines, "addItem(menuMainItemFile)");
    // A missing line has the index -1 and would satisfy some of the comparisons below, so all four
    // must be present first.
    ASSERT_GE(fill, 0);
    ASSERT_GE(properties, 0);
    ASSERT_GE(attach, 0);
    ASSERT_GE(add, 0);
    // Items are added one directly after the other, in the order of the document.
    EXPECT_EQ(lines[fill + 1], "menuFile.addItem(menuFileItemOpen)");
    // The file writes the groups last handed over first.
    EXPECT_LT(add, attach);
    EXPECT_LT(attach, fill);
    EXPECT_LT(fill, properties);
}

// A name is made of the menu's variable, "Item" and a stem taken from the title or from being a
// separator. Numbers appear only when two stems are the same, and then each item of that menu gets
// one.
TEST_F(AKMenu, ItemsAreNamedAfterTheirMenuNumberedWhenTheirStemsRepeat)
{
    struct Case {
        std::string items;
        Lines names;
    };
    // In the first case New, Open and Separator differ, so nothing is numbered. In the second the
    // separator occurs twice, and New and Close are numbered along with it. A title given as a
    // child string counts like an attribute. In the last case two items have no stem, which is a
    // repeat too, and their names end in the bare number.
    const std::vector<Case> cases = {
        {R"(<menuItem title="New" id="1"/><menuItem title="Open" id="2"/><menuItem isSeparatorItem="YES" id="3"/>)",
         {"menuFileItemNew", "menuFileItemOpen", "menuFileItemSeparator"}},
        {R"(<menuItem title="New" id="1"/><menuItem isSeparatorItem="YES" id="2"/><menuItem title="Close" id="3"/>)"
         R"(<menuItem isSeparatorItem="YES" id="4"/>)",
         {"menuFileItem01New", "menuFileItem02Separator", "menuFileItem03Close", "menuFileItem04Separator"}},
        {R"(<menuItem title="Quit" id="1"/>)", {"menuFileItemQuit"}},
        {R"(<menuItem title="Open Recent" id="1"/><menuItem id="2"><string key="title">Save As</string></menuItem>)",
         {"menuFileItemOpenRecent", "menuFileItemSaveAs"}},
        // Items without a title would otherwise share one name.
        {R"(<menuItem id="1"/><menuItem title="Close" id="2"/><menuItem id="3"/>)",
         {"menuFileItem01", "menuFileItem02Close", "menuFileItem03"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        const auto lines = test::setupLines(test::generatedObjects(macOS, withSubmenu(c.items)));
        Lines added;
        // The prefix has 17 characters and the closing parenthesis is one more, so 18 are cut.
        // "menuFile.addItem(menuFileItemNew)" has 33 characters and leaves the 15 of
        // "menuFileItemNew".
        for (const auto& line : test::linesStartingWith(lines, "menuFile.addItem("))
            added.push_back(line.substr(17, line.size() - 18));
        EXPECT_EQ(added, c.names);
    }
    // Twelve separators share one stem, so all are numbered, and the count passes nine. The ninth
    // must be padded to 09 and the twelfth must keep both digits, so the names also sort in menu
    // order.
    const auto twelve = [] {
        std::string items;
        for (int i = 1; i <= 12; ++i)
            items += "<menuItem isSeparatorItem=\"YES\" id=\"" + std::to_string(i) + "\"/>";
        return items;
    }();
    const auto lines = test::setupLines(test::generatedObjects(macOS, withSubmenu(twelve)));
    EXPECT_TRUE(contains(lines, "menuFile.addItem(menuFileItem09Separator)"));
    EXPECT_TRUE(contains(lines, "menuFile.addItem(menuFileItem12Separator)"));
}

// Title, action and key equivalent are arguments of one initializer, so if any of them calls for
// it, the others are filled in with nil or an empty string. Without any of them the plain
// initializer is enough.
TEST_F(AKMenu, MenusAndItemsAreCreatedFromTheirTitleActionAndKeyEquivalent)
{
    struct Case {
        std::string objects;
        std::string declaration;
    };
    // Of two actions the first is used. A separator ignores its title, both in its name and in its
    // creation. A custom class replaces the class in the call; on the menu it also extends the
    // variable to menuFileMyMenu, but on the item it leaves the name alone. The quotes around "Hi"
    // are escaped in the string and vanish from the name. A submenu without a title falls back to
    // customMenu.
    const std::vector<Case> cases = {
        {withSubmenu(R"(<menuItem title="Quit" keyEquivalent="q" id="i"><connections>)"
                     R"(<action selector="terminate:" target="-1" id="a"/><action selector="hide:" target="-1" id="b"/>)"
                     R"(</connections></menuItem>)"),
         "private lazy var menuFileItemQuit = NSMenuItem(title: \"Quit\", action: #selector(NSApplication.terminate(_:)), "
         "keyEquivalent: \"q\")"},
        {withSubmenu(R"(<menuItem isSeparatorItem="YES" title="Gap" id="i"/>)"),
         "private lazy var menuFileItemSeparator = NSMenuItem.separator()"},
        {withSubmenu(R"(<menuItem id="i"/>)"), "private lazy var menuFileItem = NSMenuItem()"},
        {withSubmenu(R"(<menuItem id="i" customClass="MyItem"><string key="title">Say "Hi"</string></menuItem>)"),
         "private lazy var menuFileItemSayHi = MyItem(title: \"Say \\\"Hi\\\"\", action: nil, keyEquivalent: \"\")"},
        {withSubmenu("", R"(customClass="MyMenu")"), "private lazy var menuFileMyMenu = MyMenu(title: \"File\")"},
        {R"(<menu title="Main" id="main"><items><menuItem title="File" id="f"><menu key="submenu" id="sub"/>)"
         R"(</menuItem></items></menu>)",
         "private lazy var customMenu = NSMenu()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        // Looks for the full declaration line, so the access level, the name and the argument
        // order are all checked.
        EXPECT_TRUE(contains(declarations(fileLines(c.objects)), c.declaration));
    }
}

// The initializer call always needs a title argument, so a menu without a title passes an empty
// string instead of leaving the call out.
TEST_F(AKMenu, AMenuOfItsOwnCallsTheSuperInitializerWithItsTitleOrAnEmptyOne)
{
    // Each pair holds the attributes of the menu and the line expected directly after "init() {".
    for (const auto& [attributes, call] : {std::pair{R"(title="Main Menu")", R"(super.init(title: "Main Menu"))"},
                                           std::pair{"", R"(super.init(title: ""))"}}) {
        SCOPED_TRACE(attributes);
        const auto lines = fileLines(R"(<menu id="m" )" + std::string(attributes) + "/>");
        const auto init = indexOf(lines, "   init() {");
        ASSERT_GE(init, 0);
        EXPECT_EQ(lines[init + 1], "      " + std::string(call));
        EXPECT_TRUE(contains(lines, "   required init(coder: NSCoder) {"));
        // A menu without items writes no addItem call. The document here is the same in both
        // rounds of the loop.
        EXPECT_TRUE(test::linesStartingWith(test::setupLines(test::generatedObjects(macOS, R"(<menu id="m"/>)")),
                                            "addItem")
                        .empty());
    }
}

// What the initializer already sets must not be repeated as a statement: neither the title nor the
// key equivalent appears in the expected lines. What it cannot take is written on the item's
// variable.
TEST_F(AKMenu, ItemSettingsAreStatementsOnTheItemAndInitializerArgumentsAreNot)
{
    struct Case {
        std::string item;
        Lines statements;
    };
    // An empty modifier mask matters only together with a key equivalent, so it is written for "n"
    // and left out when the key is absent or empty, or when the item is a separator. A mask with
    // modifiers is written even without a key. A second title "B" adds nothing to an item already
    // titled "A", but a separator, whose creation takes no title, gets it as a statement.
    const std::vector<Case> cases = {
        {R"(<menuItem title="A" hidden="YES" enabled="NO" id="i"/>)",
         {"menuFileItemA.isEnabled = false", "menuFileItemA.isHidden = true"}},
        {R"(<menuItem title="A" keyEquivalent="o" tag="3" state="on" id="i"/>)",
         {"menuFileItemA.state = .on", "menuFileItemA.tag = 3"}},
        {R"(<menuItem title="A" id="i"><modifierMask key="keyEquivalentModifierMask"/></menuItem>)", {}},
        // Without it the item would keep the Command modifier it starts with.
        {R"(<menuItem title="A" keyEquivalent="n" id="i"><modifierMask key="keyEquivalentModifierMask"/></menuItem>)",
         {"menuFileItemA.keyEquivalentModifierMask = []"}},
        {R"(<menuItem title="A" keyEquivalent="" id="i"><modifierMask key="keyEquivalentModifierMask"/></menuItem>)", {}},
        {R"(<menuItem isSeparatorItem="YES" keyEquivalent="n" id="i"><modifierMask key="keyEquivalentModifierMask"/></menuItem>)",
         {}},
        {R"(<menuItem title="A" id="i"><modifierMask key="keyEquivalentModifierMask" command="YES" option="YES"/></menuItem>)",
         {"menuFileItemA.keyEquivalentModifierMask = [.option, .command]"}},
        {R"(<menuItem title="A" id="i"><string key="title">B</string></menuItem>)", {}},
        {R"(<menuItem isSeparatorItem="YES" id="i"><string key="title">B</string></menuItem>)",
         {"menuFileItemSeparator.title = \"B\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const auto lines = test::setupLines(test::generatedObjects(macOS, withSubmenu(c.item)));
        Lines statements;
        // The prefix has no dot, so it matches all items of the submenu whatever their stem. Lines
        // that begin with "menuFile.addItem(" differ after "menuFile" and are left out.
        for (const auto& line : lines) {
            if (line.rfind("menuFileItem", 0) == 0)
                statements.push_back(line);
        }
        EXPECT_EQ(statements, c.statements);
    }
}

// It is the presence of the attribute that opens the getter to other code, not the system menu it
// names. The third case, without the attribute, stays fully private.
TEST_F(AKMenu, ASystemMenuIsDeclaredPrivateSetWhateverItsValue)
{
    for (const auto& [attributes, prefix] : {std::pair{R"(systemMenu="services")", "private(set) lazy var menuFile"},
                                             std::pair{R"(systemMenu="")", "private(set) lazy var menuFile"},
                                             std::pair{"", "private lazy var menuFile"}}) {
        SCOPED_TRACE(attributes);
        const auto found = declarations(fileLines(withSubmenu("", attributes)));
        // The " = " after the name ends it. Without that, "menuFile" would also match the start of
        // "menuFileItemFile" or another item's declaration.
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const std::string& line) {
            return line.rfind(std::string(prefix) + " = ", 0) == 0;
        }));
    }
}

// Every standard menu action and what it becomes.
TEST_F(AKMenu, StandardMenuActionsBecomeSelectorsOfTheirClass)
{
    // Each entry pairs a selector as the document spells it with the Swift expression expected for
    // it. Some names change because Swift imports the method under another name: "saveDocument:"
    // becomes save(_:) and "print:" becomes printView(_:). "toggleSourceList:" and
    // "toggleSidebar:" lead to the same method. Undo and redo stay string selectors, yet are not
    // reported as unknown. The class in front matters too, since #selector must find the method
    // there for the generated code to compile.
    const std::vector<std::pair<std::string, std::string>> actions = {
        {"undo:", "Selector(\"undo:\")"},
        {"redo:", "Selector(\"redo:\")"},
        {"toggleSourceList:", "#selector(NSSplitViewController.toggleSidebar(_:))"},
        {"toggleSidebar:", "#selector(NSSplitViewController.toggleSidebar(_:))"},
        {"orderFrontStandardAboutPanel:", "#selector(NSApplication.orderFrontStandardAboutPanel(_:))"},
        {"hideOtherApplications:", "#selector(NSApplication.hideOtherApplications(_:))"},
        {"unhideAllApplications:", "#selector(NSApplication.unhideAllApplications(_:))"},
        {"terminate:", "#selector(NSApplication.terminate(_:))"},
        {"hide:", "#selector(NSApplication.hide(_:))"},
        {"orderFrontColorPanel:", "#selector(NSApplication.orderFrontColorPanel(_:))"},
        {"arrangeInFront:", "#selector(NSApplication.arrangeInFront(_:))"},
        {"showHelp:", "#selector(NSApplication.showHelp(_:))"},
        {"newDocument:", "#selector(NSDocumentController.newDocument(_:))"},
        {"openDocument:", "#selector(NSDocumentController.openDocument(_:))"},
        {"clearRecentDocuments:", "#selector(NSDocumentController.clearRecentDocuments(_:))"},
        {"performClose:", "#selector(NSWindow.performClose(_:))"},
        {"saveDocument:", "#selector(NSDocument.save(_:))"},
        {"saveDocumentAs:", "#selector(NSDocument.saveAs(_:))"},
        {"revertDocumentToSaved:", "#selector(NSDocument.revertToSaved(_:))"},
        {"runPageLayout:", "#selector(NSDocument.runPageLayout(_:))"},
        {"printDocument:", "#selector(NSDocument.printDocument(_:))"},
        {"print:", "#selector(NSView.printView(_:))"},
        {"cut:", "#selector(NSText.cut(_:))"},
        {"copy:", "#selector(NSText.copy(_:))"},
        {"paste:", "#selector(NSText.paste(_:))"},
        {"delete:", "#selector(NSText.delete(_:))"},
        {"selectAll:", "#selector(NSText.selectAll(_:))"},
        {"showGuessPanel:", "#selector(NSText.showGuessPanel(_:))"},
        {"checkSpelling:", "#selector(NSText.checkSpelling(_:))"},
        {"underline:", "#selector(NSText.underline(_:))"},
        {"unscript:", "#selector(NSText.unscript(_:))"},
        {"superscript:", "#selector(NSText.superscript(_:))"},
        {"subscript:", "#selector(NSText.subscript(_:))"},
        {"copyFont:", "#selector(NSText.copyFont(_:))"},
        {"pasteFont:", "#selector(NSText.pasteFont(_:))"},
        {"alignLeft:", "#selector(NSText.alignLeft(_:))"},
        {"alignCenter:", "#selector(NSText.alignCenter(_:))"},
        {"alignRight:", "#selector(NSText.alignRight(_:))"},
        {"toggleRuler:", "#selector(NSText.toggleRuler(_:))"},
        {"copyRuler:", "#selector(NSText.copyRuler(_:))"},
        {"pasteRuler:", "#selector(NSText.pasteRuler(_:))"},
        {"changeFont:", "#selector(NSText.changeFont(_:))"},
        {"pasteAsPlainText:", "#selector(NSTextView.pasteAsPlainText(_:))"},
        {"performFindPanelAction:", "#selector(NSTextView.performFindPanelAction(_:))"},
        {"toggleContinuousSpellChecking:", "#selector(NSTextView.toggleContinuousSpellChecking(_:))"},
        {"toggleGrammarChecking:", "#selector(NSTextView.toggleGrammarChecking(_:))"},
        {"toggleAutomaticSpellingCorrection:", "#selector(NSTextView.toggleAutomaticSpellingCorrection(_:))"},
        {"orderFrontSubstitutionsPanel:", "#selector(NSTextView.orderFrontSubstitutionsPanel(_:))"},
        {"toggleSmartInsertDelete:", "#selector(NSTextView.toggleSmartInsertDelete(_:))"},
        {"toggleAutomaticQuoteSubstitution:", "#selector(NSTextView.toggleAutomaticQuoteSubstitution(_:))"},
        {"toggleAutomaticDashSubstitution:", "#selector(NSTextView.toggleAutomaticDashSubstitution(_:))"},
        {"toggleAutomaticLinkDetection:", "#selector(NSTextView.toggleAutomaticLinkDetection(_:))"},
        {"toggleAutomaticDataDetection:", "#selector(NSTextView.toggleAutomaticDataDetection(_:))"},
        {"toggleAutomaticTextReplacement:", "#selector(NSTextView.toggleAutomaticTextReplacement(_:))"},
        {"startSpeaking:", "#selector(NSTextView.startSpeaking(_:))"},
        {"stopSpeaking:", "#selector(NSTextView.stopSpeaking(_:))"},
        {"useStandardKerning:", "#selector(NSTextView.useStandardKerning(_:))"},
        {"turnOffKerning:", "#selector(NSTextView.turnOffKerning(_:))"},
        {"tightenKerning:", "#selector(NSTextView.tightenKerning(_:))"},
        {"loosenKerning:", "#selector(NSTextView.loosenKerning(_:))"},
        {"useStandardLigatures:", "#selector(NSTextView.useStandardLigatures(_:))"},
        {"turnOffLigatures:", "#selector(NSTextView.turnOffLigatures(_:))"},
        {"useAllLigatures:", "#selector(NSTextView.useAllLigatures(_:))"},
        {"raiseBaseline:", "#selector(NSTextView.raiseBaseline(_:))"},
        {"lowerBaseline:", "#selector(NSTextView.lowerBaseline(_:))"},
        {"alignJustified:", "#selector(NSTextView.alignJustified(_:))"},
        {"centerSelectionInVisibleArea:", "#selector(NSResponder.centerSelectionInVisibleArea(_:))"},
        {"uppercaseWord:", "#selector(NSResponder.uppercaseWord(_:))"},
        {"lowercaseWord:", "#selector(NSResponder.lowercaseWord(_:))"},
        {"capitalizeWord:", "#selector(NSResponder.capitalizeWord(_:))"},
        {"makeBaseWritingDirectionNatural:", "#selector(NSResponder.makeBaseWritingDirectionNatural(_:))"},
        {"makeBaseWritingDirectionLeftToRight:", "#selector(NSResponder.makeBaseWritingDirectionLeftToRight(_:))"},
        {"makeBaseWritingDirectionRightToLeft:", "#selector(NSResponder.makeBaseWritingDirectionRightToLeft(_:))"},
        {"makeTextWritingDirectionNatural:", "#selector(NSResponder.makeTextWritingDirectionNatural(_:))"},
        {"makeTextWritingDirectionLeftToRight:", "#selector(NSResponder.makeTextWritingDirectionLeftToRight(_:))"},
        {"makeTextWritingDirectionRightToLeft:", "#selector(NSResponder.makeTextWritingDirectionRightToLeft(_:))"},
        {"toggleToolbarShown:", "#selector(NSWindow.toggleToolbarShown(_:))"},
        {"runToolbarCustomizationPalette:", "#selector(NSWindow.runToolbarCustomizationPalette(_:))"},
        {"performMiniaturize:", "#selector(NSWindow.performMiniaturize(_:))"},
        {"performZoom:", "#selector(NSWindow.performZoom(_:))"},
        {"toggleFullScreen:", "#selector(NSWindow.toggleFullScreen(_:))"},
        {"orderFrontFontPanel:", "#selector(NSFontManager.orderFrontFontPanel(_:))"},
        {"addFontTrait:", "#selector(NSFontManager.addFontTrait(_:))"},
        {"modifyFont:", "#selector(NSFontManager.modifyFont(_:))"},
    };
    // Guards the table itself: an entry added or lost by accident stops the test before anything
    // is generated.
    ASSERT_EQ(actions.size(), 84u);

    // All items go into one submenu, so a single generation covers the table.
    std::string items;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const auto n = std::to_string(i);
        // The index makes title and ids unique. The stems A0, A1 and so on never repeat, so the
        // names stay free of the two-digit numbering and can be built from the index below.
        items += "<menuItem title=\"A" + n + "\" id=\"i" + n + "\"><connections><action selector=\"" +
                 actions[i].first + "\" target=\"-1\" id=\"a" + n + "\"/></connections></menuItem>";
    }
    const auto result = test::generatedObjects(macOS, withSubmenu(items));
    const auto found = declarations(test::linesOf(result.files.front()));
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(actions[i].first);
        const auto n = std::to_string(i);
        // The selector expression is checked in its place between the title and the empty key
        // equivalent, not merely somewhere in the file.
        EXPECT_TRUE(contains(found, "private lazy var menuFileItemA" + n + " = NSMenuItem(title: \"A" + n +
                                        "\", action: " + actions[i].second + ", keyEquivalent: \"\")"));
    }
    // No entry may be reported, the string selectors of undo and redo included. This sets them
    // apart from the unknown selectors of the next test.
    EXPECT_TRUE(flattenErrors(result).empty());
}

// An unknown selector still gives a usable item: the name is passed on as a string selector, and
// an error tells of it.
TEST_F(AKMenu, AnUnknownSelectorIsAStringSelectorReportedOnceHoweverOftenTheDocumentIsGenerated)
{
    // Known names are matched exactly. "Terminate:" differs from a known one only in its capital
    // letter and "terminate" only in the missing colon, and both count as unknown.
    for (const std::string selector : {"myAction:", "Terminate:", "terminate"}) {
        SCOPED_TRACE(selector);
        // Built by hand so that one source can be handed to the generator twice.
        const auto source = test::sourceFromText(test::documentXML(
            macOS, "<objects>" +
                       withSubmenu(R"(<menuItem title="Go" id="i"><connections><action selector=")" + selector +
                                   R"(" target="-1" id="a"/></connections></menuItem>)") +
                       "</objects>"));
        // The result is dropped on purpose. This run is there so that the next one could pick up
        // an error left over from it, and the count of one below shows that it does not.
        generateFiles(source, test::pinnedSettings());
        const auto result = generateFiles(source, test::pinnedSettings());
        EXPECT_TRUE(contains(declarations(test::linesOf(result.files.front())),
                             "private lazy var menuFileItemGo = NSMenuItem(title: \"Go\", action: Selector(\"" + selector +
                                 "\"), keyEquivalent: \"\")"));
        const auto errors = flattenErrors(result);
        // Asserted, because the lines below read the first error.
        ASSERT_EQ(errors.size(), 1u);
        // Compares the full description, including the name and number in front of the message, so
        // it has to be updated whenever those change.
        EXPECT_EQ(errors[0].description(),
                  "NSMenuItemInitializer:127 - Unexpected value \"" + selector + "\" for key \"selector\".");
        // The error is attributed to the item that holds the action, not to the action element.
        EXPECT_EQ(errors[0].type(), "MenuItemElement");
    }
}

// A separator is created without an action, so the selector never reaches the code. It is looked
// up all the same, and an unknown one gives the usual error.
TEST_F(AKMenu, ASeparatorsActionIsStillChecked)
{
    const auto result = test::generatedObjects(
        macOS, withSubmenu(R"(<menuItem isSeparatorItem="YES" id="i"><connections>)"
                           R"(<action selector="odd:" target="-1" id="a"/></connections></menuItem>)"));
    EXPECT_EQ(test::errorMessages(result), (Lines{"Unexpected value \"odd:\" for key \"selector\"."}));
}

// Parses the same tag under two document types. Only the macOS one may give the AppKit element;
// for iOS the cast has to fail.
TEST(AKMenuParsing, MenusAreAppKitMenusOnlyInAppKitDocuments)
{
    const auto appKit = test::parseObjects(macOS, R"(<menu id="m" title="File"><point key="canvasLocation" x="1" y="2"/></menu>)");
    // The menu is the first object of the document. The cast gives null for another element type,
    // which the next check catches before the pointer is used.
    const auto menu = std::dynamic_pointer_cast<AppKitMenuElement>(appKit->objects()->elements().front());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->superClass(), "NSMenu");
    EXPECT_EQ(menu->typeID(), "Menu");
    // The trait marks an element that gets a file of its own. A top-level menu has it, while a
    // submenu does not, as the next test shows.
    EXPECT_TRUE(menu->traits().contains(ElementTraits::definesFileUnit));
    // The canvas location is accepted as a child of the menu, so it must not be reported.
    EXPECT_TRUE(appKit->recursiveAllProcessingErrors().empty());

    const auto uiKit = test::parseObjects("iOS.CocoaTouch", R"(<menu id="m"/>)");
    EXPECT_EQ(std::dynamic_pointer_cast<AppKitMenuElement>(uiKit->objects()->elements().front()), nullptr);
}

// An application is only the holder of its main menu. The menu reached through it has to be
// treated like a top-level one, and the submenu below it like a variable.
TEST(AKMenuParsing, TheApplicationsMainMenuIsAFileOfItsOwnAndSubmenusAreNot)
{
    const auto document = test::parseObjects(
        macOS, R"(<application id="app" sceneMemberID="viewController"><menu key="mainMenu" title="Main" id="m">)"
               R"(<items><menuItem title="File" id="f"><menu key="submenu" title="File" id="s"/></menuItem></items>)"
               R"(</menu></application>)");
    EXPECT_TRUE(document->recursiveAllProcessingErrors().empty());
    const auto application = std::dynamic_pointer_cast<ApplicationElement>(document->objects()->elements().front());
    ASSERT_NE(application, nullptr);
    ASSERT_NE(application->menu(), nullptr);
    EXPECT_TRUE(application->menu()->traits().contains(ElementTraits::definesFileUnit));
    // Goes from the menu to its items element and from there to the list of items, so the submenu
    // is reached only through its item.
    const auto items = application->menu()->items()->items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FALSE(items[0]->traits().contains(ElementTraits::performContextRegistration));
    ASSERT_NE(items[0]->menu(), nullptr);
    EXPECT_FALSE(items[0]->menu()->traits().contains(ElementTraits::definesFileUnit));

    const auto result = test::generatedObjects(macOS, R"(<application id="app"><menu key="mainMenu" title="Main" id="m"/></application>)");
    // One file, carrying the menu's id "m" and not the application's "app", so the application
    // adds no file of its own.
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(result.files[0].objectID, "m");
}

// Unknown parts are reported and do not stop the parse: the item among them is still found
// afterwards.
TEST(AKMenuParsing, UnsupportedAttributesAndChildrenOfItemsAreReported)
{
    const auto document = test::parseObjects(
        macOS, R"(<menu id="m"><items odd="1"><menuItem title="A" image="star" id="i"><string key="toolTip">t</string>)"
               R"(</menuItem><separator/></items></menu>)");
    // Type and message are joined for the printout, so a wrong count shows which element each
    // error came from.
    std::vector<std::string> kinds;
    for (const auto& error : document->recursiveAllProcessingErrors())
        kinds.push_back(error.type() + ": " + error.kind().message());
    // The four are the "odd" attribute and the <separator/> element of the item list, and the
    // image attribute and the tool tip string of the item.
    ASSERT_EQ(kinds.size(), 4u) << ::testing::PrintToString(kinds);
    const auto items = itemsOf(document);
    // The <separator/> element does not become an item. Separators are menu items with a flag.
    ASSERT_EQ(items.size(), 1u);
    // Errors stay on the element they concern: the image and the tool tip belong to the item, and
    // the other two are not repeated on it.
    ASSERT_EQ(items[0]->processingErrors().size(), 2u);
}

// The stem is the part of a variable's name that an item contributes, before the menu's prefix and
// any number are added.
TEST(AKMenuParsing, AnItemsStemIsSeparatorOrItsTitleAsAnIdentifier)
{
    // The separator flag wins over the title "X". "Open Recent" is joined to OpenRecent, and the
    // ellipsis of "Save As…" is dropped. A title of nothing but an ellipsis leaves no characters
    // for an identifier and gives no stem, just like the last item, which has no title and whose
    // flag is "NO".
    const auto document = test::parseObjects(
        macOS, R"(<menu id="m"><items><menuItem isSeparatorItem="YES" title="X" id="1"/>)"
               R"(<menuItem title="Open Recent" id="2"/><menuItem id="3"><string key="title">Save As…</string></menuItem>)"
               R"(<menuItem title="…" id="4"/><menuItem isSeparatorItem="NO" id="5"/></items></menu>)");
    // Optional strings keep a missing stem apart from an empty one, and the comparison below
    // expects it to be missing.
    std::vector<std::optional<std::string>> stems;
    for (const auto& item : itemsOf(document))
        stems.push_back(item->variableNameStem());
    EXPECT_EQ(stems, (std::vector<std::optional<std::string>>{"Separator", "OpenRecent", "SaveAs", std::nullopt,
                                                              std::nullopt}));
}

}  // namespace
}  // namespace ondrix
