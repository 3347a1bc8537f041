/*
 * Checks the Swift code generated for SceneKit views: property assignments, the creation call and
 * the initializer of a view that has a file of its own. The rendering API runs through the tests
 * as a special case, since it is handed over in the options of the creation call and not assigned
 * during set-up. The first three tests compare generated text for complete snippets, while the
 * last one calls makeInitializer() and makeConstructors() on the parsed element to see which
 * attribute and which errors the lines carry.
 */
#include "Support/DocumentFixtures.h"
#include "Support/UKControlTestSupport.h"

#include "OndrixKit/Parsing/Elements/Views/SceneViewElement.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ConstructorType.h"
#include "OndrixKit/Parsing/Encoding/Initializers/Initializer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using test::containsLine;
using test::expectSetup;
using Case = test::SetupCase;

// Adds nothing of its own to the base, whose set-up the tests rely on.
class SceneKitViewTest : public test::UIKitGenerationTest {};

// Finds the text anywhere in a line, so indentation and whatever surrounds the text do not matter.
// The result is false for an empty list.
bool anyLineContains(const std::vector<std::string>& lines, std::string_view text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// An attribute that states the default gives no line, and one that differs gives an assignment.
// The defaults are not uniform: loops="YES" and playing="YES" are silent, whereas
// allowsCameraControl="YES" is written.
TEST_F(SceneKitViewTest, SwitchesOtherThanTheDefaultsAreWritten)
{
    // Each case holds the XML, the expected assignments and, if there are any, the expected
    // errors. The first two give opposite values for the same switches, so a default taken the
    // wrong way round fails in both. The "maybe" case shows that an unreadable value costs its own
    // line but not that of playing="NO" beside it.
    const Case cases[] = {
        {R"(<sceneKitView id="s" allowsCameraControl="NO" jitteringEnabled="NO" autoenablesDefaultLighting="NO" )"
         R"(loops="YES" playing="YES" wantsMultisampling="NO" preferredRenderingAPI="1"/>)",
         {}},
        {R"(<sceneKitView id="s" allowsCameraControl="YES" jitteringEnabled="YES" autoenablesDefaultLighting="YES" )"
         R"(loops="NO" playing="NO" wantsMultisampling="YES"/>)",
         {"allowsCameraControl = true", "antialiasingMode = .multisampling4X", "autoenablesDefaultLighting = true",
          "isJitteringEnabled = true", "isPlaying = false", "loops = false"}},
        {R"(<sceneKitView id="s" sceneName="art.scnassets/ship.scn"/>)",
         {"scene = SCNScene(named: \"art.scnassets/ship.scn\")"}},
        {R"(<sceneKitView id="s" sceneName="a&quot;b"/>)", {"scene = SCNScene(named: \"a\\\"b\")"}},
        {R"(<sceneKitView id="s" preferredRenderingAPI="0"/>)",
         {},
         {"Unable to initialize: type='RenderingAPIProperty'; value='0'."}},
        {R"(<sceneKitView id="s" loops="maybe" playing="NO"/>)",
         {"isPlaying = false"},
         {"Unable to encode \"BoolProperty\" from value: \"maybe\"."}},
        {R"(<sceneKitView id="s" wantsLayer="YES"/>)",
         {},
         {"Unknown attribute(s): \"wantsLayer\" for element \"sceneKitView\" type of \"UKSceneViewElement\"."}},
    };
    for (const auto& c : cases)
        expectSetup(c);

    // The counterpart of the last case above: wantsLayer is reported as unknown on a sceneKitView,
    // but is written for a sceneView under the macOS runtime.
    expectSetup({R"(<sceneView id="s" wantsLayer="YES" playing="NO"/>)", {"isPlaying = false", "wantsLayer = true"}},
                "MacOSX.Cocoa");
}

// Covers a scene view that is a subview, so that its creation is an expression inside the class of
// the enclosing view.
TEST_F(SceneKitViewTest, TheRenderingAPIIsPassedThroughTheCreationOptions)
{
    // Without the attribute the short SCNView() is expected, and with it the form with frame and
    // options. The number is read per platform: 2 becomes openGLES2 on iOS and openGLLegacy on
    // macOS. A custom class replaces the class name but keeps the options, and the option key
    // stays SCNView.Option for ARSCNView too.
    const struct {
        const char* runtime;
        std::string view;
        std::string creation;
    } cases[] = {
        {"iOS.CocoaTouch", R"(<sceneKitView id="s"/>)", "sceneView = SCNView()"},
        {"iOS.CocoaTouch", R"(<sceneKitView id="s" customClass="GameView"/>)", "sceneViewGameView = GameView()"},
        {"iOS.CocoaTouch", R"(<sceneKitView id="s" preferredRenderingAPI="1"/>)",
         "sceneView = SCNView(frame: CGRect(), options: [SCNView.Option.preferredRenderingAPI.rawValue: "
         "SCNRenderingAPI.metal.rawValue])"},
        {"iOS.CocoaTouch", R"(<sceneKitView id="s" preferredRenderingAPI="2" customClass="GameView"/>)",
         "sceneViewGameView = GameView(frame: CGRect(), options: [SCNView.Option.preferredRenderingAPI.rawValue: "
         "SCNRenderingAPI.openGLES2.rawValue])"},
        {"MacOSX.Cocoa", R"(<sceneView id="s" preferredRenderingAPI="2"/>)",
         "sceneView = SCNView(frame: CGRect(), options: [SCNView.Option.preferredRenderingAPI.rawValue: "
         "SCNRenderingAPI.openGLLegacy.rawValue])"},
        {"iOS.CocoaTouch", R"(<arscnView id="s" preferredRenderingAPI="1"/>)",
         "arSceneView = ARSCNView(frame: CGRect(), options: [SCNView.Option.preferredRenderingAPI.rawValue: "
         "SCNRenderingAPI.metal.rawValue])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        const auto generated =
            test::generatedObject(c.runtime, R"(<view id="r"><subviews>)" + c.view + "</subviews></view>");
        EXPECT_TRUE(anyLineContains(generated.lines, c.creation)) << generated.text;
        EXPECT_TRUE(containsLine(generated.lines, "import SceneKit")) << generated.text;
        // The API belongs in the creation call alone; an assignment in the set-up would be a
        // second, separate use of the attribute.
        EXPECT_FALSE(anyLineContains(generated.setup, "preferredRenderingAPI =")) << generated.text;
        // The scene view is a subview here, so its options must not reach the super call of the
        // enclosing view's class.
        EXPECT_FALSE(anyLineContains(generated.lines, "super.init(frame: CGRect(), options:")) << generated.text;
    }
}

// Here the scene view is the top-level object and becomes a class, so the options move from a
// creation expression into the super call. With no API given the call still names the options and
// passes nil, unlike the short form used for a subview.
TEST_F(SceneKitViewTest, ASceneViewOfItsOwnFilePassesTheOptionsToItsSuperInitializer)
{
    const struct {
        const char* runtime;
        const char* view;
        // Compared with the whole line, so the six spaces of indentation are part of the
        // expectation.
        const char* superCall;
    } cases[] = {
        {"iOS.CocoaTouch", R"(<sceneKitView id="s"/>)", "      super.init(frame: CGRect(), options: nil)"},
        {"MacOSX.Cocoa", R"(<sceneView id="s" preferredRenderingAPI="1"/>)",
         "      super.init(frame: CGRect(), options: [SCNView.Option.preferredRenderingAPI.rawValue: "
         "SCNRenderingAPI.metal.rawValue])"},
        {"iOS.CocoaTouch", R"(<sceneKitView id="s" preferredRenderingAPI="2"/>)",
         "      super.init(frame: CGRect(), options: [SCNView.Option.preferredRenderingAPI.rawValue: "
         "SCNRenderingAPI.openGLES2.rawValue])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        const auto own = test::generatedObject(c.runtime, c.view);
        EXPECT_TRUE(containsLine(own.lines, "import SceneKit")) << own.text;
        EXPECT_TRUE(containsLine(own.lines, "class SceneView: SCNView {")) << own.text;
        const auto init = std::find(own.lines.begin(), own.lines.end(), "   init() {");
        // Both checks have to end the test on failure, because the line after "init() {" is read
        // next. A distance of at least 2 means that this following line exists.
        ASSERT_NE(init, own.lines.end()) << own.text;
        ASSERT_GE(std::distance(init, own.lines.end()), 2);
        EXPECT_EQ(*(init + 1), c.superCall);
        EXPECT_TRUE(containsLine(own.lines, "   required init?(coder: NSCoder) {")) << own.text;
    }
}

// Works on the element itself, since generated text alone does not tell which node and attribute a
// line belongs to.
TEST_F(SceneKitViewTest, TheOptionsLinesPointAtTheRenderingAPIAttributeAndCarryItsErrors)
{
    const test::TestEncodingContext context;
    const struct {
        const char* view;
        // True for the value "0" as well: an attribute that cannot be read still counts as given,
        // so the line points at it and is marked with its error.
        bool hasAPI;
        bool isMarked;
    } cases[] = {
        {R"(<sceneKitView id="s" preferredRenderingAPI="1"/>)", true, false},
        {R"(<sceneKitView id="s" preferredRenderingAPI="0"/>)", true, true},
        {R"(<sceneKitView id="s"/>)", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        const auto document = test::parseObjects("iOS.CocoaTouch", c.view);
        // The cast tells a scene view from any other element the parser might have made of the
        // tag, and a null result ends the case before it is used.
        const auto scene = std::dynamic_pointer_cast<UKSceneViewElement>(document->views().at(0));
        ASSERT_TRUE(scene);

        const auto creation = scene->makeInitializer(context)->id();
        EXPECT_EQ(creation->nodeID(), scene->nodeID());
        // Without the attribute there must be no attribute ID at all, not an empty string.
        EXPECT_EQ(creation->attributeID(), c.hasAPI ? std::optional<std::string>("preferredRenderingAPI") : std::nullopt);
        EXPECT_EQ(creation->hasErrors(), c.isMarked);

        const auto constructors = scene->makeConstructors(context);
        ASSERT_EQ(constructors.size(), 2u);
        // Adds a line without errors next to the super call. The four lines then let the checks
        // tell the options line, at index 2, from its neighbour at index 1.
        constructors[0]->addStatement(SourceIdentity::make("n", SourceCode::propertyName("before")), true);
        const auto lines = constructors[0]->encode();
        ASSERT_EQ(lines.size(), 4u);
        // The super call refers to the scene's node only if the API is given, and has an empty ID
        // otherwise. The creation line above differs in this, as it names the node in both cases.
        EXPECT_EQ(lines[2]->nodeID(), c.hasAPI ? scene->nodeID() : "");
        EXPECT_EQ(lines[2]->attributeID(), creation->attributeID());
        EXPECT_EQ(lines[2]->hasErrors(), c.isMarked);
        // The mark must stay on the line that uses the faulty value and not spread to the one
        // before it.
        EXPECT_FALSE(lines[1]->hasErrors());
    }
}

}  // namespace
}  // namespace ondrix
