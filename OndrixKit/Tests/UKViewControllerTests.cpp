/*
 * Small storyboard fragments for view controllers are parsed here, and the tests look either at
 * the Swift text generated from them or at the parsed elements. The output tests wrap their XML
 * with controller(), generate, and compare the lines of one method or of the whole file. The model
 * tests stop after test::parseObjects and read aliases, properties and processing errors. Two
 * tests generate twice from one source, because both runs share the same parsed document and
 * anything the first run leaves in it would show in the second.
 */
#include "Support/DocumentFixtures.h"
#include "Support/GenerationTestSupport.h"
#include "Support/UIKitTestSupport.h"

#include "OndrixKit/Parsing/Elements/Constraints/ConstraintElement.h"
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintsElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/ViewControllerLayoutGuideProperty.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/UKViewControllerElement.h"
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

class UKViewControllerTest : public test::UIKitGenerationTest {};

// The attributes text follows directly on the closing quote of the id, so one that isn't empty has
// to begin with a space, as ` customClass="MainController"` does. Children go in as they are and
// must be well-formed XML.
std::string controller(const std::string& attributes, const std::string& children)
{
    return R"(<viewController id="vc")" + attributes + ">" + children + "</viewController>";
}

// Whole lines are compared, so indentation counts: a line from methodBody is given without its
// indent, while one from linesOf keeps the three spaces before "private lazy var".
bool hasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(UKViewControllerTest, APlainRootIsTheControllersOwnView)
{
    // UIViewController already has a `view`, so a plain root needs no object and no loadView body;
    // its attributes are set on the inherited property in setupUI. The root carries a frame and a
    // mask, and the subview has one attribute of its own.
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch",
        controller("", R"(<view key="view" id="root" userInteractionEnabled="NO">)"
                       R"(<rect key="frame" x="0.0" y="0.0" width="320" height="480"/>)"
                       R"(<autoresizingMask key="autoresizingMask" widthSizable="YES" heightSizable="YES"/>)"
                       R"(<subviews><view id="inner" hidden="YES"/></subviews>)"
                       R"(</view>)"));
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    EXPECT_TRUE(test::methodBody(file, "func loadView()").empty()) << file.text();
    const auto setup = test::methodBody(file, "func setupUI()");
    // The receiver is written out because the generated class is the controller; for a root-level
    // view element the same attribute is set without "view." in front.
    EXPECT_TRUE(hasLine(setup, "view.isUserInteractionEnabled = false")) << file.text();
    EXPECT_TRUE(hasLine(setup, "view.addSubview(customView)")) << file.text();
    EXPECT_TRUE(hasLine(setup, "customView.isHidden = true")) << file.text();
    // Searching for the bare words catches the rect and the mask in whatever form a statement
    // might take, for the root as well as for the subview.
    for (const auto& line : setup) {
        EXPECT_EQ(line.find("frame"), std::string::npos) << line;
        EXPECT_EQ(line.find("autoresizingMask"), std::string::npos) << line;
    }
    const auto lines = test::linesOf(file);
    // The unnamed subview is called customView, since a variable called view would clash with the
    // property that the controller inherits.
    EXPECT_TRUE(hasLine(lines, "   private lazy var customView = UIView()")) << file.text();
    // The space after "view" limits the match to a variable of exactly that name; "var customView
    // " doesn't contain the searched text.
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.find("var view ") != std::string::npos; }));
}

TEST_F(UKViewControllerTest, GeneratingAgainGivesTheSameFile)
{
    // Both runs get this one source, so the second meets the elements in the state in which the
    // first left them. The root has a custom class, which brings the loadView path into the
    // comparison too.
    const auto source = test::sourceFromText(test::documentXML(
        "iOS.CocoaTouch",
        "<objects>" +
            controller("", R"(<view key="view" id="root" customClass="MyView"><rect key="frame" x="0" y="0" width="1" height="1"/>)"
                           R"(<subviews><view id="inner" hidden="YES"/></subviews></view>)") +
            "</objects>"));
    const auto first = generateFiles(source, test::pinnedSettings());
    const auto second = generateFiles(source, test::pinnedSettings());
    // The counts are asserted before the texts are compared, since files[0] of an empty list would
    // be undefined.
    ASSERT_EQ(first.files.size(), 1u);
    ASSERT_EQ(second.files.size(), 1u);
    EXPECT_EQ(second.files[0].text(), first.files[0].text());
    // Two equal files could both lack the subview, so one known line is checked as well.
    EXPECT_TRUE(hasLine(test::methodBody(first.files[0], "func setupUI()"), "view.addSubview(customView)"));
}

TEST_F(UKViewControllerTest, LoadViewAssignsACustomPlainRootOrARootThatIsNoPlainView)
{
    // Each case gives the root, the expected body of loadView and the prefix of the root's node
    // ID. A custom plain view is created inside the assignment, a scroll view has a variable of
    // its own that is assigned by name, and for a plain root the body stays empty.
    const struct {
        const char* name;
        std::string root;
        std::vector<std::string> loadView;
        std::string rootTag;
    } cases[] = {
        {"custom class", R"(<view key="view" id="root" customClass="MyView"/>)", {"view = MyView()"}, "view:"},
        {"scroll view", R"(<scrollView key="view" id="root"/>)", {"view = scrollView"}, "scrollView:"},
        {"plain", R"(<view key="view" id="root"/>)", {}, "view:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = test::generatedObjects("iOS.CocoaTouch", controller("", c.root));
        ASSERT_EQ(result.files.size(), 1u);
        const auto& file = result.files[0];
        EXPECT_EQ(test::methodBody(file, "override func loadView() {"), c.loadView) << file.text();
        for (const auto& line : file.contents()) {
            // The space before "view" leaves out names that merely end in the word, such as
            // customView or scrollView, and finds the indented assignment inside loadView.
            if (line->code().string().find(" view = ") != std::string::npos) {
                // Searching backwards from position 0 can match at the very start only, so a
                // result of 0 means "begins with". The colon in the tag matters: "viewController:"
                // begins with "view" but not with "view:".
                EXPECT_EQ(line->nodeID().rfind(c.rootTag, 0), 0u) << "tied to the root view: " << line->nodeID();
            }
        }
    }
}

TEST_F(UKViewControllerTest, TheRootTakesTheGuidesAndNamesItselfInConstraintsWithoutAFirstItem)
{
    // Constraint c1 has no firstItem and so refers to the view that holds it, while c2 names its
    // item. The layout guide is listed under the controller, outside the root view.
    auto source = test::sourceFromText(test::documentXML(
        "iOS.CocoaTouch",
        "<objects>" +
            controller("", R"(<view key="view" id="root"><subviews><view id="inner"/></subviews><constraints>)"
                           R"(<constraint firstAttribute="trailing" secondItem="inner" secondAttribute="trailing" constant="20" id="c1"/>)"
                           R"(<constraint firstItem="inner" firstAttribute="width" constant="10" id="c2"/>)"
                           R"(</constraints></view>)"
                           R"(<layoutGuides><viewControllerLayoutGuide type="top" id="g"/></layoutGuides>)") +
            "</objects>"));
    const auto first = generateFiles(source, test::pinnedSettings());
    const auto second = generateFiles(source, test::pinnedSettings());
    ASSERT_EQ(first.files.size(), 1u);
    // c1 becomes view.trailingAnchor against customView with the constant 20. c2 has no second
    // item, so its 10 goes into the equalToConstant form. The empty first entry is a blank line
    // that belongs to the method's lines.
    EXPECT_EQ(test::methodLines(first.files[0], "setupLayout"),
              (std::vector<std::string>{
                  "",
                  "view.trailingAnchor.constraint(equalTo: customView.trailingAnchor, constant: 20).isActive = true",
                  "customView.widthAnchor.constraint(equalToConstant: 10).isActive = true",
              }))
        << first.files[0].text();
    ASSERT_EQ(second.files.size(), 1u);
    EXPECT_EQ(second.files[0].text(), first.files[0].text());

    // The element is inspected after two runs, so whatever generating changes in the model has had
    // two chances to happen.
    const auto element = std::dynamic_pointer_cast<UKViewControllerElement>(source.document->viewControllers().front());
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->view(), nullptr);
    const auto& constraints = element->view()->constraintsElement()->constraints();
    ASSERT_EQ(constraints.size(), 2u);
    // The XML of c1 names no first item, so the "root" found here was filled in from the id of the
    // enclosing view. An item that was given, as in c2, has to stay as it was.
    ASSERT_NE(constraints[0]->firstItem(), nullptr);
    EXPECT_EQ(constraints[0]->firstItem()->value(), "root");
    EXPECT_EQ(constraints[1]->firstItem()->value(), "inner");
    EXPECT_EQ(element->view()->propertiesFor<ViewControllerLayoutGuideProperty>().size(), 1u)
        << "once, however often it is generated";
}

TEST_F(UKViewControllerTest, ANavigationItemNamedLikeTheControllersOwnIsRenamed)
{
    // There are two items: one inside a bar in the view tree, and one under the controller's
    // navigationItem key. UIViewController has a navigationItem property already, so the inner
    // item can't be declared under that name.
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch",
        controller("", R"(<view key="view" id="root"><subviews><navigationBar id="bar"><items>)"
                       R"(<navigationItem id="item" title="Inner"/></items></navigationBar></subviews></view>)"
                       R"(<navigationItem key="navigationItem" id="own" title="Own"/>)"));
    ASSERT_EQ(result.files.size(), 1u);
    const auto& file = result.files[0];
    const auto setup = test::methodBody(file, "func setupUI()");
    // The controller's item is set through the inherited property, and the inner one through its
    // own variable; mixing them up would swap the two titles.
    EXPECT_TRUE(hasLine(setup, R"(navigationItem.title = "Own")")) << file.text();
    EXPECT_TRUE(hasLine(setup, R"(navigationBarItem.title = "Inner")")) << file.text();
    const auto lines = test::linesOf(file);
    EXPECT_TRUE(hasLine(lines, "   private lazy var navigationBarItem = UINavigationItem()")) << file.text();
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("var navigationItem") != std::string::npos;
    })) << "the controller's own item is not declared again";
    EXPECT_TRUE(test::errorMessages(result).empty()) << ::testing::PrintToString(test::errorMessages(result));
}

TEST_F(UKViewControllerTest, AliasesOfTheControllerAndOfAPlainRoot)
{
    // Aliases are compared in order, the controller's before the root's. A custom class on a root
    // that is no plain view adds nothing to the controller's list, as the second case shows.
    const struct {
        const char* name;
        std::string controller;
        std::vector<std::pair<std::string, std::string>> aliases;
    } cases[] = {
        {"custom plain root", controller(R"( customClass="MainController")", R"(<view key="view" id="r" customClass="MyView"/>)"),
         {{"MainController", "UIViewController"}, {"MyView", "UIView"}}},
        {"custom root that is no plain view", controller("", R"(<scrollView key="view" id="r" customClass="MyScroller"/>)"), {}},
        {"no custom class", controller("", R"(<view key="view" id="r"/>)"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto document = test::parseObjects("iOS.CocoaTouch", c.controller);
        ASSERT_EQ(document->viewControllers().size(), 1u);
        std::vector<std::pair<std::string, std::string>> aliases;
        // Name and type are copied into pairs, the form in which the table holds them.
        for (const auto& alias : document->viewControllers().front()->aliases())
            aliases.emplace_back(alias.name, alias.type);
        EXPECT_EQ(aliases, c.aliases);
    }
}

TEST_F(UKViewControllerTest, KeyedChildrenOfTheController)
{
    // The two children are told apart by key: one becomes a statement, and the other is accepted
    // but gives no code.
    const auto document = test::parseObjects(
        "iOS.CocoaTouch", controller("", R"(<extendedEdge key="edgesForExtendedLayout" bottom="YES"/>)"
                                         R"(<size key="freeformSize" width="320" height="568"/>)"));
    const auto controllers = document->viewControllers();
    ASSERT_EQ(controllers.size(), 1u);
    const auto& element = *controllers.front();
    EXPECT_TRUE(element.allProcessingErrors().empty());
    const auto edges = element.propertyFor<ExtendedEdgeProperty>();
    ASSERT_NE(edges, nullptr);
    // With the bottom flag alone set, the value is the single member .bottom.
    EXPECT_EQ(edges->statement(test::TestEncodingContext()).string(), "edgesForExtendedLayout = .bottom");
    const auto size = element.propertyFor<SizeProperty>();
    ASSERT_NE(size, nullptr);
    // The size is kept as a property and marked as not encodable, so it's known to the parser and
    // still leaves nothing in the Swift file.
    EXPECT_FALSE(size->traits().isEncodable());

    const auto container = test::parseObjects(
        "iOS.CocoaTouch", R"(<navigationController id="n"><size key="freeformSize" width="320" height="568"/>)"
                          R"(<userDefinedRuntimeAttributes><userDefinedRuntimeAttribute type="number" keyPath="x"/>)"
                          R"(</userDefinedRuntimeAttributes></navigationController>)");
    ASSERT_EQ(container->viewControllers().size(), 1u);
    EXPECT_TRUE(container->viewControllers().front()->allProcessingErrors().empty()) << "every controller claims it";

    // A size element is accepted because of its key, not its tag: the same element under
    // "otherSize" is reported as unknown.
    const auto other = test::parseObjects("iOS.CocoaTouch", controller("", R"(<size key="otherSize" width="1" height="1"/>)"));
    const auto errors = other->viewControllers().front()->processingErrors();
    // front() needs an element, so the count is asserted first.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().kind().as<OndrixError::Kind::UnknownElements>(), nullptr);
}

}  // namespace
}  // namespace ondrix
