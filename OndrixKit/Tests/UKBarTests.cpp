/*
 * Generates Swift for iOS toolbars, navigation bars, tab bars and search bars and checks the
 * declarations, the statements of setupUI and the error messages. A bar is placed either inside a
 * plain view, where its statements go through its own variable, or at the top of the document,
 * where the generated class is the bar and they have no receiver. Most tests compare lines of the
 * generated text; one looks at the line object itself to see which attribute it came from. No
 * state passes from one test to another.
 */
#include "Support/DocumentFixtures.h"
#include "Support/GenerationTestSupport.h"
#include "Support/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

// Holds the helpers that turn a document into comparable lines. Their results are plain values or
// a line pointer, so a test can keep them without regard to the order of further calls.
class UKBarTest : public test::UIKitGenerationTest {
protected:
    // The views of a plain root view, so that each has a variable of its own.
    static GeneratorResult inView(const std::string& subviews)
    {
        return test::generatedObjects("iOS.CocoaTouch", R"(<view id="v"><subviews>)" + subviews + "</subviews></view>");
    }
    static std::vector<std::string> setupOf(const GeneratorResult& result)
    {
        // A result without files gives an empty list, so the comparison in the test fails in the
        // ordinary way instead of an index running past the end.
        return result.files.empty() ? std::vector<std::string>{} : test::methodBody(result.files[0], "func setupUI()");
    }
    static bool hasLine(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Returns the first line whose code contains the text, or null if there is none, so the text
    // should be specific enough to match a single line.
    static SourceIdentityPtr lineContaining(const GeneratorFile& file, std::string_view text)
    {
        for (const auto& line : file.contents()) {
            if (line->code().string().find(text) != std::string::npos)
                return line;
        }
        return nullptr;
    }
};

// A known system item moves into the initializer, and a custom class changes only the name in that
// call. For flexibleSpace, style and enabled write no statement, while the width of fixedSpace
// does. The image gives the same line as an attribute or as an imageReference child. An unknown
// system item falls back to the plain initializer and records an error.
TEST_F(UKBarTest, BarButtonItems)
{
    const struct {
        const char* item;
        const char* declaration;
        std::vector<std::string> statements;
        std::vector<std::string> errors;
    } cases[] = {
        {R"(<barButtonItem id="i" systemItem="flexibleSpace" style="plain" enabled="NO"/>)",
         "UIBarButtonItem(barButtonSystemItem: .flexibleSpace, target: nil, action: nil)", {}, {}},
        {R"(<barButtonItem id="i" systemItem="fixedSpace" width="20"/>)",
         "UIBarButtonItem(barButtonSystemItem: .fixedSpace, target: nil, action: nil)", {"toolbarItem.width = 20"}, {}},
        {R"(<barButtonItem id="i" systemItem="add" customClass="AddItem"/>)",
         "AddItem(barButtonSystemItem: .add, target: nil, action: nil)", {}, {}},
        {R"(<barButtonItem id="i" title="Go" style="done" enabled="YES" landscapeImage="wide"/>)", "UIBarButtonItem()",
         {"toolbarItem.isEnabled = true", R"(toolbarItem.landscapeImagePhone = UIImage(named: "wide"))",
          "toolbarItem.style = .done", R"(toolbarItem.title = "Go")"},
         {}},
        {R"(<barButtonItem id="i"><imageReference key="landscapeImage" image="wide"/></barButtonItem>)",
         "UIBarButtonItem()", {R"(toolbarItem.landscapeImagePhone = UIImage(named: "wide"))"}, {}},
        {R"(<barButtonItem id="i" systemItem="space"/>)", "UIBarButtonItem()", {},
         {"Unable to encode \"SystemItemProperty\" from value: \"space\"."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const auto result = inView(std::string(R"(<toolbar id="t"><items>)") + c.item + "</items></toolbar>");
        ASSERT_EQ(result.files.size(), 1u);
        const auto lines = test::linesOf(result.files[0]);
        // The expected line includes its three leading spaces, since the comparison is for whole
        // lines of the file.
        EXPECT_TRUE(hasLine(lines, std::string("   private lazy var toolbarItem = ") + c.declaration))
            << result.files[0].text();
        auto setup = setupOf(result);
        // setupUI also holds lines about the toolbar, such as "toolbar.items = [...]". Only lines
        // that start with "toolbarItem." are kept, so each case lists the item's own statements
        // and nothing else.
        setup.erase(std::remove_if(setup.begin(), setup.end(),
                                   [](const std::string& line) { return line.rfind("toolbarItem.", 0) != 0; }),
                    setup.end());
        EXPECT_EQ(setup, c.statements);
        EXPECT_EQ(test::errorMessages(result), c.errors);
    }
}

TEST_F(UKBarTest, TheSystemItemLineCarriesItsAttribute)
{
    const auto result = inView(R"(<toolbar id="t"><items><barButtonItem id="i" systemItem="flexibleSpace"/></items></toolbar>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto line = lineContaining(result.files[0], "barButtonSystemItem: .flexibleSpace");
    ASSERT_NE(line, nullptr);
    // The line must lead back to the attribute that produced it, even though the value ends up
    // inside a declaration and not in a statement of its own.
    EXPECT_EQ(line->attributeID(), std::optional<std::string>("systemItem"));
    EXPECT_FALSE(line->hasErrors());
}

// The value "default" has no entry for barStyle or searchBarStyle, so it gives an error and no
// statement. Translucency depends on the bar: YES writes nothing for a navigation bar but
// "isTranslucent = true" for a tab bar, and NO is written for a navigation bar and a toolbar. The
// selectedImageTintColor of a tab bar is accepted without code or error.
TEST_F(UKBarTest, BarStyles)
{
    const struct {
        const char* bar;
        std::vector<std::string> statements;
        std::vector<std::string> errors;
    } cases[] = {
        {R"(<toolbar id="b" barStyle="black" translucent="NO"/>)", {"barStyle = .black", "isTranslucent = false"}, {}},
        {R"(<toolbar id="b" barStyle="default"/>)", {}, {"Unable to initialize: type='BarStyleProperty'; value='default'."}},
        {R"(<navigationBar id="b" translucent="YES" largeTitles="YES" barStyle="blackTranslucent"/>)",
         {"barStyle = .blackTranslucent", "prefersLargeTitles = true"}, {}},
        {R"(<navigationBar id="b" translucent="NO"/>)", {"isTranslucent = false"}, {}},
        {R"(<tabBar id="b" translucent="YES" itemPositioning="centered"/>)",
         {"isTranslucent = true", "itemPositioning = .centered"}, {}},
        {R"(<tabBar id="b"><color key="selectedImageTintColor" white="0.5" alpha="1" colorSpace="custom" customColorSpace="genericGamma22GrayColorSpace"/></tabBar>)",
         {}, {}},
        {R"(<searchBar id="b" searchBarStyle="minimal" showsCancelButton="YES"/>)",
         {"searchBarStyle = .minimal", "showsCancelButton = true"}, {}},
        {R"(<searchBar id="b" searchBarStyle="default"/>)", {},
         {"Unable to initialize: type='SearchBarStyleProperty'; value='default'."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar);
        // The bar is the top object of the document, so its statements are expected without a
        // receiver.
        const auto result = test::generatedObjects("iOS.CocoaTouch", c.bar);
        ASSERT_EQ(result.files.size(), 1u);
        EXPECT_EQ(setupOf(result), c.statements);
        EXPECT_EQ(test::errorMessages(result), c.errors);
    }
}

TEST_F(UKBarTest, ToolbarItemsAreNamedAfterTheToolbarAndInstalledFirst)
{
    std::string items;
    std::string names;
    // Builds the document and the expected names side by side. With twelve items the numbers take
    // two digits, so the first is toolbarItem01 and the tenth toolbarItem10.
    for (int i = 1; i <= 12; ++i) {
        items += R"(<barButtonItem id="i)" + std::to_string(i) + R"(" title="T"/>)";
        names += std::string(i > 1 ? ", " : "") + "toolbarItem" + (i < 10 ? "0" : "") + std::to_string(i);
    }
    const auto result = inView(R"(<toolbar id="t"><items>)" + items + "</items></toolbar>");
    ASSERT_EQ(result.files.size(), 1u);
    const auto setup = setupOf(result);
    ASSERT_FALSE(setup.empty());
    // The assignment of the items must be the first statement, ahead of those that set up the
    // single items.
    EXPECT_EQ(setup.front(), "toolbar.items = [" + names + "]");
    const auto lines = test::linesOf(result.files[0]);
    EXPECT_TRUE(hasLine(lines, "   private lazy var toolbarItem01 = UIBarButtonItem()")) << result.files[0].text();
    EXPECT_TRUE(hasLine(lines, "   private lazy var toolbarItem12 = UIBarButtonItem()"));

    // Two items elements in one toolbar are joined into one list and numbered through. Three items
    // need one digit, so no zero is put in front.
    const auto three = inView(R"(<toolbar id="t"><items><barButtonItem id="a"/><barButtonItem id="b"/></items>)"
                              R"(<items><barButtonItem id="c"/></items></toolbar>)");
    EXPECT_EQ(setupOf(three).front(), "toolbar.items = [toolbarItem1, toolbarItem2, toolbarItem3]");
}

// Several items are numbered from 1, whether or not they have attributes; a single one has no
// number, as the second document shows.
TEST_F(UKBarTest, NavigationBarItemsAreNamedAfterTheBar)
{
    const auto result = inView(R"(<navigationBar id="n"><items>)"
                               R"(<navigationItem id="a" title="A"/><navigationItem id="b"/><navigationItem id="c"/>)"
                               R"(</items></navigationBar>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto lines = test::linesOf(result.files[0]);
    for (const char* name : {"navigationBarItem1", "navigationBarItem2", "navigationBarItem3"})
        EXPECT_TRUE(hasLine(lines, std::string("   private lazy var ") + name + " = UINavigationItem()"))
            << result.files[0].text();
    EXPECT_TRUE(hasLine(setupOf(result), R"(navigationBarItem1.title = "A")"));

    const auto one = inView(R"(<navigationBar id="n"><items><navigationItem id="a"/></items></navigationBar>)");
    // at(0) throws if there is no file, which gtest reports as a failure.
    EXPECT_TRUE(hasLine(test::linesOf(one.files.at(0)), "   private lazy var navigationBarItem = UINavigationItem()"));
}

// The document puts the right item before the left one, but the left assignment must come first,
// and both follow the item's title. Numbering is done per key: two left items become
// leftBarButtonItem1 and leftBarButtonItem2, while the single right item keeps the bare name.
TEST_F(UKBarTest, TheNavigationItemAssignsItsLeftAndRightItemsAfterItsOwnLines)
{
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch",
        R"(<viewController id="vc"><navigationItem key="navigationItem" id="n" title="Home" largeTitleDisplayMode="never">)"
        R"(<barButtonItem key="rightBarButtonItem" id="r" systemItem="add"/>)"
        R"(<barButtonItem key="leftBarButtonItem" id="l" title="Edit"/>)"
        R"(<barButtonItem key="leftBarButtonItem" id="l2" title="Other"/>)"
        R"(<barButtonItem key="backBarButtonItem" id="back" title="Back"/>)"
        R"(</navigationItem></viewController>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto setup = setupOf(result);
    const auto lines = test::linesOf(result.files[0]);
    EXPECT_TRUE(hasLine(lines,
                        "   private lazy var rightBarButtonItem = UIBarButtonItem(barButtonSystemItem: .add, target: nil, action: nil)"))
        << result.files[0].text();
    // Two items keyed "leftBarButtonItem" share the stem; the first is assigned.
    EXPECT_TRUE(hasLine(lines, "   private lazy var leftBarButtonItem1 = UIBarButtonItem()"));
    const auto title = std::find(setup.begin(), setup.end(), R"(navigationItem.title = "Home")");
    const auto left = std::find(setup.begin(), setup.end(), "navigationItem.leftBarButtonItem = leftBarButtonItem1");
    const auto right = std::find(setup.begin(), setup.end(), "navigationItem.rightBarButtonItem = rightBarButtonItem");
    // The order checks below compare iterators into the same vector. They mean something only if
    // each line was found, so the end iterator is ruled out first.
    ASSERT_NE(title, setup.end()) << result.files[0].text();
    ASSERT_NE(left, setup.end());
    ASSERT_NE(right, setup.end());
    EXPECT_LT(title, left);
    EXPECT_LT(left, right);
    EXPECT_TRUE(hasLine(setup, "navigationItem.largeTitleDisplayMode = .never"));
    // Exactly two assignments are allowed, left and right. One for the second left item or for the
    // back item would raise the count to three. Declarations aren't counted, as they lie outside
    // setupUI.
    EXPECT_EQ(std::count_if(setup.begin(), setup.end(),
                            [](const std::string& line) { return line.find("BarButtonItem = ") != std::string::npos; }),
              2);
    EXPECT_TRUE(test::errorMessages(result).empty()) << testing::PrintToString(test::errorMessages(result));
}

// The string children become one array literal in document order, with quotes inside a title
// escaped. An element without children still writes an empty array, so it differs from an element
// that is absent.
TEST_F(UKBarTest, ScopeButtonTitlesAreOneList)
{
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch", R"(<searchBar id="s"><scopeButtonTitles><string>One</string><string>Two "2"</string>)"
                          R"(</scopeButtonTitles></searchBar>)");
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(setupOf(result), std::vector<std::string>{R"(scopeButtonTitles = ["One", "Two \"2\""])"});

    const auto empty = test::generatedObjects("iOS.CocoaTouch", R"(<searchBar id="s"><scopeButtonTitles/></searchBar>)");
    EXPECT_EQ(setupOf(empty), std::vector<std::string>{"scopeButtonTitles = []"});
}

// The tag of a system item is an argument of its initializer and must not be repeated in setupUI;
// the plain item has its tag as a statement.
TEST_F(UKBarTest, ASystemTabBarItemCarriesItsTagInTheInitializerOnEveryGeneration)
{
    const auto source = test::sourceFromText(test::documentXML(
        "iOS.CocoaTouch", R"(<objects><view id="v"><subviews><tabBar id="b"><items>)"
                          R"(<tabBarItem id="t" systemItem="favorites" tag="2"/>)"
                          R"(<tabBarItem id="u" title="Plain" tag="3"/>)"
                          R"(</items></tabBar></subviews></view></objects>)"));
    // The same source is generated twice, so anything the first run changed or used up would show
    // in the second. Both runs must give the same lines, with the tag still in the initializer.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const auto result = generateFiles(source, test::pinnedSettings());
        ASSERT_EQ(result.files.size(), 1u);
        const auto lines = test::linesOf(result.files[0]);
        EXPECT_TRUE(hasLine(lines, "   private lazy var tabBarItem1 = UITabBarItem(tabBarSystemItem: .favorites, tag: 2)"))
            << result.files[0].text();
        const auto setup = setupOf(result);
        EXPECT_FALSE(hasLine(setup, "tabBarItem1.tag = 2"));
        EXPECT_TRUE(hasLine(setup, "tabBarItem2.tag = 3"));
        EXPECT_TRUE(hasLine(setup, R"(tabBarItem2.title = "Plain")"));
    }
}

// UIViewController already has a property called tabBarItem, so a bar's item must not take that
// name. Even a single one is numbered, unlike the single item of a navigation bar.
TEST_F(UKBarTest, ATabBarsItemsAreNamedAfterTheBarAndNeverRedeclareTheControllersItem)
{
    // Before: "private lazy var tabBarItem = UITabBarItem()" inside a view controller.
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch", R"(<viewController id="vc"><view key="view" id="v"><subviews><tabBar id="b"><items>)"
                          R"(<tabBarItem id="t" title="One"/></items></tabBar></subviews></view></viewController>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto lines = test::linesOf(result.files[0]);
    EXPECT_TRUE(hasLine(lines, "   private lazy var tabBarItem1 = UITabBarItem()")) << result.files[0].text();
    EXPECT_FALSE(hasLine(lines, "   private lazy var tabBarItem = UITabBarItem()"));
    EXPECT_TRUE(hasLine(setupOf(result), R"(tabBarItem1.title = "One")"));
}

// The controller's item exists already, so the statements go to the inherited member. Its tag is
// therefore a statement despite the systemItem, where a tab bar's system item has it in the
// initializer. The inset landscapeImageInsets sets landscapeImagePhoneInsets.
TEST_F(UKBarTest, AControllersTabBarItemIsWrittenOnItsOwnMember)
{
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch", R"(<viewController id="vc"><tabBarItem key="tabBarItem" id="t" systemItem="favorites" tag="2" badgeValue="3">)"
                          R"(<inset key="landscapeImageInsets" minX="1" minY="1" maxX="1" maxY="1"/>)"
                          R"(</tabBarItem></viewController>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto setup = setupOf(result);
    EXPECT_TRUE(hasLine(setup, R"(tabBarItem.badgeValue = "3")")) << result.files[0].text();
    EXPECT_TRUE(hasLine(setup, "tabBarItem.tag = 2"));
    EXPECT_TRUE(hasLine(setup, "tabBarItem.landscapeImagePhoneInsets = UIEdgeInsets(top: 1, left: 1, bottom: 1, right: 1)"));
}

// Both variations set a tint color, but the one for compact height also has a mask and must leave
// no trace. Comparing the whole method body shows this: after the super call there is only the
// branch for the compact width.
TEST_F(UKBarTest, AVariationWithAMaskGivesTheItemNoCode)
{
    const auto result = inView(
        R"(<toolbar id="t"><items><barButtonItem id="i">)"
        R"(<variation key="widthClass=compact"><color key="tintColor" white="0.5" alpha="1" colorSpace="custom" customColorSpace="genericGamma22GrayColorSpace"/></variation>)"
        R"(<variation key="heightClass=compact"><mask key="constraints"/><color key="tintColor" white="0" alpha="1" colorSpace="custom" customColorSpace="genericGamma22GrayColorSpace"/></variation>)"
        R"(</barButtonItem></items></toolbar>)");
    ASSERT_EQ(result.files.size(), 1u);
    // methodBody gives lines without indentation, so the statement inside the branch starts at the
    // first column.
    EXPECT_EQ(test::methodBody(result.files[0], "func traitCollectionDidChange"),
              (std::vector<std::string>{
                  "super.traitCollectionDidChange(previousTraitCollection)",
                  "if traitCollection.horizontalSizeClass == .compact {",
                  "toolbarItem.tintColor = UIColor(white: 0.5, alpha: 1)",
                  "}",
              }));
}


// The traits of a search bar become statements on the bar itself. The title text attributes of a
// navigation bar give neither a font statement nor an error, which is why both the lines and the
// messages are checked.
TEST_F(UKBarTest, TextInputTraitsAndTextAttributesOfBars)
{
    const auto result = inView(
        R"(<searchBar id="s"><textInputTraits key="inputTraits" autocorrectionType="no"/></searchBar>)"
        R"(<navigationBar id="n"><textAttributes key="titleTextAttributes">)"
        R"(<fontDescription key="fontDescription" type="system" pointSize="12"/></textAttributes></navigationBar>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto setup = setupOf(result);
    EXPECT_TRUE(hasLine(setup, "searchBar.autocorrectionType = .no")) << testing::PrintToString(setup);
    EXPECT_FALSE(std::any_of(setup.begin(), setup.end(),
                             [](const std::string& line) { return line.find("ofSize: 12") != std::string::npos; }));
    EXPECT_TRUE(test::errorMessages(result).empty()) << testing::PrintToString(test::errorMessages(result));

    // The same traits on a search bar at the top of the document, where the statement has to
    // appear without "searchBar." in front.
    const auto root = test::generatedObjects(
        "iOS.CocoaTouch", R"(<searchBar id="s"><textInputTraits key="inputTraits" autocorrectionType="no"/></searchBar>)");
    EXPECT_TRUE(hasLine(setupOf(root), "autocorrectionType = .no")) << "no receiver on the generated class";
}

}  // namespace
}  // namespace ondrix
