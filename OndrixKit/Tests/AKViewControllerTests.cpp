/*
 * Generates Swift from AppKit view controller documents and checks where the root view ends up: in
 * loadView, among the stored properties and in setupUI. The rule behind most tests is that a
 * controller already inherits a property called view. A plain root is assigned straight to it,
 * while a scroll view or button gets a variable of its own that loadView then assigns. Other tests
 * read the parsed elements directly, for the choice of root, the constraints and layout guides,
 * and the page controller's transition style.
 */
#include "Support/AppKitTestSupport.h"
#include "Support/ContainerTestSupport.h"
#include "Support/DocumentFixtures.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintElement.h"
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintsElement.h"
#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/AKPageControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/ViewControllerLayoutGuideProperty.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view macOS = "MacOSX.Cocoa";

// GoogleTest does not allow TEST and TEST_F in one suite, which is why the tests without this
// fixture belong to a suite called AKViewController.
class AKViewControllerTest : public test::UIKitGenerationTest {};

// The attributes are placed directly after id="vc", so a non-empty value must begin with a space,
// as in ( nibName="Main").
std::string controller(const std::string& children, const std::string& attributes = "")
{
    return R"(<viewController id="vc")" + attributes + ">" + children + "</viewController>";
}

TEST_F(AKViewControllerTest, APlainRootIsCreatedInLoadViewAndWrittenOnView)
{
    // The root has a frame and an autoresizing mask in the markup so that their absence from
    // setupUI, checked below, proves they were left out.
    const auto result = test::generatedObjects(
        macOS, controller(R"(<view key="view" id="root" wantsLayer="YES">)"
                          R"(<rect key="frame" x="0.0" y="0.0" width="480" height="270"/>)"
                          R"(<autoresizingMask key="autoresizingMask" widthSizable="YES" heightSizable="YES"/>)"
                          R"(<subviews><view id="inner" toolTip="Inner"/></subviews>)"
                          R"(</view>)"));
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    // The streamed file text prints the whole generated Swift when a check fails.
    EXPECT_EQ(test::methodBody(file, "override func loadView() {"), (Lines{"view = NSView()"})) << file.text();
    const auto setup = test::methodBody(file, "func setupUI()");
    // Settings of the root are written on the inherited view, and the unnamed inner view becomes
    // customView because the name view is taken.
    EXPECT_TRUE(test::hasLine(setup, "view.wantsLayer = true")) << file.text();
    EXPECT_TRUE(test::hasLine(setup, "view.addSubview(customView)")) << file.text();
    EXPECT_TRUE(test::hasLine(setup, "customView.toolTip = \"Inner\"")) << file.text();
    EXPECT_FALSE(test::anyLineContains(setup, "frame")) << file.text();
    EXPECT_FALSE(test::anyLineContains(setup, "autoresizingMask")) << file.text();
    const auto lines = test::linesOf(file);
    EXPECT_TRUE(test::hasLine(lines, "   private lazy var customView = NSView()")) << file.text();
    // The trailing space limits the match to a property called exactly view; a longer name that
    // starts with view would not count.
    EXPECT_FALSE(test::anyLineContains(lines, "var view ")) << file.text();
    EXPECT_TRUE(test::errorMessages(result).empty());
}

TEST_F(AKViewControllerTest, LoadViewCreatesTheRootByItsKind)
{
    // declaresRoot tells whether the root gets a stored property. If it does, loadView assigns
    // that variable, as in view = scrollView; if not, loadView creates the object in place, as in
    // view = MyView() for a custom class.
    const struct {
        const char* name;
        std::string root;
        Lines loadView;
        bool declaresRoot;
    } cases[] = {
        {"plain", R"(<view key="view" id="root"/>)", {"view = NSView()"}, false},
        {"plain of a custom class", R"(<view key="view" id="root" customClass="MyView"/>)", {"view = MyView()"}, false},
        {"scroll view", R"(<scrollView key="view" id="root"><rect key="frame" x="0" y="0" width="1" height="1"/></scrollView>)",
         {"view = scrollView"}, true},
        {"control", R"(<button key="view" id="root"/>)", {"view = button"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = test::generatedObjects(macOS, controller(c.root));
        ASSERT_EQ(result.files.size(), 1u);
        const auto& file = result.files[0];
        EXPECT_EQ(test::methodBody(file, "override func loadView() {"), c.loadView) << file.text();
        // None of the documents holds a view besides the root, so a lazy variable found anywhere
        // in the file can only be the root's.
        EXPECT_EQ(test::anyLineContains(test::linesOf(file), "private lazy var "), c.declaresRoot) << file.text();
        // Of these rows only the scroll view brings a rect, so it is the one that shows a declared
        // root losing its frame as well.
        EXPECT_FALSE(test::anyLineContains(test::methodBody(file, "func setupUI()"), "frame")) << file.text();
    }
}

TEST_F(AKViewControllerTest, NoViewBelowTheRootTakesTheNameOfTheControllersView)
{
    // The plain view sits two levels down, inside the clip view of a scroll view root. No plain
    // root competes for the name here, so this shows that view stays reserved even when the root
    // itself is called something else.
    const auto result = test::generatedObjects(
        macOS, controller(R"(<scrollView key="view" id="root"><clipView key="contentView" id="clip">)"
                          R"(<subviews><view id="document" toolTip="Document"/></subviews></clipView></scrollView>)"));
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    const auto lines = test::linesOf(file);
    EXPECT_FALSE(test::anyLineContains(lines, "var view ")) << file.text();
    EXPECT_TRUE(test::hasLine(lines, "   private lazy var customView = NSView()")) << file.text();
    const auto setup = test::methodBody(file, "func setupUI()");
    // A clip view takes its child as documentView and not through addSubview.
    EXPECT_TRUE(test::hasLine(setup, "clipView.documentView = customView")) << file.text();
    EXPECT_TRUE(test::hasLine(setup, "customView.toolTip = \"Document\"")) << file.text();
}

TEST_F(AKViewControllerTest, ARootKeyedViewTakesTheGuidesAndTheConstraintsWithoutAFirstItem)
{
    // The second pass covers a root without an id, for which the constraint still has to receive a
    // first item.
    for (const std::string rootID : {"root", ""}) {
        SCOPED_TRACE("root id \"" + rootID + "\"");
        // For the second pass the attribute is left out entirely, not written with an empty value.
        // The leading space separates it from key="view".
        const std::string idAttribute = rootID.empty() ? "" : R"( id=")" + rootID + R"(")";
        // The first constraint has no firstItem and the second names one, so the two show both the
        // filling in and the leaving alone. The layout guide is a child of the controller, outside
        // the view that is to receive it.
        auto source = test::sourceFromText(test::documentXML(
            macOS, "<objects>" +
                       controller(R"(<view key="view")" + idAttribute + ">"
                                  R"(<subviews><view id="inner"/></subviews>)"
                                  R"(<constraints><constraint firstAttribute="width" constant="100" id="c1"/>)"
                                  R"(<constraint firstItem="inner" firstAttribute="top" secondItem="x" secondAttribute="top" id="c2"/>)"
                                  R"(</constraints></view>)"
                                  R"(<layoutGuides><viewControllerLayoutGuide type="top" id="g"/></layoutGuides>)") +
                       "</objects>"));
        generateFiles(source, test::pinnedSettings());
        // Generating twice from the same source is deliberate. Generation changes the parsed
        // elements, handing guides and first items to the root, and a second run must not add them
        // again; the size check at the end of the loop depends on this repetition.
        generateFiles(source, test::pinnedSettings());
        const auto element = std::dynamic_pointer_cast<AKViewControllerElement>(source.document->viewControllers().front());
        ASSERT_NE(element, nullptr);
        const auto& root = element->view();
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->constraintsElement(), nullptr);
        const auto& constraints = root->constraintsElement()->constraints();
        // Stops here on a wrong count, since both entries are indexed below.
        ASSERT_EQ(constraints.size(), 2u);
        ASSERT_NE(constraints[0]->firstItem(), nullptr);
        // The constraint without a first item now refers to the root by its id. The added
        // attribute also carries the usual name, firstItem, so it looks like one that was read
        // from the document.
        EXPECT_EQ(constraints[0]->firstItem()->value(), rootID);
        EXPECT_EQ(constraints[0]->firstItem()->name(), "firstItem");
        // A first item given in the document is kept, even though the constraint belongs to the
        // root.
        EXPECT_EQ(constraints[1]->firstItem()->value(), "inner");
        EXPECT_EQ(root->propertiesFor<ViewControllerLayoutGuideProperty>().size(), 1u) << "once, however often it is generated";
    }
}

TEST_F(AKViewControllerTest, ARootWithoutTheViewKeyKeepsItsFrameUnderANameOfItsOwn)
{
    // Compared with the plain root tested first, the root lacks key="view". That alone changes the
    // outcome: its settings are written on customView instead of view, and its frame, dropped for
    // a keyed root, is kept.
    const auto result = test::generatedObjects(
        macOS, controller(R"(<view id="root" wantsLayer="YES"><rect key="frame" x="0" y="0" width="10" height="20"/></view>)"));
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    EXPECT_EQ(test::methodBody(file, "override func loadView() {"), (Lines{"view = NSView()"})) << file.text();
    // The controller's own "view" is inherited; a stored property of that name would not compile.
    EXPECT_EQ(file.text().find("var view "), std::string::npos) << file.text();
    const auto setup = test::methodBody(file, "func setupUI()");
    EXPECT_TRUE(test::hasLine(setup, "customView.wantsLayer = true")) << file.text();
    EXPECT_TRUE(test::anyLineContains(setup, "customView.frame = ")) << file.text();
}

// NSViewController's own loadView raises without a nib: a controller the document gives no view gets a plain one.
TEST_F(AKViewControllerTest, AControllerWithoutAViewGetsAPlainView)
{
    // A connection is the controller's only child, so the view in loadView cannot stem from any
    // markup.
    const auto result = test::generatedObjects(
        macOS, controller(R"(<connections><outlet property="delegate" destination="-2" id="o"/></connections>)"));
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    EXPECT_EQ(test::methodBody(file, "override func loadView() {"), (Lines{"view = NSView()"})) << file.text();
}

TEST(AKViewController, RuntimeAttributesGoOnTheController)
{
    const auto result = test::generatedObjects(
        macOS, controller(R"(<view key="view" id="root"/><userDefinedRuntimeAttributes>)"
                          R"(<userDefinedRuntimeAttribute type="boolean" keyPath="ready" value="YES"/>)"
                          R"(</userDefinedRuntimeAttributes>)"));
    const auto lines = test::setupLines(result);
    // The call has no receiver in front of it, so it acts on the controller whose class contains
    // it. The document has a root view too, and a line starting with view. would not match.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "setValue(true, forKeyPath: \"ready\")"), lines.end())
        << result.files.front().text();
    EXPECT_TRUE(result.allProcessingErrors().empty() && result.allEncodingErrors().empty());
}

TEST(AKViewController, TheFirstAppKitViewAmongTheChildrenIsTheRoot)
{
    // The button comes first but has no key, while the later view has key="view": position
    // decides, not the key. The three elements before the button are no views and must be passed
    // over without ending the search.
    const auto document = test::parseObjects(
        macOS, controller(R"(<connections/><layoutGuides/><userDefinedRuntimeAttributes/>)"
                          R"(<button id="first"/><view key="view" id="second"/>)",
                          R"( nibName="Main")"));
    ASSERT_EQ(document->viewControllers().size(), 1u);
    const auto element = std::dynamic_pointer_cast<AKViewControllerElement>(document->viewControllers().front());
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->view(), nullptr);
    EXPECT_EQ(element->view()->objectID(), "first");
    EXPECT_NE(element->userDefinedRuntimeAttributes(), nullptr);
    // The nibName attribute and the empty containers have to be accepted silently, for the
    // controller and for everything below it.
    EXPECT_TRUE(element->recursiveAllProcessingErrors().empty());
    EXPECT_EQ(element->superClass(), "NSViewController");
}

TEST(AKViewController, ThePageControllerReadsItsTransitionStyle)
{
    // The third value differs from the first only in the case of one letter, which shows that
    // matching is case-sensitive.
    const struct {
        const char* value;
        const char* caseName;
        bool isError;
    } cases[] = {{"stackBook", "stackBook", false}, {"horizontalStrip", "horizontalStrip", false}, {"stackbook", "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The tag is written in lower case throughout, unlike viewController, and the element
        // stands on its own without the controller helper.
        const auto document = test::parseObjects(
            macOS, std::string(R"(<pagecontroller id="p" nibName="N" transitionStyle=")") + c.value + R"("/>)");
        ASSERT_EQ(document->viewControllers().size(), 1u);
        const auto page = std::dynamic_pointer_cast<AKPageControllerElement>(document->viewControllers().front());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->typeID(), "PageController");
        EXPECT_EQ(page->superClass(), "NSPageController");
        const auto style = page->propertyFor<EnumerationProperty>();
        ASSERT_NE(style, nullptr);
        // An unknown style still leaves a property behind, with an empty case name, so the failure
        // shows in the errors and not as a missing property.
        EXPECT_EQ(style->enumerationValue(), c.caseName);
        const auto errors = page->allProcessingErrors();
        // The ASSERT guards the call to front() below, and for the two known styles it demands
        // that no error is reported.
        ASSERT_EQ(errors.size(), c.isError ? 1u : 0u);
        if (c.isError) {
            EXPECT_NE(errors.front().kind().as<OndrixError::Kind::UnableToEncodeEnumeration>(), nullptr);
        }
    }
}

}  // namespace
}  // namespace ondrix
