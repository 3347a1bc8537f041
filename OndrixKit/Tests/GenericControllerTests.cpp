/*
 * Runs whole documents through the generator and checks what view controllers turn into: the
 * generated text, the errors reported and the parsed elements. The fixture wraps a controller's
 * XML in a document, keeps the resulting source and generates from it with pinned settings. The
 * tests then compare the body of setupUI, search the file's text, or look up the parsed controller
 * in the kept source. Because that source is filled by generate(), a test has to generate before
 * it asks for the source or the controller.
 */
#include "Support/DocumentFixtures.h"
#include "Support/GenerationTestSupport.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include "vynRuntime/RuntimeInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace ondrix {
namespace {

// Splits with getline, so the newlines are dropped and a final newline adds no empty line at the
// end. Indentation stays, which the initializer test relies on.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The lines of setupUI's body, without their indent and the blank lines between groups.
std::vector<std::string> setupLines(const GeneratorFile& file)
{
    // Stays empty both when setupUI has no statements and when the file has no setupUI at all, so
    // an empty result does not tell the two apart.
    std::vector<std::string> body;
    bool inSetup = false;
    for (const auto& line : linesOf(file.text())) {
        // A blank line gives npos, and substr(npos) would throw; the min clamps it to the line's
        // length, which yields an empty text.
        const auto text = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        if (text.starts_with("private func setupUI()")) {
            inSetup = true;
            // Skips the signature itself, so that only the statements below it are collected.
            continue;
        }
        if (!inSetup)
            continue;
        // The indent is already gone here, so the first lone brace ends the body, whatever block
        // it closes. This works for bodies of flat statements.
        if (text == "}")
            break;
        if (!text.empty())
            body.push_back(text);
    }
    return body;
}

class GenericControllerTest : public ::testing::Test {
protected:
    // Set again before each test, so the tests here do not depend on a value left behind by one
    // that ran earlier.
    void SetUp() override { qo::RuntimeInfo::setUnitTesting(false); }

    // Each call replaces the kept source. In a loop over cases, source() and controller()
    // therefore refer to the case generated last. The text passed in goes inside the objects
    // element, so it may hold several sibling objects.
    GeneratorResult generate(const std::string& controller, std::string_view runtime = "iOS.CocoaTouch")
    {
        source_ = test::sourceFromText(test::documentXML(runtime, "<objects>" + controller + "</objects>"));
        return generateFiles(source_, test::pinnedSettings());
    }

    const GenerationSource& source() const { return source_; }

    // Takes the first controller of the kept source, so generate() must have run with a document
    // that has one.
    std::shared_ptr<GenericControllerElement> controller() const
    {
        return source_.document->context()->elementsOf<GenericControllerElement>().at(0);
    }

private:
    GenerationSource source_;
};

TEST_F(GenericControllerTest, AttributesWrittenAndKept)
{
    // An empty setup list means the attributes are accepted without an error and without a
    // statement. Statements are expected in alphabetical order, not in the order of the tag:
    // hidesBottomBarWhenPushed comes first in its case but is written after
    // definesPresentationContext.
    const struct {
        const char* name;
        std::string attributes;
        std::vector<std::string> setup;
    } cases[] = {
        {"a storyboard identifier alone is kept", "storyboardIdentifier=\"Main\" sceneMemberID=\"viewController\"", {}},
        {"the storyboard identifier stands for the restoration identifier",
         "storyboardIdentifier=\"Main\" useStoryboardIdentifierAsRestorationIdentifier=\"YES\" "
         "restorationIdentifier=\"Other\"",
         {"restorationIdentifier = \"Main\""}},
        {"without the flag the explicit identifier is written",
         "storyboardIdentifier=\"Main\" useStoryboardIdentifierAsRestorationIdentifier=\"NO\" "
         "restorationIdentifier=\"Other\"",
         {"restorationIdentifier = \"Other\""}},
        {"flags are written even when NO",
         "hidesBottomBarWhenPushed=\"NO\" definesPresentationContext=\"YES\" title=\"Start\"",
         {"definesPresentationContext = true", "hidesBottomBarWhenPushed = false", "title = \"Start\""}},
        {"styles", "modalPresentationStyle=\"formSheet\" modalTransitionStyle=\"crossDissolve\"",
         {"modalPresentationStyle = .formSheet", "modalTransitionStyle = .crossDissolve"}},
        {"kept attributes", "wantsFullScreenLayout=\"YES\" autoresizesArchivedViewToFullSize=\"NO\" "
                            "interfaceStyle=\"dark\" showSeguePresentationStyle=\"single\"",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = generate("<viewController id=\"vc\" " + c.attributes + "/>");
        ASSERT_EQ(result.files.size(), 1u);
        EXPECT_EQ(setupLines(result.files[0]), c.setup) << result.files[0].text();
        EXPECT_TRUE(flattenErrors(result).empty());
    }
}

TEST_F(GenericControllerTest, WantsFullScreenLayoutIsDeprecated)
{
    // The result is dropped on purpose; the call is needed to fill the source that controller()
    // reads.
    generate("<viewController id=\"vc\" wantsFullScreenLayout=\"YES\"/>");
    const auto& properties = controller()->properties();
    // The projection yields an optional, so the searched value is wrapped in one as well. A
    // property without an attribute ID compares unequal and is passed over.
    const auto found = std::ranges::find(properties, std::optional<std::string>("wantsFullScreenLayout"),
                                         [](const auto& property) { return property->attributeID(); });
    // Has to stop the test here, since the next line dereferences the iterator.
    ASSERT_NE(found, properties.end());
    EXPECT_TRUE((*found)->traits().contains(PropertyTraits::isDeprecatedProperty));
}

TEST_F(GenericControllerTest, StylesOutsideTheirTablesAreErrors)
{
    // The expected texts include the type name and number in front of the dash, so they have to be
    // updated when those change in the element. Both style words fail because of the attribute
    // they stand on.
    const struct {
        std::string attribute;
        std::string error;
    } cases[] = {
        {"modalTransitionStyle=\"coverVertical\"",
         "GenericControllerElement:196 - Unable to encode \"ModalTransitionStyleProperty\" from value: "
         "\"coverVertical\"."},
        {"modalPresentationStyle=\"automatic\"",
         "GenericControllerElement:179 - Unable to encode \"ModalPresentationStyleProperty\" from value: "
         "\"automatic\"."},
        {"showSeguePresentationStyle=\"multiple\"",
         "GenericControllerElement:124 - Unable to encode enumeration: attribute=\"showSeguePresentationStyle\"; "
         "value=\"multiple\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        const auto result = generate("<viewController id=\"vc\" " + c.attribute + "/>");
        // Comparing with a list of one also rules out a duplicate or a second, unrelated error.
        EXPECT_EQ(test::errorDescriptions(flattenErrors(result)), std::vector{c.error});
        // Generates from the same source again. An error that was appended to the parsed elements
        // on each run would show up twice here.
        const auto again = generateFiles(source(), test::pinnedSettings());
        EXPECT_EQ(test::errorDescriptions(flattenErrors(again)), std::vector{c.error}) << "a second generation adds nothing";
    }
}

TEST_F(GenericControllerTest, SimulatedMetricsAreUnreadAndFreeformMetricsAreRead)
{
    // The odd attribute separates the two kinds of metrics: on simulatedStatusBarMetrics it goes
    // unreported, while on freeformSimulatedSizeMetrics it counts as one error.
    const struct {
        std::string child;
        std::size_t errors;
    } cases[] = {
        {"<simulatedStatusBarMetrics statusBarStyle=\"lightContent\" odd=\"1\"/>", 0},
        {"<simulatedNavigationBarMetrics key=\"simulatedTopBarMetrics\" prompted=\"NO\"/>", 0},
        {"<value key=\"contentSizeForViewInPopover\" type=\"size\" width=\"1\" height=\"2\"/>", 0},
        {"<point key=\"canvasLocation\" x=\"10\" y=\"20\"/>", 0},
        {"<nil key=\"simulatedBottomBarMetrics\"/>", 0},
        {"<toolbarItems><barButtonItem id=\"t1\"/></toolbarItems>", 0},
        {"<toolbarItems><unexpected/></toolbarItems>", 1},
        {"<freeformSimulatedSizeMetrics key=\"simulatedDestinationMetrics\" odd=\"1\"/>", 1},
        {"<unexpected/>", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        const auto result = generate("<viewController id=\"vc\">" + c.child + "</viewController>");
        EXPECT_EQ(flattenErrors(result).size(), c.errors) << test::errorDescriptions(flattenErrors(result)).front();
        ASSERT_EQ(result.files.size(), 1u);
        // Holds for the children with errors too: none of them leaves a statement behind.
        EXPECT_TRUE(setupLines(result.files[0]).empty());
    }
}

TEST_F(GenericControllerTest, TheRootControllerHasTheNibAndTheCodingInitializers)
{
    const auto result = generate("<viewController id=\"vc\" title=\"Start\"/>");
    ASSERT_EQ(result.files.size(), 1u);
    const auto lines = linesOf(result.files[0].text());
    // Written with their three-space steps of indent, because linesOf keeps it.
    const std::vector<std::string> expected = {
        "   init() {",
        "      super.init(nibName: nil, bundle: nil)",
        "      setupUI()",
    };
    // The first expected line locates the block; the others must then follow directly, with
    // nothing in between.
    auto start = std::ranges::find(lines, expected[0]);
    ASSERT_NE(start, lines.end()) << result.files[0].text();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), start)) << result.files[0].text();
    const std::vector<std::string> coding = {
        "   required init?(coder: NSCoder) {",
        "      fatalError(\"Please use this class from code.\")",
        "   }",
    };
    start = std::ranges::find(lines, coding[0]);
    ASSERT_NE(start, lines.end()) << result.files[0].text();
    EXPECT_TRUE(std::equal(coding.begin(), coding.end(), start)) << result.files[0].text();
}

TEST_F(GenericControllerTest, ItemsAreWrittenOnTheControllersOwnMembers)
{
    // Both items are direct children of the controller, with no key or outlet that links them to
    // it.
    const auto result = generate("<viewController id=\"vc\"><navigationItem id=\"n\"/><tabBarItem id=\"t\"/>"
                                 "</viewController>");
    ASSERT_EQ(result.files.size(), 1u);
    const auto text = result.files[0].text();
    // No declaration may appear, since the items are reached through members the controller
    // already has.
    EXPECT_EQ(text.find("lazy var"), std::string::npos) << text;
    // The local variable hides the method of the same name from its own initializer on, so the
    // call needs this->.
    const auto controller = this->controller();
    ASSERT_TRUE(controller->navigationItem());
    ASSERT_TRUE(controller->tabBarItem());
    EXPECT_EQ(controller->navigationItem()->variable().text(), "navigationItem");
    EXPECT_EQ(controller->tabBarItem()->variable().text(), "tabBarItem");
    EXPECT_FALSE(controller->navigationItem()->traits().contains(ElementTraits::definesVariable));
}

TEST_F(GenericControllerTest, EveryControllerIsAFileOfItsOwn)
{
    // Nests a view in a view and a controller in a controller. The inner view "w" gets no file,
    // the inner controller does.
    const auto result = generate("<view id=\"v\"><subviews><view id=\"w\"/></subviews></view>"
                                 "<viewController id=\"outer\"><viewController id=\"inner\"/></viewController>");
    std::vector<std::string> ids;
    for (const auto& file : result.files)
        ids.push_back(file.objectID);
    // Fixes the order as well: document order, with the outer controller ahead of the nested one.
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(ids, (std::vector<std::string>{"v", "outer", "inner"}));
    for (const auto& controller : source().document->context()->elementsOf<GenericControllerElement>())
        EXPECT_TRUE(controller->traits().contains(ElementTraits::definesFileUnit));
}

}  // namespace
}  // namespace ondrix
