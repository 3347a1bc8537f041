/*
 * Checks the generated code for visual effect views, TV lockup views, sprite and AR views and the
 * AV player view controller. Table tests pass fragments to expectSetup, while others search the
 * set-up statements or the full file for lines that must or must not be there. Two themes run
 * through them: a content view is configured through the property of its owner, and a view whose
 * class does not exist on the document's platform is reported and left out. Imports, class names
 * and variable names are checked because they depend on the framework a view comes from.
 */
#include "Support/DocumentFixtures.h"
#include "Support/UKControlTestSupport.h"

#include "OndrixKit/Parsing/Elements/View/ViewElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using test::blackColor;
using test::containsLine;
using test::expectSetup;
using Case = test::SetupCase;

class UKEffectViewTest : public test::UIKitGenerationTest {};

// Matches any part of a line, unlike a comparison with a whole line, and returns false for an
// empty list. Short search texts therefore also match inside longer words.
bool anyLineContains(const std::vector<std::string>& lines, std::string_view text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST_F(UKEffectViewTest, BlurAndVibrancyEffects)
{
    // A vibrancy effect needs a blur effect nested inside it. A blur beside it does not count, and
    // if the inner style is refused, as "dim" is, the whole statement is dropped. Without a style
    // of its own the vibrancy uses the shorter initializer. An unknown attribute such as radius is
    // reported but does not stop the effect from being written.
    const Case cases[] = {
        {R"(<visualEffectView id="e"><blurEffect style="systemMaterialDark"/></visualEffectView>)",
         {"effect = UIBlurEffect(style: .systemMaterialDark)"}},
        {R"(<visualEffectView id="e"><blurEffect style="Regular"/></visualEffectView>)",
         {},
         {"Unable to encode \"EnumerationProperty\" from value: \"Regular\"."}},
        {R"(<visualEffectView id="e"><vibrancyEffect style="secondaryLabel"><blurEffect style="dark"/></vibrancyEffect></visualEffectView>)",
         {"effect = UIVibrancyEffect(blurEffect: UIBlurEffect(style: .dark), style: .secondaryLabel)"}},
        {R"(<visualEffectView id="e"><vibrancyEffect><blurEffect style="dark"/></vibrancyEffect></visualEffectView>)",
         {"effect = UIVibrancyEffect(blurEffect: UIBlurEffect(style: .dark))"}},
        {R"(<visualEffectView id="e"><vibrancyEffect style="label"/><blurEffect/></visualEffectView>)", {}},
        {R"(<visualEffectView id="e"><vibrancyEffect style="fill"><blurEffect style="dim"/></vibrancyEffect></visualEffectView>)",
         {},
         {"Unable to encode \"EnumerationProperty\" from value: \"dim\"."}},
        {R"(<visualEffectView id="e"><blurEffect style="dark" radius="3"/></visualEffectView>)",
         {"effect = UIBlurEffect(style: .dark)"},
         {"Unknown attribute(s): \"radius\" for element \"blurEffect\" type of \"BlurEffectElement\"."}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

// Frame and autoresizing mask are present to prove that they are not written. The colour and the
// label must come out, as a property assignment and as a subview.
constexpr const char* contentView =
    R"(<view key="contentView" id="c"><rect key="frame" x="0" y="0" width="10" height="10"/>)"
    R"(<autoresizingMask key="autoresizingMask" flexibleMaxX="YES" flexibleMaxY="YES"/>)"
    R"(<color key="backgroundColor" white="0" alpha="1" colorSpace="calibratedWhite"/>)"
    R"(<subviews><label id="l"/></subviews></view>)";

TEST_F(UKEffectViewTest, TheContentViewIsReachedThroughTheEffectView)
{
    // Here the effect view is a subview with a variable of its own, so the path to the content
    // view starts with visualEffectView.
    const auto nested = test::generatedObject(
        "iOS.CocoaTouch", std::string(R"(<view id="r"><subviews><visualEffectView id="e">)") + contentView +
                              R"(<blurEffect style="dark"/></visualEffectView></subviews></view>)");
    EXPECT_TRUE(containsLine(nested.setup, "visualEffectView.contentView.backgroundColor = UIColor(white: 0, alpha: 1)"))
        << nested.text;
    EXPECT_TRUE(anyLineContains(nested.setup, "visualEffectView.contentView.addSubview(")) << nested.text;
    EXPECT_TRUE(containsLine(nested.setup, "visualEffectView.effect = UIBlurEffect(style: .dark)")) << nested.text;
    EXPECT_FALSE(anyLineContains(nested.setup, "contentView.frame")) << nested.text;
    EXPECT_FALSE(anyLineContains(nested.setup, "contentView.autoresizingMask")) << nested.text;
    // UIVisualEffectView creates its content view itself, so the generated class must neither
    // declare one nor add one as a subview.
    EXPECT_FALSE(anyLineContains(nested.lines, "var contentView")) << nested.text;
    EXPECT_FALSE(anyLineContains(nested.setup, "addSubview(contentView")) << nested.text;

    // Here the generated class is the effect view, so the same content view is reached without a
    // variable name in front.
    const auto own = test::generatedObject(
        "iOS.CocoaTouch", std::string(R"(<visualEffectView id="e">)") + contentView + "</visualEffectView>");
    EXPECT_TRUE(containsLine(own.setup, "contentView.backgroundColor = UIColor(white: 0, alpha: 1)")) << own.text;
    const auto init = std::find(own.lines.begin(), own.lines.end(), "   init() {");
    ASSERT_NE(init, own.lines.end()) << own.text;
    // Makes sure that a line follows the declaration, because the next check dereferences init +
    // 1.
    ASSERT_GE(std::distance(init, own.lines.end()), 2);
    EXPECT_EQ(*(init + 1), "      super.init(effect: nil)");
    EXPECT_TRUE(containsLine(own.lines, "   required init?(coder: NSCoder) {")) << own.text;
    // find returns the end if the coder initializer is missing, and this comparison would still
    // hold. The check above proves that the line exists; this one adds that it comes after init().
    EXPECT_LT(std::distance(own.lines.begin(), init),
              std::distance(own.lines.begin(),
                            std::find(own.lines.begin(), own.lines.end(), "   required init?(coder: NSCoder) {")));
}

TEST_F(UKEffectViewTest, LockupViews)
{
    // catalog="system" selects UIImage(systemName:) whatever the attribute order; without it the
    // image is looked up with UIImage(named:). An imageReference with the key "image" sets
    // contentImage on the caption button but image on the monogram view. The quotes in Ada "L"
    // have to be escaped again in the Swift string literal.
    const Case cases[] = {
        {R"(<tvPosterView id="p" title="Film" subtitle="2026" image="film" catalog="system"/>)",
         {"image = UIImage(systemName: \"film\")", "subtitle = \"2026\"", "title = \"Film\""}},
        {R"(<tvCaptionButtonView id="c" contentImage="play" catalog="system" contentText="Play" motionDirection="all"/>)",
         {"contentImage = UIImage(systemName: \"play\")", "contentText = \"Play\"", "motionDirection = .all"}},
        {R"(<tvCaptionButtonView id="c" catalog="system" contentImage="play"/>)",
         {"contentImage = UIImage(systemName: \"play\")"}},
        {R"(<tvCaptionButtonView id="c"><imageReference key="image" image="pause"/></tvCaptionButtonView>)",
         {"contentImage = UIImage(named: \"pause\")"}},
        {R"(<tvCaptionButtonView id="c" motionDirection="horizontal"/>)",
         {},
         {"Unable to encode enumeration: attribute=\"motionDirection\"; value=\"horizontal\"."}},
        {R"(<tvMonogramView id="m" personNameComponents="Ada &quot;L&quot;"/>)",
         {"personNameComponents = PersonNameComponentsFormatter().personNameComponents(from: \"Ada \\\"L\\\"\")"}},
        {R"(<tvMonogramView id="m"><imageReference key="image" image="face" catalog="system"/></tvMonogramView>)",
         {"image = UIImage(systemName: \"face\")"}},
        {"<tvCardView id=\"c\">" + blackColor("cardBackgroundColor") + "</tvCardView>",
         {"cardBackgroundColor = UIColor(white: 0, alpha: 1)"}},
    };
    // The runtime is passed explicitly because these tags have no class on iOS, as the next test
    // shows.
    for (const auto& c : cases)
        expectSetup(c, "AppleTV");
}

TEST_F(UKEffectViewTest, LockupViewsImportTVUIKitAndAreTVClassesOnlyOnTV)
{
    const auto tv = test::generatedObject("AppleTV", R"(<tvPosterView id="p"/>)");
    EXPECT_TRUE(containsLine(tv.lines, "import TVUIKit")) << tv.text;
    // The class is called PosterView, without the TV prefix, so its name differs from that of its
    // superclass.
    EXPECT_TRUE(containsLine(tv.lines, "class PosterView: TVPosterView {")) << tv.text;
    for (const char* tag : {"tvPosterView", "tvCardView", "tvMonogramView", "tvCaptionButtonView"}) {
        SCOPED_TRACE(tag);
        const auto document = test::parseObjects("iOS.CocoaTouch", std::string("<") + tag + " id=\"p\"/>");
        // Away from tvOS the parsed view has "Any" for its superclass, which is how an element
        // without a class on its toolkit shows up here.
        EXPECT_EQ(document->views().at(0)->superClass(), "Any");
    }
}

TEST_F(UKEffectViewTest, ViewsWithoutAClassOnTheirToolkitAreReportedAndLeftOut)
{
    // Before: "lazy var posterView = Any()" added to its superview, "class Footer: UICollectionReusableView"
    // under "import AppKit", "ARSCNView()" on tvOS.
    const struct {
        const char* runtime;
        const char* tag;
        // The element name as it appears in the error message. For tvPosterView on iOS the message
        // is: Unable to encode "PosterViewElement" from value: "tvPosterView".
        const char* type;
        // False where the tag is no subview tag of the toolkit.
        bool isSubview = true;
    } cases[] = {
        {"iOS.CocoaTouch", "tvPosterView", "PosterViewElement"},
        {"iOS.CocoaTouch", "tvCaptionButtonView", "CaptionButtonViewElement"},
        {"watchKit", "tvCardView", "CardViewElement"},
        {"MacOSX.Cocoa", "collectionReusableView", "CollectionReusableViewElement", false},
        {"AppleTV", "arscnView", "ARSceneViewElement"},
        {"AppleTV", "arskView", "ARSpriteViewElement"},
        {"MacOSX.Cocoa", "arscnView", "ARSceneViewElement"},
        {"MacOSX.Cocoa", "pickerView", "PickerViewElement"},
        {"MacOSX.Cocoa", "navigationBar", "NavigationBarElement"},
        {"MacOSX.Cocoa", "searchBar", "SearchBarElement"},
        {"MacOSX.Cocoa", "tableViewCell", "TableViewCellElement"},
        {"MacOSX.Cocoa", "tabBarController", "TabBarControllerElement", false},
        {"MacOSX.Cocoa", "tableViewController", "TableViewControllerElement", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.runtime) + " " + c.tag);
        const std::string tag = c.tag;
        // Cocoa documents use customView where the other runtimes in the table use view, so the
        // enclosing tag depends on the runtime.
        const std::string root = std::string(c.runtime) == "MacOSX.Cocoa" ? "customView" : "view";
        const std::string error = "Unable to encode \"" + std::string(c.type) + "\" from value: \"" + tag + "\".";

        // As a top-level object the view gives no file at all. The custom class does not rescue
        // it, because there is still no superclass to derive from.
        const auto top = test::generatedObjects(c.runtime, "<" + tag + R"( id="x" customClass="Own"/>)");
        EXPECT_TRUE(top.files.empty());
        EXPECT_EQ(test::errorMessages(top), std::vector<std::string>{error});
        // The second half places the tag among subviews, which makes sense only for tags that are
        // allowed there.
        if (!c.isSubview)
            continue;

        // The left-out view takes its subviews and the constraints that name it along.
        const auto nested = test::generatedObjects(
            c.runtime, "<" + root + R"( id="r"><subviews><)" + tag + R"( id="x"><subviews><stackView id="b"/></subviews>)" +
                           "</" + tag + R"(><imageView id="s"/></subviews><constraints>)"
                           R"(<constraint firstItem="x" firstAttribute="leading" secondItem="r" secondAttribute="leading" id="c1"/>)"
                           R"(<constraint firstItem="s" firstAttribute="top" secondItem="r" secondAttribute="top" id="c2"/>)"
                           "</constraints></" + root + ">");
        ASSERT_EQ(nested.files.size(), 1u);
        const auto lines = test::linesOf(nested.files[0]);
        // Would catch the placeholder superclass anywhere in the file, for instance in a
        // declaration or an initial value.
        EXPECT_FALSE(anyLineContains(lines, "Any")) << nested.files[0].text();
        EXPECT_FALSE(anyLineContains(lines, "stackView")) << nested.files[0].text();
        EXPECT_FALSE(anyLineContains(lines, "import TVUIKit")) << nested.files[0].text();
        EXPECT_FALSE(anyLineContains(lines, "import ARKit")) << nested.files[0].text();
        EXPECT_FALSE(anyLineContains(lines, "leadingAnchor")) << nested.files[0].text();
        EXPECT_TRUE(anyLineContains(lines, "addSubview(imageView)")) << nested.files[0].text();
        EXPECT_TRUE(anyLineContains(lines, "imageView.topAnchor.constraint(equalTo: topAnchor)")) << nested.files[0].text();
        const auto errors = test::errorMessages(nested);
        // The error must occur exactly once, even though x is named both as a subview and in a
        // constraint. Other messages are allowed here.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), error), 1) << ::testing::PrintToString(errors);
    }
}

TEST_F(UKEffectViewTest, TheCardContentViewIsReachedThroughTheCard)
{
    // The card is the generated class, so its label is added through contentView with no variable
    // in front. The content view's frame must not reach the set-up.
    const auto card = test::generatedObject(
        "AppleTV", R"(<tvCardView id="c"><tvCardContentView key="contentView" id="cc">)"
                   R"(<rect key="frame" x="0" y="0" width="10" height="10"/><subviews><label id="l"/></subviews>)"
                   R"(</tvCardContentView></tvCardView>)");
    EXPECT_TRUE(anyLineContains(card.setup, "contentView.addSubview(")) << card.text;
    EXPECT_FALSE(anyLineContains(card.setup, "frame")) << card.text;
    EXPECT_TRUE(card.errors.empty());
}

TEST_F(UKEffectViewTest, SpriteViewDefaultsAndScene)
{
    // Values equal to the defaults give no statement: 60 frames per second, culling and
    // asynchronous drawing on, transparency and ignored sibling order off. paused="NO" is written
    // all the same. The list is compared exactly, so an extra default line would fail the test.
    const auto sprite = test::generatedObject(
        "iOS.CocoaTouch", R"(<skView id="s" sceneName="GameScene" paused="NO" preferredFramesPerSecond="60" )"
                          R"(shouldCullNonVisibleNodes="YES" asynchronous="YES" allowsTransparency="NO" )"
                          R"(ignoresSiblingOrder="NO" userInteractionEnabled="NO"/>)");
    EXPECT_EQ(sprite.setup, (std::vector<std::string>{"isPaused = false", "isUserInteractionEnabled = false",
                                                      "presentScene(SKScene(fileNamed: \"GameScene\"))"}))
        << sprite.text;
    EXPECT_TRUE(containsLine(sprite.lines, "import SpriteKit")) << sprite.text;

    // The counterpart of the case above: the same attributes with other values are written, so
    // their absence there is due to the values.
    expectSetup({R"(<skView id="s" preferredFramesPerSecond="30" asynchronous="NO" ignoresSiblingOrder="YES"/>)",
                 {"ignoresSiblingOrder = true", "isAsynchronous = false", "preferredFramesPerSecond = 30"}});

    const auto nested = test::generatedObject(
        "iOS.CocoaTouch", R"(<view id="r"><subviews><skView id="s" sceneName="Level &quot;1&quot;"/></subviews></view>)");
    // As a subview the sprite view gets the name spriteView, and the quotes in the scene name are
    // escaped for the Swift literal.
    EXPECT_TRUE(containsLine(nested.setup, "spriteView.presentScene(SKScene(fileNamed: \"Level \\\"1\\\"\"))"))
        << nested.text;
}

TEST_F(UKEffectViewTest, ARViewsImportTheirFrameworksAndStartTheirNamesWithAR)
{
    const struct {
        const char* tag;
        const char* declaration;
        // Each AR view needs two imports, ARKit for its own class and the framework of the class
        // it extends: SpriteKit for ARSKView, SceneKit for ARSCNView.
        std::vector<std::string> imports;
    } cases[] = {
        {"arskView", "var arSpriteView = ARSKView()", {"import ARKit", "import SpriteKit"}},
        {"arscnView", "var arSceneView = ARSCNView()", {"import ARKit", "import SceneKit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto generated = test::generatedObject(
            "iOS.CocoaTouch", std::string(R"(<view id="r"><subviews><)") + c.tag + R"( id="a"/></subviews></view>)");
        // A part of the line is enough here, so modifiers in front of var do not matter. The
        // imports below are compared as whole lines.
        EXPECT_TRUE(anyLineContains(generated.lines, c.declaration)) << generated.text;
        for (const auto& module : c.imports)
            EXPECT_TRUE(containsLine(generated.lines, module)) << generated.text;
    }
}

TEST_F(UKEffectViewTest, PlayerViewController)
{
    // The long constant names are accepted for resize and resizeAspect, and the short word for
    // resizeAspectFill. The short word resizeAspect is refused and reported.
    const Case cases[] = {
        {R"(<avPlayerViewController id="p" showsPlaybackControls="NO" videoGravity="AVLayerVideoGravityResizeAspect"/>)",
         {"showsPlaybackControls = false", "videoGravity = .resizeAspect"}},
        {R"(<avPlayerViewController id="p" videoGravity="resizeAspectFill"/>)", {"videoGravity = .resizeAspectFill"}},
        {R"(<avPlayerViewController id="p" videoGravity="AVLayerVideoGravityResize"/>)", {"videoGravity = .resize"}},
        // Before: no line; a refused gravity falls back to resize.
        {R"(<avPlayerViewController id="p" videoGravity="resizeAspect"/>)",
         {"videoGravity = .resize"},
         {"Unable to encode enumeration: attribute=\"videoGravity\"; value=\"resizeAspect\"."}},
    };
    for (const auto& c : cases)
        expectSetup(c);

    const auto player = test::generatedObject("iOS.CocoaTouch", R"(<avPlayerViewController id="p"/>)");
    EXPECT_TRUE(containsLine(player.lines, "import AVKit")) << player.text;
    // Before: "class AVPlayerViewController: AVPlayerViewController {", a class inheriting from itself.
    EXPECT_TRUE(containsLine(player.lines, "class PlayerViewController: AVPlayerViewController {")) << player.text;

    // With Swift 4.0 the player's videoGravity is a String, so the enumeration value has to be
    // written through rawValue. The shorthand .resizeAspectFill from the table above would not
    // compile there.
    auto settings = test::pinnedSettings();
    settings.setSwiftVersion(SwiftVersion::v4_0_0);
    const auto old = generateFiles(
        test::sourceFromText(test::documentXML(
            "iOS.CocoaTouch", R"(<objects><avPlayerViewController id="p" videoGravity="resizeAspectFill"/></objects>)")),
        settings);
    ASSERT_EQ(old.files.size(), 1u);
    EXPECT_EQ(test::methodBody(old.files[0], "func setupUI()"),
              std::vector<std::string>{"videoGravity = AVLayerVideoGravity.resizeAspectFill.rawValue"});
}

}  // namespace
}  // namespace ondrix
