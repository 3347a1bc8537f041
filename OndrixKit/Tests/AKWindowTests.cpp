/*
 * Checks the Swift code generated for macOS windows and window controllers, together with the
 * errors and model values behind it. Generation tests put a small XML fragment into a document and
 * compare either the whole setupUI body, through setupOf, or a run of consecutive lines, through
 * expectLinesFrom. Tests of errors and element properties stop after parsing and reach the
 * elements through the document. A window at the top level becomes a class of its own, so its
 * statements have no receiver; a window inside a controller becomes a lazy variable of the
 * controller's class, and its statements start with that variable's name.
 */
#include "Support/AppKitTestSupport.h"
#include "Support/DocumentFixtures.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Elements/Windows/AKWindowElement.h"
#include "OndrixKit/Parsing/Elements/Windows/WindowControllerElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view macOS = "MacOSX.Cocoa";

// setupUI's lines without the blank lines between its groups.
Lines setupOf(const GeneratorResult& result)
{
    Lines lines;
    // The returned vector lives until the loop ends, so its strings can be moved out instead of
    // copied.
    for (auto& line : test::setupLines(result)) {
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

// The lines of the file from the first one equal to the first expected line, as many as `expected` holds.
void expectLinesFrom(const GeneratorFile& file, const Lines& expected)
{
    const auto lines = test::linesOf(file);
    // `expected` must not be empty, because its first line is the anchor. Only the first match in
    // the file is tried: if that line occurs again further down, the later place is not
    // considered.
    const auto start = std::find(lines.begin(), lines.end(), expected.front());
    // A failed ASSERT leaves this helper only; the calling test carries on with its next
    // statement.
    ASSERT_NE(start, lines.end()) << file.text();
    // The length is checked first because the range built below would otherwise run past the end
    // of the file's lines.
    ASSERT_GE(std::distance(start, lines.end()), static_cast<std::ptrdiff_t>(expected.size())) << file.text();
    EXPECT_EQ(Lines(start, start + static_cast<std::ptrdiff_t>(expected.size())), expected) << file.text();
}

// The pointer refers into `result.files`, so it is valid only as long as the result is. It is null
// when no file was generated for the object.
const GeneratorFile* fileFor(const GeneratorResult& result, std::string_view objectID)
{
    for (const auto& file : result.files) {
        if (file.objectID == objectID)
            return &file;
    }
    return nullptr;
}

// The first window the document's context knows, or null when there is none, which is why callers
// assert the result before using it.
std::shared_ptr<AKWindowElement> parsedWindow(const std::shared_ptr<DocumentElement>& document)
{
    const auto windows = document->context()->elementsOf<AKWindowElement>();
    return windows.empty() ? nullptr : windows.front();
}

// The kinds of the processing errors recorded anywhere in the document, as their messages.
Lines errorsOf(std::string_view objects)
{
    const auto document = test::parseObjects(macOS, objects);
    Lines messages;
    for (const auto& error : document->recursiveAllProcessingErrors())
        messages.push_back(error.kind().message());
    return messages;
}

TEST(AKWindow, ATopLevelWindowCallsTheDesignatedInitializerAndEndsWithItsContentView)
{
    // The style mask and content rect are arguments of the initializer, while the title and
    // content view are left for setupUI. The content view brings a frame and an autoresizing mask
    // of its own, to show further down that neither is written.
    const auto result = test::generatedObjects(
        macOS, R"(<window title="Main" id="w"><windowStyleMask key="styleMask" titled="YES" closable="YES"/>)"
               R"(<rect key="contentRect" x="196" y="240" width="480" height="270"/>)"
               R"(<view key="contentView" id="v"><rect key="frame" x="0.0" y="0.0" width="480" height="270"/>)"
               R"(<autoresizingMask key="autoresizingMask"/></view></window>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    EXPECT_EQ(file.fileName, "Window.swift");
    expectLinesFrom(file, {"class Window: NSWindow {"});
    // The four lines must follow each other directly, which also fixes the order: setupUI runs on
    // self, and Swift allows that only after super.init has returned.
    expectLinesFrom(file, {
                              "   init() {",
                              "      super.init(contentRect: CGRect(x: 196, y: 240, width: 480, height: 270), "
                              "styleMask: [.titled, .closable], backing: .buffered, defer: true)",
                              "      setupUI()",
                              "   }",
                          });
    // Before: "init()" alone, and an NSWindow subclass must provide the coding initializer.
    expectLinesFrom(file, {"   required init?(coder: NSCoder) {"});
    const auto setup = setupOf(result);
    ASSERT_FALSE(setup.empty());
    // Assigning the content view is the last step, after the window's own attributes such as the
    // title.
    EXPECT_EQ(setup.back(), "contentView = view");
    EXPECT_EQ(std::count(setup.begin(), setup.end(), "title = \"Main\""), 1);
    // The content view's frame and autoresizing mask are in the document but must leave no trace
    // in setupUI, since a window sizes its content view itself.
    for (const auto& line : setup)
        EXPECT_EQ(line.find("frame"), std::string::npos) << line;
    for (const auto& line : setup)
        EXPECT_EQ(line.find("autoresizingMask"), std::string::npos) << line;
    // The class is the window here, so it must not also declare a variable that holds one.
    EXPECT_EQ(file.text().find("lazy var window"), std::string::npos) << file.text();
}

TEST(AKWindow, CreationArgumentsHaveDefaults)
{
    // Without a contentRect the code uses (100, 100, 640, 480), without a style mask `[]`, and
    // without `deferred` it passes `defer: true`. A mask flag set to NO is left out, so HUD="YES"
    // with titled="NO" gives `[.hudWindow]`.
    const struct {
        const char* name;
        std::string window;
        std::string creation;
    } cases[] = {
        {"nothing given", R"(<window id="w"/>)",
         "super.init(contentRect: CGRect(x: 100, y: 100, width: 640, height: 480), styleMask: [], "
         "backing: .buffered, defer: true)"},
        {"not deferred", R"(<window deferred="NO" id="w"><windowStyleMask key="styleMask" HUD="YES" titled="NO"/>)"
                         R"(</window>)",
         "super.init(contentRect: CGRect(x: 100, y: 100, width: 640, height: 480), styleMask: [.hudWindow], "
         "backing: .buffered, defer: false)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = test::generatedObjects(macOS, c.window);
        ASSERT_EQ(result.files.size(), 1u);
        expectLinesFrom(result.files[0], {"   init() {", "      " + c.creation});
        // Whatever went into the initializer must not be repeated as a statement in setupUI.
        EXPECT_TRUE(setupOf(result).empty());
    }
}

TEST(AKWindow, AttributesWriteTheirStatements)
{
    // Expected lines stand in alphabetical order of their statements, not in document order:
    // `releasedWhenClosed` precedes `oneShot` in the first case, yet `isOneShot` is written first.
    // Members that exist only from macOS 11 on come wrapped in an availability check. Some words
    // change on the way, as `compact` becomes `.unifiedCompact`, and the border's `minY="32"`
    // becomes a call with the edge as its argument.
    const struct {
        std::string attributes;
        std::string inside;
        Lines expected;
    } cases[] = {
        {R"(title="Main" releasedWhenClosed="NO" restorable="NO" oneShot="NO" visibleAtLaunch="NO" )"
         R"(animationBehavior="default" identifier="main" deferred="NO" key="window")",
         "",
         {"isOneShot = false", "isReleasedWhenClosed = false", "isRestorable = false", "title = \"Main\""}},
        {R"(toolbarStyle="compact")", "", {"if #available(macOS 11.0, *) {", "   toolbarStyle = .unifiedCompact", "}"}},
        {R"(separatorStyle="line")", "",
         {"if #available(macOS 11.0, *) {", "   titlebarSeparatorStyle = .line", "}"}},
        {R"(subtitle="Sub")", "", {"if #available(macOS 11.0, *) {", "   subtitle = \"Sub\"", "}"}},
        {R"(animationBehavior="alertPanel" tabbingMode="preferred" titleVisibility="hidden")", "",
         {"animationBehavior = .alertPanel", "tabbingMode = .preferred", "titleVisibility = .hidden"}},
        {R"(frameAutosaveName="")", "", {}},
        {R"(frameAutosaveName="Main")", "", {"setFrameAutosaveName(NSWindow.FrameAutosaveName(\"Main\"))"}},
        {R"(appearanceType="darkAqua" hasShadow="NO")", "",
         {"appearance = NSAppearance(named: .darkAqua)", "hasShadow = false"}},
        {"",
         R"(<windowPositionMask key="initialPositionMask" leftStrut="YES"/><rect key="screenRect" x="0" y="0" )"
         R"(width="1" height="1"/><value key="minSize" type="size" width="100" height="50"/>)"
         R"(<contentBorderThickness minY="32"/><windowCollectionBehavior key="collectionBehavior" managed="YES"/>)",
         {"collectionBehavior = NSWindow.CollectionBehavior([.managed])", "minSize = CGSize(width: 100, height: 50)",
          "setContentBorderThickness(32, for: NSRectEdge.minY)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes + c.inside);
        const auto result =
            test::generatedObjects(macOS, "<window id=\"w\" " + c.attributes + ">" + c.inside + "</window>");
        // Comparing the whole body also proves that attributes such as `visibleAtLaunch` and
        // `identifier`, and children such as `screenRect` and `initialPositionMask`, write no
        // statement.
        EXPECT_EQ(setupOf(result), c.expected);
    }
}

TEST(AKWindow, RuntimeAttributesAndAccessibilityGoOnTheWindow)
{
    // The same children go under a top-level window and under a controller's window, so the two
    // results differ only in the receiver of the calls.
    const std::string children =
        R"(<userDefinedRuntimeAttributes><userDefinedRuntimeAttribute type="number" keyPath="level">)"
        R"(<integer key="value" value="3"/></userDefinedRuntimeAttribute></userDefinedRuntimeAttributes>)"
        R"(<accessibility identifier="main"/>)";
    const auto root = test::generatedObjects(macOS, "<window id=\"w\">" + children + "</window>");
    // The accessibility call comes first although its element is last in the document.
    EXPECT_EQ(setupOf(root), (Lines{"setAccessibilityIdentifier(\"main\")", "setValue(3, forKeyPath: \"level\")"}));
    EXPECT_TRUE(root.allProcessingErrors().empty() && root.allEncodingErrors().empty());

    const auto owned = test::generatedObjects(
        macOS, R"(<windowController id="c"><window key="window" id="w">)" + children + "</window></windowController>");
    // The controller's setupUI may hold other lines too, so the two statements are looked up one
    // by one instead of comparing the body.
    const auto lines = test::setupLines(owned);
    for (const auto* expected : {"customWindow.setAccessibilityIdentifier(\"main\")",
                                 "customWindow.setValue(3, forKeyPath: \"level\")"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
}

TEST(AKWindow, ValuesOutsideTheTablesAndUnclaimedChildrenAreRecorded)
{
    // The expected text is built from the error kind itself, so rewording a message does not break
    // the test. `titleVisibility` differs from the other two: its error is UnableToEncode, which
    // carries the property type's name where the others carry the attribute.
    const struct {
        std::string window;
        std::string message;
    } cases[] = {
        {R"(<window id="w" tabbingMode="automatic"/>)",
         OndrixError::Kind(OndrixError::Kind::UnableToEncodeEnumeration{AttributeType("tabbingMode"), "automatic"})
             .message()},
        {R"(<window id="w" titleVisibility="visible"/>)",
         OndrixError::Kind(OndrixError::Kind::UnableToEncode{"EnumerationProperty", "visible"}).message()},
        {R"(<window id="w" separatorStyle="thick"/>)",
         OndrixError::Kind(OndrixError::Kind::UnableToEncodeEnumeration{AttributeType("separatorStyle"), "thick"})
             .message()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_EQ(errorsOf(c.window), Lines{c.message});
    }

    // The document's attribute is `separatorStyle`, as the cases above use it.
    // `titlebarSeparatorStyle` is the name of the Swift member and is reported when it turns up as
    // an attribute.
    const auto unclaimed = errorsOf(R"(<window id="w" titlebarSeparatorStyle="line"><rect key="frame" x="0" y="0" )"
                                    R"(width="1" height="1"/><rect key="screenRect" x="0" y="0" width="1" height="1"/>)"
                                    R"(</window>)");
    // The attribute's error comes before the one about the child element, and the indexes below
    // rely on that order.
    ASSERT_EQ(unclaimed.size(), 2u);
    EXPECT_NE(unclaimed[0].find("titlebarSeparatorStyle"), std::string::npos) << unclaimed[0];
    EXPECT_NE(unclaimed[1].find("rect"), std::string::npos) << unclaimed[1];
}

TEST(AKWindow, AnErroneousCaseIsStillWrittenAndMarked)
{
    // The same document as in the first case of the test above, which expects exactly one error
    // for it.
    const auto document = test::parseObjects(macOS, R"(<window id="w" tabbingMode="automatic"/>)");
    const auto window = parsedWindow(document);
    ASSERT_TRUE(window);
    // The lookup goes by property type alone, which is enough here because the document gives the
    // window a single enumeration attribute.
    const auto mode = window->propertyFor<EnumerationProperty>();
    ASSERT_TRUE(mode);
    // The unknown word does not remove the property: it stays on the window and still counts as
    // encodable, next to the recorded error.
    EXPECT_TRUE(mode->traits().isEncodable());
    EXPECT_EQ(mode->enumerationValue(), "");
}

TEST(AKWindow, ACustomClassNSPanelMakesAPanel)
{
    // `NSPanel` is used up by choosing the superclass and type, so no custom class remains.
    // Another name, such as `MyWindow`, leaves the NSWindow superclass alone and is kept as the
    // custom class.
    const struct {
        const char* customClass;
        const char* superClass;
        const char* typeID;
        std::optional<std::string> remaining;
    } cases[] = {
        {"NSPanel", "NSPanel", "Panel", std::nullopt},
        {"MyWindow", "NSWindow", "Window", "MyWindow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.customClass);
        const auto document =
            test::parseObjects(macOS, std::string(R"(<window id="w" customClass=")") + c.customClass + "\"/>");
        const auto window = parsedWindow(document);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->superClass(), c.superClass);
        EXPECT_EQ(window->typeID(), c.typeID);
        EXPECT_EQ(window->customClass(), c.remaining);
    }
}

TEST(AKWindow, OnlyTheViewKeyedContentViewIsTheContentView)
{
    // The view with the other key comes first, so simply taking the window's first view would give
    // "o" instead of "c".
    const auto document = test::parseObjects(
        macOS, R"(<window id="w"><view key="other" id="o"/><view key="contentView" id="c"/></window>)");
    const auto window = parsedWindow(document);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->contentView());
    EXPECT_EQ(window->contentView()->objectID(), "c");
    // Both views remain children of the window; the key only decides which one is the content
    // view.
    EXPECT_EQ(window->elementsFor<AKViewElement>().size(), 2u);
    // No `deferred` attribute is given, and its absence counts as deferred, in line with the
    // `defer: true` in the generated initializers.
    EXPECT_TRUE(window->isDeferred());
}

// A storyboard scene of one window controller.
std::string controllerScene(std::string_view controller)
{
    return "<scenes><scene sceneID=\"s\"><objects>" + std::string(controller) + "</objects></scene></scenes>";
}

// Builds the document directly, because test::generatedObjects would put the text inside
// `<objects>`, where a storyboard has its `<scenes>`.
GeneratorResult generatedStoryboard(std::string_view controller)
{
    return generateFiles(test::sourceFromText(test::documentXML(macOS, controllerScene(controller))),
                         test::pinnedSettings());
}

TEST(WindowController, DeclaresItsWindowAsCustomWindowAndAssignsItAfterTheSuperCall)
{
    const auto result = generatedStoryboard(
        R"(<windowController storyboardIdentifier="Main" showSeguePresentationStyle="single" id="wc" )"
        R"(sceneMemberID="viewController"><window key="window" title="Main" id="w">)"
        R"(<windowStyleMask key="styleMask" titled="YES"/>)"
        R"(<rect key="contentRect" x="0" y="0" width="480" height="270"/>)"
        R"(<view key="contentView" id="v"/></window></windowController>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    EXPECT_EQ(file.fileName, "WindowController.swift");
    expectLinesFrom(file, {"class WindowController: NSWindowController {"});
    // The window is a lazy variable of the class, and Swift lets an initializer read it only after
    // super.init. The superclass therefore gets nil first, the window is assigned next, and
    // setupUI comes last.
    expectLinesFrom(file, {"   init() {", "      super.init(window: nil)", "      window = customWindow",
                           "      setupUI()", "   }"});
    expectLinesFrom(file, {"   required init?(coder: NSCoder) {"});
    const auto text = file.text();
    // NSWindowController already has a `window` property, so the variable needs another name.
    EXPECT_NE(text.find("lazy var customWindow = NSWindow(contentRect: CGRect(x: 0, y: 0, width: 480, height: 270), "
                        "styleMask: [.titled], backing: .buffered, defer: true)"),
              std::string::npos)
        << text;
    const auto setup = setupOf(result);
    // The title is set exactly once, on the variable and not on the controller.
    EXPECT_EQ(std::count(setup.begin(), setup.end(), "customWindow.title = \"Main\""), 1);
    ASSERT_FALSE(setup.empty());
    EXPECT_EQ(setup.back(), "customWindow.contentView = view");
    EXPECT_TRUE(result.allProcessingErrors().empty());
}

TEST(WindowController, TheWindowVariableIsRenamedOnlyWhenItWouldBeWindow)
{
    // A name is changed only when it would come out as `window`. A panel is called `panel` and a
    // label of "Prefs" gives `windowPrefs`, so both stay as they are. An outlet for the property
    // `window` would name the panel `window` again, and it becomes `customPanel`.
    const struct {
        const char* name;
        std::string window;
        std::string variable;
        std::string creation;
    } cases[] = {
        {"plain window", R"(<window key="window" id="w"/>)", "customWindow", "NSWindow("},
        {"panel", R"(<window key="window" customClass="NSPanel" id="w"/>)", "panel", "NSPanel("},
        {"panel of the window outlet",
         R"(<window key="window" customClass="NSPanel" id="w"/><connections><outlet property="window" )"
         R"(destination="w" id="o"/></connections>)",
         "customPanel", "NSPanel("},
        {"labelled", R"(<window key="window" userLabel="Prefs" id="w"/>)", "windowPrefs", "NSWindow("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = generatedStoryboard(R"(<windowController id="wc">)" + c.window + "</windowController>");
        ASSERT_EQ(result.files.size(), 1u);
        // The name assigned in the initializer and the name declared below have to agree, so both
        // are checked against the same case.
        expectLinesFrom(result.files[0], {"      super.init(window: nil)", "      window = " + c.variable});
        const auto text = result.files[0].text();
        EXPECT_NE(text.find("lazy var " + c.variable + " = " + c.creation), std::string::npos)
            << text;
    }
}

TEST(WindowController, WithoutAWindowOnlyTheSuperCallRemains)
{
    const auto result = generatedStoryboard(R"(<windowController id="wc"/>)");
    ASSERT_EQ(result.files.size(), 1u);
    // The closing brace straight after the super call shows that neither the window assignment nor
    // the setupUI call is written.
    expectLinesFrom(result.files[0], {"   init() {", "      super.init(window: nil)", "   }"});
}

TEST(WindowController, IsAFileOfItsOwnWhereverItSits)
{
    // The controller stands last, behind a plain object and a view with a subview. It must get its
    // own file without costing the view its file.
    const auto result = test::generatedObjects(
        macOS, R"(<customObject id="o"/><view id="v"><subviews><view id="inner"/></subviews></view>)"
               R"(<windowController id="wc"/>)");
    EXPECT_TRUE(fileFor(result, "wc"));
    EXPECT_TRUE(fileFor(result, "v"));
}

TEST(WindowController, AnUnknownShowSegueStyleIsRecordedAndNeverWritten)
{
    // `single` passes without an error in the first controller test, while `multiple` is not a
    // known word.
    const auto document =
        test::parseDocument(test::documentXML(macOS, controllerScene(R"(<windowController id="wc" )"
                                                                     R"(showSeguePresentationStyle="multiple"/>)")));
    const auto controllers = document->context()->elementsOf<WindowControllerElement>();
    ASSERT_EQ(controllers.size(), 1u);
    const auto errors = controllers[0]->allProcessingErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].kind().as<OndrixError::Kind::UnableToEncodeEnumeration>());
    // Errors name the source file that recorded them, by its path without the extension.
    EXPECT_EQ(errors[0].file(), "OndrixKit/Parsing/Elements/Windows/WindowControllerElement");
    // Unlike a window's unknown `tabbingMode`, which stays encodable, this attribute leaves the
    // controller with no property to write.
    EXPECT_TRUE(controllers[0]->encodableProperties().empty());
}

}  // namespace
}  // namespace ondrix
