/*
 * Checks the Swift code and the errors generated for navigation, tab bar, page and split view
 * controllers described as XML. Table tests hand a fragment to expectSetup together with the
 * set-up statements and errors it should give, while the others generate a file and look through
 * its lines. Initializers get a closer look, because a container can be built through more than
 * one and the call to setupUI() has to sit in the right one. Two helpers support this: one cuts
 * the initializers out of the generated lines, the other runs the generator for a chosen Swift
 * version.
 */
#include "Support/ContainerTestSupport.h"
#include "Support/DocumentFixtures.h"
#include "Support/UKControlTestSupport.h"

#include "OndrixKit/Generation/Generator/DocumentGeneration.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"
#include "OndrixKit/Parsing/Encoding/Availability.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace ondrix {
namespace {

using test::anyLineContains;
using test::containsLine;
using test::expectSetup;
using Case = test::SetupCase;

class UKContainerControllerTest : public test::UIKitGenerationTest {};

// Every initializer of the generated class, from its declaration to its closing brace, in file order.
std::vector<std::vector<std::string>> initializers(const std::vector<std::string>& lines)
{
    // The three leading spaces are the indent of a class member, so deeper lines such as "
    // super.init(" do not match. At most one modifier is accepted before init, and the last
    // character class lets both init( and the failable init?( through.
    static const std::regex declaration(R"(^   (convenience |override |required )?init[(?])");
    std::vector<std::vector<std::string>> found;
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        if (!std::regex_search(*line, declaration))
            continue;
        // The brace must stand alone at the member's own indent, so a deeper brace that closes a
        // nested block does not end the initializer early.
        const auto end = std::find(line, lines.end(), "   }");
        // The range is half open, so one is added to take the closing brace in. Without a closing
        // brace the rest of the lines are taken, and end may not be moved any further.
        found.emplace_back(line, end == lines.end() ? end : end + 1);
        // The loop's own ++line still follows. Leaving line on the brace resumes the scan just
        // after it, and stepping back from lines.end() makes the increment land on the end instead
        // of passing it. The step back is valid because line pointed at an element before the end.
        line = end == lines.end() ? end - 1 : end;
    }
    return found;
}

// Wraps the objects in a CocoaTouch document and generates it with the pinned settings, in which
// just the Swift version is replaced. The whole result is returned, so a caller can look at errors
// and line flags as well as at the text.
GeneratorResult generatedWith(std::string_view objects, SwiftVersion version)
{
    auto settings = test::pinnedSettings();
    settings.setSwiftVersion(version);
    return generateFiles(test::sourceFromText(test::documentXML("iOS.CocoaTouch", "<objects>" + std::string(objects) +
                                                                                      "</objects>")),
                         settings);
}

TEST_F(UKContainerControllerTest, NavigationControllerFlagsAreWrittenWhateverTheirValue)
{
    // Both values of navigationBarHidden give a statement, so a flag that is present in the XML is
    // written even when it is NO. The expected statements are in alphabetical order: in the third
    // row toolbarHidden comes first in the XML, yet hidesBarsOnTap is listed first. The last row
    // uses an attribute name the element does not know, which gives an error and no statement.
    const Case cases[] = {
        {R"(<navigationController id="n" navigationBarHidden="YES"/>)", {"isNavigationBarHidden = true"}},
        {R"(<navigationController id="n" navigationBarHidden="NO"/>)", {"isNavigationBarHidden = false"}},
        {R"(<navigationController id="n" toolbarHidden="NO" hidesBarsOnTap="YES"/>)",
         {"hidesBarsOnTap = true", "isToolbarHidden = false"}},
        {R"(<navigationController id="n" hidesBarsOnSwipe="NO" hidesBarsWhenKeyboardAppears="YES" hidesBarsWhenVerticallyCompact="NO"/>)",
         {"hidesBarsOnSwipe = false", "hidesBarsWhenKeyboardAppears = true", "hidesBarsWhenVerticallyCompact = false"}},
        {R"(<navigationController id="n" title="Start" definesPresentationContext="YES"/>)",
         {"definesPresentationContext = true", "title = \"Start\""}},
        {R"(<navigationController id="n" hidesBars="YES"/>)",
         {},
         {"Unknown attribute(s): \"hidesBars\" for element \"navigationController\" type of \"NavigationControllerElement\"."}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

// The frame is included so that a test can show it is left out of the set-up. The translucent flag
// and the item's title are the parts expected to come out as statements.
constexpr const char* navigationBar =
    R"(<navigationBar key="navigationBar" contentMode="scaleToFill" translucent="NO" id="bar">)"
    R"(<rect key="frame" x="0.0" y="44" width="390" height="96"/><autoresizingMask key="autoresizingMask"/>)"
    R"(<items><navigationItem id="item" title="Home"/></items></navigationBar>)";
constexpr const char* toolbar =
    R"(<toolbar key="toolbar" contentMode="scaleToFill" id="tools"><rect key="frame" x="0" y="760" width="390" height="50"/>)"
    R"(<items><barButtonItem systemItem="add" id="add"/></items></toolbar>)";

TEST_F(UKContainerControllerTest, TheNavigationControllersBarsAreItsOwnMembers)
{
    const auto generated = test::generatedObject(
        "iOS.CocoaTouch", std::string(R"(<navigationController id="n">)") + navigationBar + toolbar +
                              "</navigationController>");
    // gtest evaluates the streamed operand only when the expectation fails, so front() is called
    // on a list that has at least one error.
    EXPECT_TRUE(generated.errors.empty()) << generated.errors.front();
    EXPECT_TRUE(containsLine(generated.setup, "navigationBar.isTranslucent = false")) << generated.text;
    // The bar button item is referred to by a name of its own, while the toolbar is the property
    // the controller already has.
    EXPECT_TRUE(containsLine(generated.setup, "toolbar.items = [toolbarItem]")) << generated.text;
    EXPECT_TRUE(containsLine(generated.setup, "navigationBarItem.title = \"Home\"")) << generated.text;
    EXPECT_FALSE(anyLineContains(generated.setup, "frame")) << generated.text;
    // The space after the name matters: without it the search would also hit a declaration of
    // navigationBarItem, which is a legitimate member.
    EXPECT_FALSE(anyLineContains(generated.lines, "var navigationBar ")) << generated.text;
    EXPECT_FALSE(anyLineContains(generated.lines, "var toolbar ")) << generated.text;
    // UINavigationController places its bars in its view hierarchy itself, so the generated code
    // configures them without adding them as subviews.
    EXPECT_FALSE(anyLineContains(generated.setup, "addSubview")) << generated.text;
}

TEST_F(UKContainerControllerTest, OnlyTheRootViewControllerInitializerOfANavigationControllerGetsTheSetup)
{
    // The four initializers are compared line by line and in file order. init() delegates to
    // init(nibName:bundle:), and neither calls setupUI(); the call stands after super.init in
    // init(rootViewController:) alone. Adding it to another initializer, or changing their order,
    // breaks this test.
    const std::vector<std::vector<std::string>> expected = {
        {"   convenience init() {", "      self.init(nibName: nil, bundle: nil)", "   }"},
        {"   override init(nibName: String?, bundle: Bundle?) {", "      super.init(nibName: nibName, bundle: bundle)",
         "   }"},
        {"   override init(rootViewController: UIViewController) {",
         "      super.init(rootViewController: rootViewController)", "      setupUI()", "   }"},
        {"   required init?(coder: NSCoder) {", "      fatalError(\"Please use this class from code.\")", "   }"},
    };
    const std::string bare = std::string(R"(<navigationController id="n">)") + navigationBar + "</navigationController>";
    // The relationship segue names a root view controller. The same initializers are expected with
    // and without it, so the connection must not influence which ones are written.
    const std::string withRoot = std::string(R"(<navigationController id="n">)") + navigationBar +
                                 R"(<connections><segue destination="vc" kind="relationship" relationship="rootViewController" id="s"/></connections>)"
                                 "</navigationController>";
    for (const auto& objects : {bare, withRoot}) {
        SCOPED_TRACE(objects);
        const auto generated = test::generatedObject("iOS.CocoaTouch", objects);
        EXPECT_EQ(initializers(generated.lines), expected) << generated.text;
    }
}

TEST_F(UKContainerControllerTest, TheTabBarControllersBarIsItsOwnMember)
{
    // The frame is again present just to show that it produces no statement, while itemPositioning
    // has to arrive on the inherited tabBar property.
    const auto generated = test::generatedObject(
        "iOS.CocoaTouch",
        R"(<tabBarController id="t"><tabBar key="tabBar" contentMode="scaleToFill" itemPositioning="centered" id="bar">)"
        R"(<rect key="frame" x="0.0" y="0.0" width="1000" height="1000"/><autoresizingMask key="autoresizingMask"/>)"
        R"(</tabBar></tabBarController>)");
    EXPECT_TRUE(generated.errors.empty()) << generated.errors.front();
    EXPECT_TRUE(containsLine(generated.setup, "tabBar.itemPositioning = .centered")) << generated.text;
    EXPECT_FALSE(anyLineContains(generated.setup, "frame")) << generated.text;
    EXPECT_FALSE(anyLineContains(generated.lines, "var tabBar ")) << generated.text;
    // The text starts at the colon, so the check fixes the superclass and leaves the name of the
    // generated class open.
    EXPECT_TRUE(anyLineContains(generated.lines, ": UITabBarController {")) << generated.text;
    const auto all = initializers(generated.lines);
    // ASSERT ends the test here on a wrong count, because all[0] below would read past the end of
    // an empty vector.
    ASSERT_EQ(all.size(), 2u) << generated.text;
    // Unlike the navigation controller, the tab bar controller calls setupUI() in init() itself,
    // after passing nil for both arguments of the superclass's nib initializer.
    EXPECT_EQ(all[0], (std::vector<std::string>{"   init() {", "      super.init(nibName: nil, bundle: nil)",
                                                "      setupUI()", "   }"}));
}

TEST_F(UKContainerControllerTest, BarsOfContainersAreTheSameOnASecondGeneration)
{
    for (const std::string& objects :
         {std::string(R"(<navigationController id="n">)") + navigationBar + toolbar + "</navigationController>",
          std::string(R"(<tabBarController id="t"><tabBar key="tabBar" id="bar" translucent="NO"/></tabBarController>)")}) {
        SCOPED_TRACE(objects);
        // One source feeds both runs. Anything the first run changed in it would show up as a
        // different text in the second.
        const auto source = test::sourceFromText(test::documentXML("iOS.CocoaTouch", "<objects>" + objects + "</objects>"));
        const auto first = generateFiles(source, test::pinnedSettings());
        const auto second = generateFiles(source, test::pinnedSettings());
        ASSERT_EQ(first.files.size(), 1u);
        ASSERT_EQ(second.files.size(), 1u);
        EXPECT_EQ(second.files[0].text(), first.files[0].text());
    }
}

TEST_F(UKContainerControllerTest, PageViewControllerInitializerAndOptions)
{
    // Transition style and orientation go straight into super.init, while spine location and page
    // spacing go through an options dictionary that is written only if one of them has a usable
    // value. Swift 4.2 and 5.0 give the same text with OptionsKey; Swift 4.0 needs String keys and
    // the older global constants. With spineLocation="max" and pageSpacing="wide", the dictionary
    // keeps the spine and drops the spacing.
    const struct {
        const char* name;
        std::string attributes;
        SwiftVersion version;
        std::vector<std::string> initializer;
        // The default initializers let rows without errors end after the initializer lines.
        // Messages must be listed in sorted order, because the test sorts the actual ones before
        // comparing: NavigationOrientation, SpineLocation, then TransitionStyle.
        std::vector<std::string> errors = {};
        // The start of the one initializer line marked as having errors.
        std::string flagged = {};
    } cases[] = {
        {"no attributes", "", SwiftVersion::v5_0_0,
         {"   init() {", "      super.init(transitionStyle: .pageCurl, navigationOrientation: .horizontal)",
          "      setupUI()", "   }"}},
        {"spacing only", R"( transitionStyle="scroll" navigationOrientation="vertical" pageSpacing="10")",
         SwiftVersion::v5_0_0,
         {"   init() {", "      let options: [UIPageViewController.OptionsKey: Any] = [.interPageSpacing: 10]",
          "      super.init(transitionStyle: .scroll, navigationOrientation: .vertical, options: options)",
          "      setupUI()", "   }"}},
        {"spine and spacing", R"( spineLocation="mid" pageSpacing="10")", SwiftVersion::v5_0_0,
         {"   init() {",
          "      let options: [UIPageViewController.OptionsKey: Any] = [.spineLocation: "
          "UIPageViewController.SpineLocation.mid, .interPageSpacing: 10]",
          "      super.init(transitionStyle: .pageCurl, navigationOrientation: .horizontal, options: options)",
          "      setupUI()", "   }"}},
        {"spine and spacing, Swift 4.2", R"( spineLocation="mid" pageSpacing="10")", SwiftVersion::v4_2_0,
         {"   init() {",
          "      let options: [UIPageViewController.OptionsKey: Any] = [.spineLocation: "
          "UIPageViewController.SpineLocation.mid, .interPageSpacing: 10]",
          "      super.init(transitionStyle: .pageCurl, navigationOrientation: .horizontal, options: options)",
          "      setupUI()", "   }"}},
        {"spine and spacing, Swift 4.0", R"( spineLocation="mid" pageSpacing="10")", SwiftVersion::v4_0_0,
         {"   init() {",
          "      let options: [String: Any] = [UIPageViewControllerOptionSpineLocationKey: "
          "UIPageViewControllerSpineLocation.mid, UIPageViewControllerOptionInterPageSpacingKey: 10]",
          "      super.init(transitionStyle: .pageCurl, navigationOrientation: .horizontal, options: options)",
          "      setupUI()", "   }"}},
        {"spacing only, Swift 4.0", R"( pageSpacing="4")", SwiftVersion::v4_0_0,
         {"   init() {", "      let options: [String: Any] = [UIPageViewControllerOptionInterPageSpacingKey: 4]",
          "      super.init(transitionStyle: .pageCurl, navigationOrientation: .horizontal, options: options)",
          "      setupUI()", "   }"}},
        {"unknown words fall back to the framework's defaults",
         R"( transitionStyle="flip" navigationOrientation="diagonal" spineLocation="middle")", SwiftVersion::v5_0_0,
         {"   init() {", "      super.init(transitionStyle: .pageCurl, navigationOrientation: .horizontal)",
          "      setupUI()", "   }"},
         {"Unable to encode \"NavigationOrientationProperty\" from value: \"diagonal\".",
          "Unable to encode \"SpineLocationProperty\" from value: \"middle\".",
          "Unable to encode \"TransitionStyleProperty\" from value: \"flip\"."},
         "      super.init("},
        {"a spacing that is no number is left out", R"( spineLocation="max" pageSpacing="wide")", SwiftVersion::v5_0_0,
         {"   init() {",
          "      let options: [UIPageViewController.OptionsKey: Any] = [.spineLocation: "
          "UIPageViewController.SpineLocation.max]",
          "      super.init(transitionStyle: .pageCurl, navigationOrientation: .horizontal, options: options)",
          "      setupUI()", "   }"},
         {"Unable to encode \"IntProperty\" from value: \"wide\"."},
         "      let options"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag gives the class a set-up method to call.
        const auto result =
            generatedWith(R"(<pageViewController id="p" doubleSided="YES")" + c.attributes + "/>", c.version);
        ASSERT_EQ(result.files.size(), 1u);
        const auto lines = test::linesOf(result.files[0]);
        const auto all = initializers(lines);
        ASSERT_EQ(all.size(), 2u) << result.files[0].text();
        EXPECT_EQ(all[0], c.initializer);
        // Only the first line of the coder initializer is compared; its body is not part of this
        // test.
        EXPECT_EQ(all[1].front(), "   required init?(coder: NSCoder) {");
        auto errors = test::errorMessages(result);
        // Sorting makes the comparison independent of the order in which the generator reports its
        // errors.
        std::sort(errors.begin(), errors.end());
        EXPECT_EQ(errors, c.errors);
        // The other four attributes belong to the initializer, so none of them may turn up here as
        // a statement.
        EXPECT_EQ(test::methodBody(result.files[0], "func setupUI()"), std::vector<std::string>{"isDoubleSided = true"});
        for (const auto& line : result.files[0].contents()) {
            const auto& code = line->code().string();
            // Searching for an empty text succeeds at position 0 of any string, so without the
            // first condition a row with no flagged text would expect errors on all its lines.
            const bool isFlagged = !c.flagged.empty() && code.find(c.flagged) != std::string::npos;
            EXPECT_EQ(line->hasErrors(), isFlagged) << code;
        }
    }
}

TEST_F(UKContainerControllerTest, APageViewControllerWritesOnlyItsDoubleSidedFlag)
{
    // NO matches the controller's default and gives no statement, in contrast to the navigation
    // controller's flags. In the second row the initializer attributes are set too, and the flag
    // is still the one statement.
    const Case cases[] = {
        {R"(<pageViewController id="p" doubleSided="NO"/>)", {}},
        {R"(<pageViewController id="p" doubleSided="YES" transitionStyle="scroll" navigationOrientation="vertical" spineLocation="min" pageSpacing="3"/>)",
         {"isDoubleSided = true"}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

TEST_F(UKContainerControllerTest, SplitViewControllerAttributes)
{
    // The display mode words differ from the Swift cases: "beside" becomes .oneBesideSecondary.
    // They need an iOS 14 check around the assignment. presentsWithGesture is written for NO and
    // left out for YES, and allowDoubleColumnStyle gives neither a statement nor an error.
    const Case cases[] = {
        {R"(<splitViewController id="s" preferredDisplayMode="beside"/>)",
         {"if #available(iOS 14.0, *) {", "preferredDisplayMode = .oneBesideSecondary", "}"}},
        {R"(<splitViewController id="s" preferredDisplayMode="twoDisplace"/>)",
         {"if #available(iOS 14.0, *) {", "preferredDisplayMode = .twoDisplaceSecondary", "}"}},
        {R"(<splitViewController id="s" presentsWithGesture="YES" allowDoubleColumnStyle="YES"/>)", {}},
        {R"(<splitViewController id="s" presentsWithGesture="NO"/>)", {"presentsWithGesture = false"}},
        {R"(<splitViewController id="s" preferredPrimaryColumnWidthFraction="0.5" minimumPrimaryColumnWidth="200" maximumPrimaryColumnWidth="400"/>)",
         {"maximumPrimaryColumnWidth = 400", "minimumPrimaryColumnWidth = 200",
          "preferredPrimaryColumnWidthFraction = 0.5"}},
    };
    for (const auto& c : cases)
        expectSetup(c);

    // This part looks at the parsed element instead of the generated text. "automatic" is refused,
    // yet the property still exists and still carries its iOS 14 availability.
    const auto document = test::parseObjects("iOS.CocoaTouch", R"(<splitViewController id="s" preferredDisplayMode="automatic"/>)");
    ASSERT_EQ(document->viewControllers().size(), 1u);
    const auto& controller = *document->viewControllers().front();
    const auto mode = controller.propertyFor<EnumerationProperty>();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->enumerationValue(), "");
    ASSERT_NE(mode->availability(), nullptr);
    EXPECT_EQ(mode->availability()->specs(), std::vector<AvailabilitySpec>{AvailabilitySpec::iOS_14_0});
    // The refusal is recorded on the controller as a processing error, so it can be read without
    // running the generator.
    const auto errors = controller.allProcessingErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().kind().message(), "Unable to encode \"EnumerationProperty\" from value: \"automatic\".");
}

}  // namespace
}  // namespace ondrix
