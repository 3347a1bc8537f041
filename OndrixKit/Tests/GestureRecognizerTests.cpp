/*
 * Checks what gesture recognizers become in the file of the view they are attached to: their
 * declarations, their lines in setupUI and the errors they cause. Most tests place a recognizer
 * beside a root view whose outlet collection points at it, then generate and compare all three.
 * Errors are read in two ways, either from a separate parse of the whole document or from the
 * result of the generation, because a recognizer standing beside the view is not part of the
 * view's own subtree. Two further tests cover a nested view with several outlets and a list of
 * recognizers placed directly under a view.
 */
#include "Support/DocumentFixtures.h"
#include "Support/GenerationTestSupport.h"
#include "Support/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

class GestureRecognizerTest : public test::UIKitGenerationTest {};

// The view "root" attaching "g" through its outlet collection, and the objects given.
std::string attaching(std::string_view recognizer)
{
    // The outlet's destination is fixed, so the recognizer passed in must have the id "g" to be
    // attached. The space before the end of the first literal separates the destination from the
    // id that follows.
    return R"(<view id="root"><connections><outletCollection property="gestureRecognizers" destination="g" )"
           R"(id="oc"/></connections></view>)" +
           std::string(recognizer);
}

// The messages of the document's processing errors; recognizers among the objects are outside any file.
Lines documentErrors(std::string_view runtime, std::string_view objects)
{
    // Works on a parse of its own, so it does not see errors that arise only during a generation.
    // Just the message is kept, without the type name and number that the full descriptions carry.
    Lines messages;
    for (const auto& error : test::parseObjects(runtime, objects)->recursiveAllProcessingErrors())
        messages.push_back(error.kind().message());
    return messages;
}

GeneratorResult attached(std::string_view runtime, std::string_view recognizer)
{
    return test::generatedObjects(runtime, attaching(recognizer));
}

Lines declarations(const GeneratorFile& file)
{
    // Keeps the order of the file and cuts each line at "lazy var ", which drops the indent and
    // anything else in front of it.
    Lines result;
    for (const auto& line : test::linesOf(file)) {
        if (const auto at = line.find("lazy var "); at != std::string::npos)
            result.push_back(line.substr(at));
    }
    return result;
}

// A recognizer attached to a view of the given runtime: its declarations, the set-up lines and the
// document's errors.
struct AttachedCase {
    // Decides the toolkit: the same panGestureRecognizer tag becomes a UIPanGestureRecognizer for
    // iOS.CocoaTouch and an NSPanGestureRecognizer for MacOSX.Cocoa.
    const char* runtime;
    const char* recognizer;
    // The three lists are compared in full. An empty one therefore asserts that there is no
    // declaration, no statement or no error; it does not mean the case leaves that part unchecked.
    Lines declarations;
    Lines setup;
    Lines errors;
};

// Returns void because the ASSERT inside needs it. When that check fails it leaves this helper, so
// the remaining cases are not run.
void expectAttached(std::span<const AttachedCase> cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.runtime) + " " + c.recognizer);
        const auto result = attached(c.runtime, c.recognizer);
        // The one file belongs to the root view; a recognizer gets none of its own, even when it
        // has no class in the toolkit.
        ASSERT_EQ(result.files.size(), 1u);
        EXPECT_EQ(declarations(result.files[0]), c.declarations);
        EXPECT_EQ(test::methodBody(result.files[0], "func setupUI()"), c.setup);
        // Builds the document from the same text a second time, so these errors are independent of
        // the generation above.
        EXPECT_EQ(documentErrors(c.runtime, attaching(c.recognizer)), c.errors);
    }
}

TEST_F(GestureRecognizerTest, EachKindHasItsClassPerToolkitAndItsOwnAttributes)
{
    // The recognizer is added first, and its attributes follow in alphabetical order, so the
    // maximum number of touches precedes the minimum although the tag has them the other way
    // round. The attribute enabled is written as isEnabled, and a magnification of "0.0" as 0. A
    // wrong value such as the direction "Left" costs only its own statement, and the recognizer is
    // still added. A toolkit without the class yields no declaration and no call, only the error.
    const AttachedCase cases[] = {
        {"iOS.CocoaTouch", R"(<panGestureRecognizer id="g" minimumNumberOfTouches="1" maximumNumberOfTouches="2"/>)",
         {"lazy var panGestureRecognizer = UIPanGestureRecognizer()"},
         {"addGestureRecognizer(panGestureRecognizer)", "panGestureRecognizer.maximumNumberOfTouches = 2", "panGestureRecognizer.minimumNumberOfTouches = 1"},
         {}},
        {"MacOSX.Cocoa", R"(<panGestureRecognizer id="g" minimumNumberOfTouches="1" maximumNumberOfTouches="2"/>)",
         {"lazy var panGestureRecognizer = NSPanGestureRecognizer()"},
         {"addGestureRecognizer(panGestureRecognizer)", "panGestureRecognizer.maximumNumberOfTouches = 2", "panGestureRecognizer.minimumNumberOfTouches = 1"},
         {}},
        {"iOS.CocoaTouch", R"(<gestureRecognizer id="g" enabled="NO" delaysPrimaryMouseButtonEvents="NO"/>)",
         {"lazy var gestureRecognizer = UIGestureRecognizer()"},
         {"addGestureRecognizer(gestureRecognizer)", "gestureRecognizer.delaysPrimaryMouseButtonEvents = false", "gestureRecognizer.isEnabled = false"},
         {}},
        {"MacOSX.Cocoa", R"(<gestureRecognizer id="g"/>)", {"lazy var gestureRecognizer = NSGestureRecognizer()"},
         {"addGestureRecognizer(gestureRecognizer)"}, {}},
        // Before: "lazy var clickGestureRecognizer = Any()" added to the view; UIKit has no such class.
        {"iOS.CocoaTouch", R"(<clickGestureRecognizer id="g" numberOfClicksRequired="2"/>)", {}, {},
         {"Unable to encode \"ClickGestureRecognizerElement\" from value: \"clickGestureRecognizer\"."}},
        {"MacOSX.Cocoa", R"(<clickGestureRecognizer id="g" numberOfClicksRequired="2"/>)",
         {"lazy var clickGestureRecognizer = NSClickGestureRecognizer()"},
         {"addGestureRecognizer(clickGestureRecognizer)", "clickGestureRecognizer.numberOfClicksRequired = 2"},
         {}},
        {"MacOSX.Cocoa", R"(<pressGestureRecognizer id="g" minimumPressDuration="0.5"/>)",
         {"lazy var pressGestureRecognizer = NSPressGestureRecognizer()"},
         {"addGestureRecognizer(pressGestureRecognizer)", "pressGestureRecognizer.minimumPressDuration = 0.5"},
         {}},
        {"MacOSX.Cocoa", R"(<magnificationGestureRecognizer id="g" magnification="0.0"/>)",
         {"lazy var magnificationGestureRecognizer = NSMagnificationGestureRecognizer()"},
         {"addGestureRecognizer(magnificationGestureRecognizer)", "magnificationGestureRecognizer.magnification = 0"},
         {}},
        {"MacOSX.Cocoa", R"(<rotationGestureRecognizer id="g" rotation="1.5"/>)",
         {"lazy var rotationGestureRecognizer = NSRotationGestureRecognizer()"},
         {"addGestureRecognizer(rotationGestureRecognizer)", "rotationGestureRecognizer.rotation = 1.5"},
         {}},
        {"iOS.CocoaTouch", R"(<pinchGestureRecognizer id="g" scale="2"/>)",
         {"lazy var pinchGestureRecognizer = UIPinchGestureRecognizer()"},
         {"addGestureRecognizer(pinchGestureRecognizer)", "pinchGestureRecognizer.scale = 2"},
         {}},
        {"iOS.CocoaTouch", R"(<swipeGestureRecognizer id="g" direction="left" numberOfTouchesRequired="2"/>)",
         {"lazy var swipeGestureRecognizer = UISwipeGestureRecognizer()"},
         {"addGestureRecognizer(swipeGestureRecognizer)", "swipeGestureRecognizer.direction = .left", "swipeGestureRecognizer.numberOfTouchesRequired = 2"},
         {}},
        {"iOS.CocoaTouch", R"(<swipeGestureRecognizer id="g" direction="Left"/>)",
         {"lazy var swipeGestureRecognizer = UISwipeGestureRecognizer()"},
         {"addGestureRecognizer(swipeGestureRecognizer)"},
         {"Unable to encode \"EnumerationProperty\" from value: \"Left\"."}},
        {"watchKit", R"(<panGestureRecognizer id="g"/>)", {}, {},
         {"Unable to encode \"PanGestureRecognizerElement\" from value: \"panGestureRecognizer\"."}},
    };
    expectAttached(cases);
}

TEST_F(GestureRecognizerTest, TheFileReportsRecognizersWithoutAClassAndTheErrorsOfThoseItAdds)
{
    // Before: neither reached the file's errors; the recognizers stand outside the view's subtree.
    const struct {
        // The two cases fail differently. On MacOSX.Cocoa the tap recognizer has no class and is
        // not added; on iOS.CocoaTouch it is added, and the error concerns an attribute it does
        // not know. Both have to reach the result of the generation.
        const char* runtime;
        const char* recognizer;
        const char* error;
    } cases[] = {
        {"MacOSX.Cocoa", R"(<tapGestureRecognizer id="g"/>)",
         "Unable to encode \"TapGestureRecognizerElement\" from value: \"tapGestureRecognizer\"."},
        {"iOS.CocoaTouch", R"(<tapGestureRecognizer id="g" minimumPressDuration="0.5"/>)",
         "Unknown attribute(s): \"minimumPressDuration\" for element \"tapGestureRecognizer\" type of "
         "\"TapGestureRecognizerElement\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recognizer);
        // Parsed once, outside the loop, so that both runs work on the same elements.
        const auto source = test::sourceFromText(
            test::documentXML(c.runtime, "<objects>" + attaching(c.recognizer) + "</objects>"));
        // The second run must report the same single error: it may neither vanish because it was
        // reported before nor be listed twice.
        for (int run = 0; run < 2; ++run) {
            const auto result = generateFiles(source, test::pinnedSettings());
            ASSERT_EQ(result.files.size(), 1u);
            EXPECT_EQ(test::errorMessages(result), Lines{c.error}) << "run " << run;
        }
    }
}

TEST_F(GestureRecognizerTest, TapAndLongPressAreUIKitOnlyAndAcceptBothLongPressSpellings)
{
    // The tag pongPressGestureRecognizer leads to the same class and the same variable name as
    // longPressGestureRecognizer. Both the tap and the long press exist for AppleTV as well as
    // iOS. The attribute minimumPressDuration belongs to the long press alone, so on a tap it is
    // reported and not written, while the tap is still attached.
    const AttachedCase cases[] = {
        {"iOS.CocoaTouch", R"(<pongPressGestureRecognizer id="g" minimumPressDuration="0.5" allowableMovement="10"/>)",
         {"lazy var longPressGestureRecognizer = UILongPressGestureRecognizer()"},
         {"addGestureRecognizer(longPressGestureRecognizer)", "longPressGestureRecognizer.allowableMovement = 10", "longPressGestureRecognizer.minimumPressDuration = 0.5"},
         {}},
        {"AppleTV", R"(<longPressGestureRecognizer id="g" numberOfTapsRequired="1" numberOfTouchesRequired="2"/>)",
         {"lazy var longPressGestureRecognizer = UILongPressGestureRecognizer()"},
         {"addGestureRecognizer(longPressGestureRecognizer)", "longPressGestureRecognizer.numberOfTapsRequired = 1", "longPressGestureRecognizer.numberOfTouchesRequired = 2"},
         {}},
        {"watchKit", R"(<longPressGestureRecognizer id="g"/>)", {}, {},
         {"Unable to encode \"LongPressGestureRecognizerElement\" from value: \"longPressGestureRecognizer\"."}},
        {"iOS.CocoaTouch", R"(<tapGestureRecognizer id="g" numberOfTapsRequired="2"/>)",
         {"lazy var tapGestureRecognizer = UITapGestureRecognizer()"},
         {"addGestureRecognizer(tapGestureRecognizer)", "tapGestureRecognizer.numberOfTapsRequired = 2"},
         {}},
        {"AppleTV", R"(<tapGestureRecognizer id="g"/>)", {"lazy var tapGestureRecognizer = UITapGestureRecognizer()"},
         {"addGestureRecognizer(tapGestureRecognizer)"}, {}},
        {"MacOSX.Cocoa", R"(<tapGestureRecognizer id="g"/>)", {}, {},
         {"Unable to encode \"TapGestureRecognizerElement\" from value: \"tapGestureRecognizer\"."}},
        {"iOS.CocoaTouch", R"(<tapGestureRecognizer id="g" minimumPressDuration="0.5"/>)",
         {"lazy var tapGestureRecognizer = UITapGestureRecognizer()"},
         {"addGestureRecognizer(tapGestureRecognizer)"},
         {"Unknown attribute(s): \"minimumPressDuration\" for element \"tapGestureRecognizer\" type of "
          "\"TapGestureRecognizerElement\"."}},
    };
    expectAttached(cases);
}

TEST_F(GestureRecognizerTest, ButtonMaskAndScreenEdgesAreKeyedChildren)
{
    // Each button stands for one bit: primary is bit 0, secondary bit 1 and other bit 2, so
    // primary with other is written as (1 << 0) | (1 << 2), which is 5. A mask without any button
    // writes no statement, whereas a rectEdge without any edge still writes an empty list. The
    // mask is accepted on the screen edge recognizer as well as on the plain one.
    const struct {
        const char* recognizer;
        const char* child;
        Lines statements;
        Lines errors;
    } cases[] = {
        {"gestureRecognizer", R"(<buttonMask key="buttonMask" primary="YES" other="YES"/>)",
         {"buttonMask = (1 << 0) | (1 << 2)"}, {}},
        {"gestureRecognizer", R"(<buttonMask key="buttonMask" primary="yes" secondary="YES"/>)",
         {"buttonMask = (1 << 0) | (1 << 1)"}, {}},
        {"gestureRecognizer", R"(<buttonMask key="buttonMask"/>)", {}, {}},
        {"gestureRecognizer", R"(<buttonMask key="buttonMask" primary="NO" other="NO"/>)", {}, {}},
        // What is read is written beside the report of what is not.
        {"gestureRecognizer", R"(<buttonMask key="buttonMask" other="YES" middle="YES"/>)", {"buttonMask = (1 << 2)"},
         {"Unknown attribute(s): \"middle\" for element \"buttonMask\" type of \"ButtonMaskProperty\"."}},
        {"screenEdgePanGestureRecognizer", R"(<rectEdge key="edges" left="YES"/>)", {"edges = .left"}, {}},
        {"screenEdgePanGestureRecognizer", R"(<rectEdge key="edges" left="YES" top="YES"/>)",
         {"edges = [.top, .left]"}, {}},
        {"screenEdgePanGestureRecognizer", R"(<rectEdge key="edges" left="YES" top="YES" right="YES" bottom="YES"/>)",
         {"edges = .all"}, {}},
        {"screenEdgePanGestureRecognizer", R"(<rectEdge key="edges"/>)", {"edges = []"}, {}},
        {"screenEdgePanGestureRecognizer", R"(<buttonMask key="buttonMask" secondary="YES"/>)",
         {"buttonMask = (1 << 1)"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.recognizer) + " " + c.child);
        // The child is wrapped in a recognizer with the id "g", the one the outlet in attaching()
        // refers to.
        const auto result = attached("iOS.CocoaTouch", "<" + std::string(c.recognizer) + R"( id="g">)" + c.child +
                                                           "</" + c.recognizer + ">");
        ASSERT_EQ(result.files.size(), 1u);
        Lines statements;
        for (const auto& line : test::methodBody(result.files[0], "func setupUI()")) {
            // Matches both variable names through their common ending, which is 10 characters
            // long. In "gestureRecognizer.buttonMask = (1 << 2)" it is found at 8, so the text
            // from 18 on remains: "buttonMask = (1 << 2)". The line that adds the recognizer is
            // passed over, since there the name is followed by a parenthesis and not by a dot.
            if (const auto dot = line.find("ecognizer."); dot != std::string::npos)
                statements.push_back(line.substr(dot + 10));
        }
        EXPECT_EQ(statements, c.statements);
        // Uses the same document text as the generation above, so the statements and the errors
        // describe one input.
        EXPECT_EQ(documentErrors("iOS.CocoaTouch", attaching("<" + std::string(c.recognizer) + R"( id="g">)" + c.child +
                                                             "</" + c.recognizer + ">")),
                  c.errors);
    }
}

TEST_F(GestureRecognizerTest, AViewAttachesOnlyTheRecognizersOfItsOutletCollection)
{
    // Attaches two recognizers to the inner view, each through its own outlet, and leaves a third
    // that no outlet mentions.
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch",
        R"(<view id="root"><subviews><view id="inner" userLabel="Inner"><connections>)"
        R"(<outletCollection property="gestureRecognizers" destination="t" id="o1"/>)"
        R"(<outletCollection property="gestureRecognizers" destination="s" id="o2"/>)"
        R"(</connections></view></subviews></view>)"
        R"(<tapGestureRecognizer id="t"/><swipeGestureRecognizer id="s"/><pinchGestureRecognizer id="unused"/>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto setup = test::methodBody(result.files[0], "func setupUI()");
    // The call is made on the inner view's variable, whose name takes up the userLabel; for a root
    // view, as in the tests above, it has no receiver. The search leaves the order of the two
    // calls open.
    EXPECT_NE(std::find(setup.begin(), setup.end(), "viewInner.addGestureRecognizer(tapGestureRecognizer)"), setup.end());
    EXPECT_NE(std::find(setup.begin(), setup.end(), "viewInner.addGestureRecognizer(swipeGestureRecognizer)"), setup.end());
    // The exact count also shows that the pinch recognizer, which nothing refers to, is not
    // declared.
    EXPECT_EQ(declarations(result.files[0]).size(), 3u);  // the view and its two recognizers
}

TEST_F(GestureRecognizerTest, TheListUnderAViewTakesOnlyItsOwnTags)
{
    // Here the recognizers sit in a list under the view itself, and no outlet collection is needed
    // for them to be declared.
    const auto result = test::generatedObjects(
        "MacOSX.Cocoa", R"(<customView id="root"><gestureRecognizers>)"
                        R"(<clickGestureRecognizer id="c" numberOfClicksRequired="2"/><tapGestureRecognizer id="t"/>)"
                        R"(</gestureRecognizers></customView>)");
    ASSERT_EQ(result.files.size(), 1u);
    // The click recognizer is kept even though its neighbour in the list is refused.
    EXPECT_EQ(declarations(result.files[0]), Lines{"lazy var clickGestureRecognizer = NSClickGestureRecognizer()"});
    // The tap recognizer is reported as an element the list does not know. As an object beside the
    // view on the same runtime, it is reported instead as a value that cannot be encoded.
    EXPECT_EQ(test::errorMessages(result),
              Lines{"Unknown elements(s) \"tapGestureRecognizer\" for \"gestureRecognizers\"."});
}

}  // namespace
}  // namespace ondrix
