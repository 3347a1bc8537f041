/*
 * Checks how accessibility elements turn into setupUI statements on three runtimes and for two
 * Swift versions. viewWith puts the fragment inside a fixed subview and generates the files;
 * subviewLines then cuts out that subview's statements, so a case lists only what its
 * accessibility adds. The iOS and tvOS cases assign properties, while the macOS cases call setter
 * methods and take their texts from other attributes. The last test uses a button cell instead,
 * because a cell's accessibility is written on the control that owns it.
 */
#include "Support/DocumentFixtures.h"
#include "Support/GenerationTestSupport.h"
#include "Support/UIKitTestSupport.h"

#include "OndrixKit/Generation/EncodingSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

class AccessibilityTest : public test::UIKitGenerationTest {};

GeneratorResult viewWith(std::string_view runtime, std::string_view accessibility,
                         SwiftVersion version = SwiftVersion::v5_0_0)
{
    // Starting from the pinned settings leaves the Swift version as the one setting a test can
    // vary.
    auto settings = test::pinnedSettings();
    settings.setSwiftVersion(version);
    // The label "Title" makes the subview's variable `viewTitle`, the name subviewLines searches
    // for; the two must change together.
    const auto xml = test::documentXML(runtime, R"(<objects><view id="root"><subviews><view id="v" userLabel="Title">)" +
                                                    std::string(accessibility) + "</view></subviews></view></objects>");
    return generateFiles(test::sourceFromText(xml), settings);
}

// The set-up statements on the subview, without its variable.
Lines subviewLines(const GeneratorResult& result)
{
    Lines lines;
    if (result.files.empty())
        return lines;
    for (const auto& line : test::methodBody(result.files[0], "func setupUI()")) {
        // The prefix is ten characters long, the same number substr drops.
        // `viewTitle.accessibilityLabel = "Close"` becomes `accessibilityLabel = "Close"`.
        if (line.rfind("viewTitle.", 0) == 0)
            lines.push_back(line.substr(10));
    }
    return lines;
}

TEST_F(AccessibilityTest, TextsFollowTheToolkitAndComeSortedWithTraitsAndTheElementFlag)
{
    // On iOS `help` and `description` write nothing; on macOS `label` and `hint` write nothing,
    // and `description` supplies the label. Traits come in a fixed order whatever the document's
    // order: `notEnabled` before `staticText` gives `[.staticText, .notEnabled]`. A trait set to
    // NO is dropped, and with none left the statement is dropped too. A lowercase `yes` counts as
    // set.
    const struct {
        const char* runtime;
        const char* accessibility;
        Lines lines;
    } cases[] = {
        {"iOS.CocoaTouch",
         R"(<accessibility key="accessibilityConfiguration" identifier="title" label="Title">)"
         R"(<accessibilityTraits key="traits" staticText="YES" header="YES"/></accessibility>)",
         {"accessibilityIdentifier = \"title\"", "accessibilityLabel = \"Title\"",
          "accessibilityTraits = [.staticText, .header]"}},
        {"iOS.CocoaTouch", R"(<accessibility key="accessibilityConfiguration" hint="Hint" help="Help" description="D"/>)",
         {"accessibilityHint = \"Hint\""}},
        {"iOS.CocoaTouch", R"(<accessibility key="accessibilityConfiguration" label="Close"/>)",
         {"accessibilityLabel = \"Close\""}},
        {"MacOSX.Cocoa", R"(<accessibility key="accessibilityConfiguration" label="Close" hint="Hint"/>)", {}},
        {"MacOSX.Cocoa",
         R"(<accessibility key="accessibilityConfiguration" description="Close" help="Help" identifier="close"/>)",
         {"setAccessibilityHelp(\"Help\")", "setAccessibilityIdentifier(\"close\")", "setAccessibilityLabel(\"Close\")"}},
        {"MacOSX.Cocoa",
         R"(<accessibility key="accessibilityConfiguration"><bool key="isElement" value="NO"/></accessibility>)",
         // Before: "isAccessibilityElement = false"; AppKit's member is read-only.
         {"setAccessibilityElement(false)"}},
        {"AppleTV",
         R"(<accessibility key="accessibilityConfiguration" label="Play"><bool key="isElement" value="YES"/>)"
         R"(<accessibilityTraits key="traits" button="YES" selected="yes"/></accessibility>)",
         {"accessibilityLabel = \"Play\"", "accessibilityTraits = [.button, .selected]", "isAccessibilityElement = true"}},
        {"iOS.CocoaTouch",
         R"(<accessibility key="accessibilityConfiguration"><accessibilityTraits key="traits" button="NO"/></accessibility>)",
         {}},
        {"iOS.CocoaTouch",
         R"(<accessibility key="accessibilityConfiguration"><accessibilityTraits key="traits" notEnabled="YES" )"
         R"(staticText="YES"/></accessibility>)",
         {"accessibilityTraits = [.staticText, .notEnabled]"}},
        {"iOS.CocoaTouch", R"(<accessibility key="accessibilityConfiguration"/>)", {}},
        {"iOS.CocoaTouch", R"(<accessibility key="accessibilityConfiguration" label="Say &quot;hi&quot;"/>)",
         {"accessibilityLabel = \"Say \\\"hi\\\"\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.runtime) + " " + c.accessibility);
        const auto result = viewWith(c.runtime, c.accessibility);
        EXPECT_EQ(subviewLines(result), c.lines);
        // An attribute that belongs to the other toolkit is skipped silently; it must not be
        // reported as unknown.
        EXPECT_EQ(test::errorMessages(result), Lines{});
    }
}

TEST_F(AccessibilityTest, Swift4WritesTheTraitConstants)
{
    // Swift 4 has no option set for traits, so the global constants are joined with `|`. The order
    // is fixed here as well: `header` before `button` gives Button first, and a single trait needs
    // no operator.
    for (const auto& [traits, value] :
         {std::pair{R"(header="YES" button="YES")", "UIAccessibilityTraitButton | UIAccessibilityTraitHeader"},
          std::pair{R"(button="YES")", "UIAccessibilityTraitButton"}}) {
        SCOPED_TRACE(traits);
        const auto result = viewWith("iOS.CocoaTouch",
                                     R"(<accessibility key="accessibilityConfiguration"><accessibilityTraits key="traits" )" +
                                         std::string(traits) + "/></accessibility>",
                                     SwiftVersion::v4_0_0);
        EXPECT_EQ(subviewLines(result), Lines{"accessibilityTraits = " + std::string(value)});
    }
}

TEST_F(AccessibilityTest, UnknownTraitsAndAttributesAreReportedOnce)
{
    // `buton` and `tab` are not known traits, while `button` beside them is.
    const auto result =
        viewWith("iOS.CocoaTouch", R"(<accessibility key="accessibilityConfiguration" language="en">)"
                                   R"(<accessibilityTraits key="traits" buton="YES" button="YES" tab="YES"/></accessibility>)");
    // What is read is written beside the report of what is not.
    EXPECT_EQ(subviewLines(result), Lines{"accessibilityTraits = [.button]"});
    // Each element gives one message that lists all of its unknown names, so three names make two
    // messages. The outer element's message comes first.
    EXPECT_EQ(test::errorMessages(result),
              (Lines{"Unknown attribute(s): \"language\" for element \"accessibility\" type of \"AccessibilityElement\".",
                     "Unknown attribute(s): \"buton, tab\" for element \"accessibilityTraits\" type of "
                     "\"AccessibilityTraitsProperty\"."}));
}

TEST_F(AccessibilityTest, TheAccessibilityOfACellIsWrittenOnItsControl)
{
    // The accessibility element sits in the buttonCell, yet the statements must have `button` as
    // their receiver.
    const auto result = test::generatedObjects(
        "MacOSX.Cocoa", R"(<view id="root"><subviews><button id="b"><buttonCell key="cell">)"
                        R"(<accessibility description="Save" help="Help"/></buttonCell></button></subviews></view>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto setup = test::methodBody(result.files[0], "func setupUI()");
    EXPECT_EQ(test::errorMessages(result), Lines{});
    // The button has other set-up lines as well, so the expected ones are searched for instead of
    // comparing the body.
    for (const char* expected : {"button.setAccessibilityHelp(\"Help\")", "button.setAccessibilityLabel(\"Save\")"})
        EXPECT_NE(std::find(setup.begin(), setup.end(), expected), setup.end()) << expected;
}

}  // namespace
}  // namespace ondrix
