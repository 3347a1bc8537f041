/*
 * Runs small macOS documents through the generator and compares the Swift text that comes out for
 * window toolbars, their items and a touch bar. Most tests build the document with
 * windowWithToolbar, generate it with test::generatedObjects, pick the toolbar's file by its
 * object id and compare the statements of setupUI. Two tests stop at test::parseObjects instead,
 * because they look at recorded errors and at a parsed property rather than at files. The helpers
 * are tied together by the fixed id "tb", and by the line "delegate = self" that toolbarSetup
 * strips.
 */
#include "Support/AppKitTestSupport.h"
#include "Support/DocumentFixtures.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarItemElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view macOS = "MacOSX.Cocoa";

// A window holding a toolbar with the attributes given and the allowed and default lists given.
std::string windowWithToolbar(std::string_view toolbar, std::string_view allowed, std::string_view defaults = "")
{
    // The attribute text is pasted straight after id="tb" and its space, so it must be plain XML
    // attributes and may be empty. Both list elements are written even when their text is empty,
    // so a toolbar without items has empty lists, not absent ones.
    return R"(<window id="w"><toolbar key="toolbar" id="tb" )" + std::string(toolbar) + "><allowedToolbarItems>" +
           std::string(allowed) + "</allowedToolbarItems><defaultToolbarItems>" + std::string(defaults) +
           "</defaultToolbarItems></toolbar></window>";
}

// setupUI's lines without the blank lines between its groups.
Lines setupOf(const GeneratorFile& file)
{
    Lines lines;
    for (auto& line : test::methodLines(file, "setupUI")) {
        // Only blank lines go. Indentation within the method stays, so a statement inside an
        // availability block is expected with three leading spaces.
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

// Returns a pointer into result.files, so the result must outlive it; callers keep the result in a
// local variable. It is null if no file has the id that windowWithToolbar writes, which is why
// callers check it before use.
const GeneratorFile* toolbarFile(const GeneratorResult& result)
{
    for (const auto& file : result.files) {
        if (file.objectID == "tb")
            return &file;
    }
    return nullptr;
}

// The toolbar's set-up without the statement that makes it its own delegate.
Lines toolbarSetup(std::string_view toolbar, std::string_view allowed, std::string_view defaults = "")
{
    const auto result = test::generatedObjects(macOS, windowWithToolbar(toolbar, allowed, defaults));
    const auto* file = toolbarFile(result);
    // gtest's ASSERT macros need a function returning void, so a missing file is reported as a
    // marker line. The caller's comparison then fails and prints it.
    if (!file)
        return {"no toolbar file"};
    auto lines = setupOf(*file);
    // A toolbar without items has no such line and the erase does nothing, so one helper serves
    // both the toolbar tests and the item tests.
    std::erase(lines, "delegate = self");
    return lines;
}

TEST(Toolbar, IsAFileOfItsOwnThatTheWindowCreates)
{
    const auto result = test::generatedObjects(
        macOS, windowWithToolbar(R"(prefersToBeShown="YES" implicitIdentifier="I" explicitIdentifier="E")", ""));
    // The count is asserted, not just expected, because files[0], the window's file, is indexed
    // below.
    ASSERT_EQ(result.files.size(), 2u);
    const auto* file = toolbarFile(result);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->fileName, "Toolbar.swift");
    const auto lines = test::linesOf(*file);
    // Without items it needs no delegate.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "class Toolbar: NSToolbar {"), lines.end()) << file->text();
    // The comparison covers the whole method: prefersToBeShown becomes isVisible, while the two
    // identifiers leave no statement in setupUI.
    EXPECT_EQ(setupOf(*file), Lines{"isVisible = true"});
    EXPECT_EQ(setupOf(result.files[0]), Lines{"toolbar = Toolbar()"}) << result.files[0].text();
}

// Each window creates its own toolbar's class, under the name its file has; a window inside a window
// controller is the controller's variable.
TEST(Toolbar, EachWindowCreatesTheClassOfItsToolbar)
{
    const auto twoWindows = test::generatedObjects(
        macOS, windowWithToolbar("", "") + R"(<window id="w2"><toolbar key="toolbar" id="tb2"/></window>)");
    // The indices below rely on the order of the files: the two windows come at 0 and 1, and the
    // second toolbar at 3. The number that tells the second class apart must be the same in its
    // file name and in the window's statement, Toolbar2 in both.
    ASSERT_EQ(twoWindows.files.size(), 4u);
    EXPECT_EQ(setupOf(twoWindows.files[0]), Lines{"toolbar = Toolbar()"}) << twoWindows.files[0].text();
    EXPECT_EQ(setupOf(twoWindows.files[1]), Lines{"toolbar = Toolbar2()"}) << twoWindows.files[1].text();
    EXPECT_EQ(twoWindows.files[3].fileName, "Toolbar2.swift");

    const auto controller = test::generatedObjects(
        macOS, R"(<windowController id="c"><window key="window" id="w"><toolbar key="toolbar" id="tb"/></window></windowController>)");
    ASSERT_FALSE(controller.files.empty());
    // The statement needs the receiver customWindow here, because the generated class is the
    // controller and not the window. In the window's own class above the same assignment has no
    // receiver.
    EXPECT_NE(controller.files[0].text().find("      customWindow.toolbar = Toolbar()\n"), std::string::npos)
        << controller.files[0].text();
}

// A toolbar takes its items from its delegate; the class is its own, giving the allowed items and, as the
// toolbar shows them, the default ones in the document's order.
TEST(Toolbar, ItIsTheDelegateThatGivesItsItemsInTheDocumentsOrder)
{
    // The allowed list numbers the items: a is toolbarItem1, s is toolbarItem2 and r is
    // toolbarItem3. The default list r, s, a, s, gone therefore reads 3, 2, 1, 2: a repeated
    // reference is kept, and "gone", which matches no item, is left out.
    const auto result = test::generatedObjects(
        macOS, windowWithToolbar("", R"(<toolbarItem explicitItemIdentifier="add" label="Add" id="a"/>)"
                                     R"(<toolbarItem implicitItemIdentifier="NSToolbarFlexibleSpaceItem" id="s"/>)"
                                     R"(<toolbarItem explicitItemIdentifier="remove" label="Remove" id="r"/>)",
                                 R"(<toolbarItem reference="r"/><toolbarItem reference="s"/><toolbarItem reference="a"/>)"
                                 R"(<toolbarItem reference="s"/><toolbarItem reference="gone"/>)"));
    const auto* file = toolbarFile(result);
    ASSERT_TRUE(file);
    const auto text = file->text();
    EXPECT_NE(text.find("class Toolbar: NSToolbar, NSToolbarDelegate {\n"), std::string::npos) << text;
    EXPECT_EQ(setupOf(*file).front(), "delegate = self");
    // Each expected body starts with an empty string because the generated method has a blank line
    // after its head.
    const struct {
        const char* head;
        Lines body;
    } methods[] = {
        {"   func toolbarAllowedItemIdentifiers(_ toolbar: NSToolbar) -> [NSToolbarItem.Identifier] {\n",
         {"", "return [toolbarItem1.itemIdentifier, toolbarItem2.itemIdentifier, toolbarItem3.itemIdentifier]"}},
        {"   func toolbarDefaultItemIdentifiers(_ toolbar: NSToolbar) -> [NSToolbarItem.Identifier] {\n",
         {"", "return [toolbarItem3.itemIdentifier, toolbarItem2.itemIdentifier, toolbarItem1.itemIdentifier, "
              "toolbarItem2.itemIdentifier]"}},
        {"   func toolbar(_ toolbar: NSToolbar, itemForItemIdentifier itemIdentifier: NSToolbarItem.Identifier, "
         "willBeInsertedIntoToolbar flag: Bool) -> NSToolbarItem? {\n",
         {"", "return [toolbarItem1, toolbarItem2, toolbarItem3].first { $0.itemIdentifier == itemIdentifier }"}},
    };
    for (const auto& method : methods) {
        SCOPED_TRACE(method.head);
        const auto head = text.find(method.head);
        ASSERT_NE(head, std::string::npos) << text;
        Lines body;
        std::size_t at = head + std::string_view(method.head).size();
        // Walks the text line by line from the end of the head until a line starts with three
        // spaces and a brace, the method's own closing line. Body lines are indented by six
        // spaces, so they can't match that test. The end is searched anew after each step because
        // the position has moved.
        for (std::size_t end = text.find('\n', at); text.compare(at, 4, "   }") != 0; end = text.find('\n', at)) {
            const auto line = text.substr(at, end - at);
            // Cuts the six spaces of indentation. An empty line is taken as it is, since substr(6)
            // throws on a shorter string.
            body.push_back(line.empty() ? line : line.substr(6));
            at = end + 1;
        }
        EXPECT_EQ(body, method.body);
    }
}

// The explicit identifier wins over the implicit one, and with neither the identifier is an empty
// string. A quote in the attribute must come out escaped, as a\"b, or the Swift literal would end
// early. The super call has to precede setupUI because Swift allows no method call on self before
// the superclass is initialized.
TEST(Toolbar, ItsInitializerRunsTheSetUpSoTheItemsExist)
{
    // Before: no initializer, so setupUI never ran.
    const struct {
        const char* toolbar;
        const char* superCall;
    } cases[] = {
        {R"(implicitIdentifier="I" explicitIdentifier="E")", R"(      super.init(identifier: NSToolbar.Identifier("E")))"},
        {R"(implicitIdentifier="I")", R"(      super.init(identifier: NSToolbar.Identifier("I")))"},
        {R"(implicitIdentifier="a&quot;b")", R"(      super.init(identifier: NSToolbar.Identifier("a\"b")))"},
        {"", R"(      super.init(identifier: NSToolbar.Identifier("")))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toolbar);
        const auto result = test::generatedObjects(
            macOS, windowWithToolbar(c.toolbar, R"(<toolbarItem implicitItemIdentifier="clear" label="Clear" id="c"/>)"));
        const auto* file = toolbarFile(result);
        ASSERT_TRUE(file);
        const auto lines = test::linesOf(*file);
        const auto init = std::find(lines.begin(), lines.end(), "   init() {");
        ASSERT_NE(init, lines.end()) << file->text();
        // Three lines after the head are read below, so the distance to the end must be at least
        // four.
        ASSERT_GT(lines.end() - init, 3);
        EXPECT_EQ(*(init + 1), c.superCall);
        EXPECT_EQ(*(init + 2), "      setupUI()");
        EXPECT_EQ(*(init + 3), "   }");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "   required init?(coder: NSCoder) {"), 0);
    }
}

TEST(Toolbar, SettingsWriteTheirStatements)
{
    // Statements come out in alphabetical order, not in the order of the attributes:
    // autosavesConfiguration is written first in the document, yet allowsUserCustomization heads
    // the result.
    EXPECT_EQ(toolbarSetup(R"(autosavesConfiguration="NO" allowsUserCustomization="NO" showsBaselineSeparator="NO" )"
                           R"(displayMode="iconAndLabel" sizeMode="regular")",
                           ""),
              (Lines{"allowsUserCustomization = false", "autosavesConfiguration = false", "displayMode = .iconAndLabel",
                     "showsBaselineSeparator = false", "sizeMode = .regular"}));
}

TEST(Toolbar, ModesOutsideTheirTablesAreRecorded)
{
    // Parsing alone is enough, since the errors are read from the document. They are expected in
    // the order in which the attributes are written, sizeMode before displayMode.
    const auto document = test::parseObjects(macOS, windowWithToolbar(R"(sizeMode="large" displayMode="both")", ""));
    Lines attributes;
    for (const auto& error : document->recursiveAllProcessingErrors()) {
        const auto* miss = error.kind().as<OndrixError::Kind::UnableToEncodeEnumeration>();
        // An error of another kind ends the test here, so the list compared below holds nothing
        // but failed enumeration lookups.
        ASSERT_TRUE(miss) << error.description();
        attributes.push_back(miss->attribute.attributeName() + "=" + miss->value);
        EXPECT_EQ(error.file(), "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarElement");
    }
    EXPECT_EQ(attributes, (Lines{"sizeMode=large", "displayMode=both"}));
}

// The identifier follows the same choice as the toolbar's: explicit, then implicit, then empty. A
// custom class replaces only the class name in the call and leaves the argument alone.
TEST(ToolbarItem, IsCreatedWithItsIdentifier)
{
    const struct {
        const char* name;
        std::string item;
        std::string declaration;
    } cases[] = {
        {"explicit", R"(<toolbarItem implicitItemIdentifier="I" explicitItemIdentifier="E" id="i"/>)",
         R"(NSToolbarItem(itemIdentifier: NSToolbarItem.Identifier("E")))"},
        {"implicit", R"(<toolbarItem implicitItemIdentifier="NSToolbarPrintItem" id="i"/>)",
         R"(NSToolbarItem(itemIdentifier: NSToolbarItem.Identifier("NSToolbarPrintItem")))"},
        {"none", R"(<toolbarItem id="i"/>)", R"(NSToolbarItem(itemIdentifier: NSToolbarItem.Identifier("")))"},
        {"custom class", R"(<toolbarItem explicitItemIdentifier="E" customClass="ShareItem" id="i"/>)",
         R"(ShareItem(itemIdentifier: NSToolbarItem.Identifier("E")))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = test::generatedObjects(macOS, windowWithToolbar("", c.item));
        const auto* file = toolbarFile(result);
        ASSERT_TRUE(file);
        // The leading " = " pins the match to the start of the initializer expression, so a longer
        // class name ending in the expected one doesn't pass.
        EXPECT_NE(file->text().find(" = " + c.declaration), std::string::npos) << file->text();
    }
}

// Whole lists are compared, so an attribute without a statement shows up by its absence:
// sizingBehavior writes nothing. Some names change on the way, such as selectable to isEnabled. A
// tag of 0 is still written, and maxSize precedes minSize although the document has them the other
// way round.
TEST(ToolbarItem, SettingsWriteTheirStatements)
{
    const struct {
        std::string item;
        Lines expected;
    } cases[] = {
        {R"(<toolbarItem id="i" label="Clear" paletteLabel="Clear All" title="T" tag="-1" selectable="YES" )"
         R"(bordered="YES" autovalidates="NO" reference="r" sizingBehavior="auto" visibilityPriority="1000"/>)",
         {"toolbarItem.autovalidates = false", "toolbarItem.isBordered = true", "toolbarItem.isEnabled = true",
          "toolbarItem.label = \"Clear\"", "toolbarItem.paletteLabel = \"Clear All\"",
          "toolbarItem.reference = \"r\"", "toolbarItem.tag = -1", "toolbarItem.title = \"T\"",
          "toolbarItem.visibilityPriority = NSToolbarItem.VisibilityPriority(1000)"}},
        {R"(<toolbarItem id="i" navigational="YES"/>)",
         {"if #available(macOS 11.0, *) {", "   toolbarItem.isNavigational = true", "}"}},
        {R"(<toolbarItem id="i" tag="0"><size key="minSize" width="72" height="72"/>)"
         R"(<size key="maxSize" width="80" height="72"/></toolbarItem>)",
         {"toolbarItem.maxSize = CGSize(width: 80, height: 72)", "toolbarItem.minSize = CGSize(width: 72, height: 72)",
          "toolbarItem.tag = 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(toolbarSetup("", c.item), c.expected);
    }
}

TEST(ToolbarItem, ACatalogPutsTheImageBehindTheAvailabilityCheck)
{
    const auto plain = toolbarSetup("", R"(<toolbarItem id="i" image="NSTrashEmpty"/>)");
    ASSERT_EQ(plain.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test; the image
    // expression after it is left open.
    EXPECT_EQ(plain[0].rfind("toolbarItem.image = ", 0), 0u) << plain[0];

    // Two spellings lead to the same guarded form: a catalog attribute on the item, and an
    // imageReference child even without a catalog. The statement then takes three lines, the
    // check, the assignment and the closing brace.
    for (const std::string item : {R"(<toolbarItem id="i" image="trash" catalog="system"/>)",
                                    R"(<toolbarItem id="i"><imageReference key="image" image="trash"/></toolbarItem>)"}) {
        SCOPED_TRACE(item);
        const auto lines = toolbarSetup("", item);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], "if #available(macOS 11.0, *) {");
        EXPECT_EQ(lines[1].rfind("   toolbarItem.image = ", 0), 0u) << lines[1];
        EXPECT_EQ(lines[1].find("catalog"), std::string::npos) << lines[1];
    }
}

TEST(ToolbarItem, ACustomViewIsNamedAfterTheItemAndAssignedToIt)
{
    const auto result = test::generatedObjects(
        macOS, windowWithToolbar("", R"(<toolbarItem explicitItemIdentifier="search" id="i">)"
                                     R"(<view key="view" id="sv"><rect key="frame" x="0" y="0" width="96" height="22"/>)"
                                     R"(</view></toolbarItem>)"));
    const auto* file = toolbarFile(result);
    ASSERT_TRUE(file);
    const auto setup = setupOf(*file);
    ASSERT_FALSE(setup.empty());
    // The assignment is the last statement of setupUI. The view's name is the item's variable name
    // plus "View"; the identifier "search" plays no part in it.
    EXPECT_EQ(setup.back(), "toolbarItem.view = toolbarItemView");
    EXPECT_NE(file->text().find("lazy var toolbarItemView = NSView()"), std::string::npos) << file->text();
}

TEST(ToolbarItem, ItemsOfTheDefaultListAreNoItemsOfTheirOwn)
{
    const auto result = test::generatedObjects(
        macOS, windowWithToolbar("", R"(<toolbarItem label="A" id="a"/>)", R"(<toolbarItem reference="a"/>)"));
    const auto* file = toolbarFile(result);
    ASSERT_TRUE(file);
    EXPECT_EQ(setupOf(*file), (Lines{"delegate = self", "toolbarItem.label = \"A\""}));
    const auto lines = test::linesOf(*file);
    // The open bracket in the search text matters: it counts constructor calls and passes over
    // type names such as NSToolbarItem.Identifier. A second call would mean that the reference had
    // created an item.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("NSToolbarItem(") != std::string::npos; }),
              1);
}

// The value is placed between the brackets of VisibilityPriority(...) in the generated code, so
// text that isn't a number could change the statement itself. It must yield an empty value and one
// error.
TEST(ToolbarItem, AVisibilityPriorityThatIsNotANumberIsRefused)
{
    const auto document =
        test::parseObjects(macOS, windowWithToolbar("", R"(<toolbarItem id="i" visibilityPriority="1) + evil("/>)"));
    const auto items = document->context()->elementsOf<NSToolbarItemElement>();
    ASSERT_EQ(items.size(), 1u);
    const auto priority = items[0]->propertyFor<NSToolbarItemElement::VisibilityPriorityPropety>();
    ASSERT_TRUE(priority);
    const test::TestEncodingContext context;
    // The value is asked for before the errors are read, so that the attempt to encode it comes
    // first.
    EXPECT_EQ(priority->value(context).string(), "");
    ASSERT_EQ(priority->encodingErrors().size(), 1u);
    EXPECT_TRUE(priority->encodingErrors()[0].kind().as<OndrixError::Kind::UnableToEncode>());
}

// Neither the attribute "odd" nor the nested item may be reported. The plain view beside the touch
// bar gives the result one file, which shows that generation went on and that the touch bar added
// none.
TEST(TouchBar, IsAcceptedWithoutErrorsOrCode)
{
    const auto result = test::generatedObjects(
        macOS, R"(<touchBar id="t" odd="1"><touchBarItems><touchBarItem id="x"/></touchBarItems></touchBar>)"
               R"(<view id="v"/>)");
    EXPECT_TRUE(result.allProcessingErrors().empty());
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(result.files[0].objectID, "v");
}

}  // namespace
}  // namespace ondrix
