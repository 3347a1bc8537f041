/*
 * Runs activity indicators, progress views and a picker view through the Swift generator and
 * compares the code that comes out. The table tests pair a runtime with an XML object, its
 * expected set-up lines and its expected error messages, and a shared helper does the comparison.
 * Other tests stop at the parsed element to read property traits, or search the generated class
 * text and its trait change lines. The last test generates no file but builds a property by hand
 * and asks it for its statement.
 */
#include "Support/DocumentFixtures.h"
#include "Support/UKControlTestSupport.h"

#include "OndrixKit/Parsing/Elements/Views/ActivityIndicatorViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/UKAutomaticSizeProperty.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::blackColor;
using test::containsLine;
using test::expectSetup;
using Case = test::SetupCase;

// GoogleTest wants one fixture class for a whole suite, so the closing test, written with TEST,
// has a suite name of its own.
class UKIndicatorPickerTest : public test::UIKitGenerationTest {};

// Animation is a call and not an assignment, so animating="YES" gives startAnimating() and "NO"
// gives no line. An unknown style such as "huge" also gives no line, but leaves an error that
// names the property and the value.
TEST_F(UKIndicatorPickerTest, ActivityIndicatorAttributes)
{
    // The runtime is part of the table because it changes the result: style="gray" is written as
    // .gray for iOS.CocoaTouch and as .medium for AppleTV. The error list comes last and may be
    // left out, which leaves it empty.
    const struct {
        const char* runtime;
        Case c;
    } cases[] = {
        {"iOS.CocoaTouch", {R"(<activityIndicatorView id="a" animating="YES"/>)", {"startAnimating()"}}},
        {"iOS.CocoaTouch", {R"(<activityIndicatorView id="a" animating="NO"/>)", {}}},
        {"iOS.CocoaTouch", {R"(<activityIndicatorView id="a" hidesWhenStopped="NO"/>)", {"hidesWhenStopped = false"}}},
        {"iOS.CocoaTouch", {R"(<activityIndicatorView id="a" style="large"/>)", {"style = .large"}}},
        {"iOS.CocoaTouch", {R"(<activityIndicatorView id="a" style="whiteLarge"/>)", {"style = .whiteLarge"}}},
        {"iOS.CocoaTouch", {R"(<activityIndicatorView id="a" style="gray"/>)", {"style = .gray"}}},
        {"AppleTV", {R"(<activityIndicatorView id="a" style="gray"/>)", {"style = .medium"}}},
        {"iOS.CocoaTouch",
         {R"(<activityIndicatorView id="a" style="huge"/>)", {}, {"Unable to initialize: type='StyleProperty'; value='huge'."}}},
        {"iOS.CocoaTouch",
         {"<activityIndicatorView id=\"a\">" + blackColor("color") + "</activityIndicatorView>",
          {"color = UIColor(white: 0, alpha: 1)"}}},
    };
    for (const auto& c : cases)
        expectSetup(c.c, c.runtime);
}

// Reads the traits from the parsed property instead of the generated text. The three older styles
// carry the soft-deprecated trait, yet they must stay encodable like the other two, so the mark
// alone may not drop a style from the output.
TEST_F(UKIndicatorPickerTest, OldStylesAreSoftDeprecated)
{
    const struct {
        const char* style;
        bool isSoftDeprecated;
    } cases[] = {{"gray", true}, {"white", true}, {"whiteLarge", true}, {"large", false}, {"medium", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // The raw literal ends inside the open quote of the attribute, so the style and the
        // closing quote are appended after it.
        const auto document = test::parseObjects(
            "iOS.CocoaTouch", std::string(R"(<activityIndicatorView id="a" style=")") + c.style + "\"/>");
        const auto style = document->views().at(0)->propertyFor<ActivityIndicatorViewElement::StyleProperty>();
        // The lines below dereference the pointer, so a missing property has to end the test here;
        // the styles after it are then not tried.
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->traits().contains(PropertyTraits::isSoftDeprecatedProperty), c.isSoftDeprecated);
        EXPECT_TRUE(style->traits().isEncodable());
    }
}

// The same style="large" that gives "style = .large" under the pinned settings has to use the
// longer member name under Swift 4.0. The value .large does not change.
TEST_F(UKIndicatorPickerTest, SwiftFourNamesTheStyleMemberInFull)
{
    auto settings = test::pinnedSettings();
    settings.setSwiftVersion(SwiftVersion::v4_0_0);
    // Calls the generator directly, since the changed Swift version has to travel in with the
    // settings.
    const auto result = generateFiles(
        test::sourceFromText(test::documentXML(
            "iOS.CocoaTouch", R"(<objects><activityIndicatorView id="a" style="large"/></objects>)")),
        settings);
    ASSERT_EQ(result.files.size(), 1u);
    // Compares the whole body of setupUI(), so an additional line fails the test as well as a
    // wrong one.
    EXPECT_EQ(test::methodBody(result.files[0], "func setupUI()"),
              std::vector<std::string>{"activityIndicatorViewStyle = .large"});
}

// UIKit declares init(coder:) of UIActivityIndicatorView as non-failable, so the generated
// override has no question mark, while the progress and picker views keep init?(coder:). The class
// generated for a progress view is called ProcessView, and that spelling is part of the expected
// output.
TEST_F(UKIndicatorPickerTest, OnlyTheActivityIndicatorHasANonFailableCoderInitializer)
{
    const struct {
        const char* objects;
        const char* coder;
        const char* declaration;
    } cases[] = {
        {R"(<activityIndicatorView id="a"/>)", "   required init(coder: NSCoder) {",
         "class ActivityIndicator: UIActivityIndicatorView {"},
        {R"(<progressView id="p"/>)", "   required init?(coder: NSCoder) {", "class ProcessView: UIProgressView {"},
        {R"(<pickerView id="p" userInteractionEnabled="NO"/>)", "   required init?(coder: NSCoder) {",
         "class PickerView: UIPickerView {"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects);
        const auto generated = test::generatedObject("iOS.CocoaTouch", c.objects);
        EXPECT_TRUE(containsLine(generated.lines, c.coder)) << generated.text;
        EXPECT_TRUE(containsLine(generated.lines, c.declaration)) << generated.text;
    }
}

// A style can depend on the runtime here too: "bar" stays .bar on iOS.CocoaTouch and becomes
// .default on AppleTV. An image from the system catalog is created with systemName, other images
// with named. The expected lines put progressImage before trackImage although the XML has them the
// other way round.
TEST_F(UKIndicatorPickerTest, ProgressViewAttributesAndImages)
{
    const struct {
        const char* runtime;
        Case c;
    } cases[] = {
        {"iOS.CocoaTouch", {R"(<progressView id="p" progress="0.5" progressViewStyle="bar"/>)",
                            {"progress = 0.5", "progressViewStyle = .bar"}}},
        {"AppleTV", {R"(<progressView id="p" progressViewStyle="bar"/>)", {"progressViewStyle = .default"}}},
        {"iOS.CocoaTouch",
         {R"(<progressView id="p" progressViewStyle="thick"/>)",
          {},
          {"Unable to encode \"ProcessViewElement\" from value: \"thick\"."}}},
        {"iOS.CocoaTouch", {R"(<progressView id="p" trackImage="track" progressImage="bar"/>)",
                            {"progressImage = UIImage(named: \"bar\")", "trackImage = UIImage(named: \"track\")"}}},
        {"iOS.CocoaTouch",
         {R"(<progressView id="p"><imageReference key="trackImage" image="line" catalog="system"/></progressView>)",
          {"trackImage = UIImage(systemName: \"line\")"}}},
        {"iOS.CocoaTouch",
         {"<progressView id=\"p\">" + blackColor("progressTintColor") + blackColor("trackTintColor") + "</progressView>",
          {"progressTintColor = UIColor(white: 0, alpha: 1)", "trackTintColor = UIColor(white: 0, alpha: 1)"}}},
    };
    for (const auto& c : cases)
        expectSetup(c.c, c.runtime);
}

// Values inside a variation belong to the trait change code, so the lines are looked up in
// traitChanges and not in the set-up lines.
TEST_F(UKIndicatorPickerTest, VariationsOfIndicatorAndProgressView)
{
    // The catalog attribute stands on the variation itself and still decides how its progressImage
    // is created, here with systemName.
    const auto progress = test::generatedObject(
        "iOS.CocoaTouch", R"(<progressView id="p"><variation key="userInterfaceStyle=dark" catalog="system" )"
                          R"(progressImage="bolt">)" +
                              blackColor("trackTintColor") + "</variation></progressView>");
    EXPECT_TRUE(containsLine(progress.traitChanges, "progressImage = UIImage(systemName: \"bolt\")")) << progress.text;
    EXPECT_TRUE(containsLine(progress.traitChanges, "trackTintColor = UIColor(white: 0, alpha: 1)")) << progress.text;
    EXPECT_TRUE(progress.errors.empty());

    const auto indicator = test::generatedObject(
        "iOS.CocoaTouch", "<activityIndicatorView id=\"a\"><variation key=\"userInterfaceStyle=dark\">" +
                              blackColor("color") + "</variation></activityIndicatorView>");
    EXPECT_TRUE(containsLine(indicator.traitChanges, "color = UIColor(white: 0, alpha: 1)")) << indicator.text;
    EXPECT_TRUE(indicator.errors.empty());
}

// The text handed to the property has no influence: "YES" and "anything" both give the flow layout
// constant.
TEST(UKAutomaticSize, IsTheFlowLayoutConstantWhateverTheText)
{
    const auto document = test::parseObjects("iOS.CocoaTouch", R"(<view id="v"/>)");
    // The view serves as the owner that the constructor asks for. The reference does not keep it
    // alive, so document has to stay in scope.
    const auto& view = *document->views().at(0);
    const test::TestEncodingContext context;
    for (const char* text : {"YES", "anything"}) {
        UK::AutomaticSizeProperty size(view, text, AttributeType("automaticEstimatedItemSize"), "estimatedItemSize");
        EXPECT_EQ(size.statement(context).string(), "estimatedItemSize = UICollectionViewFlowLayout.automaticSize");
    }
}

}  // namespace
}  // namespace ondrix
