/*
 * Checks the Swift code and the error messages that the generator produces for button elements in
 * interface XML. A test builds a small XML fragment, passes it through the generation helpers,
 * then compares the body of a generated method, usually setupUI(), and the collected errors with
 * literal expectations. Where a button is the root object, the generated class is the button
 * itself and statements carry no prefix; where it sits inside a plain view, they start with
 * "button.". Expected vectors are compared as a whole, so the order of statements and the number
 * of errors are part of what is pinned down.
 */
#include "Support/DocumentFixtures.h"
#include "Support/UIKitTestSupport.h"

#include "OndrixKit/Parsing/Elements/Controls/Button/UKButtonElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

// The fixture adds only static helpers and no data members, so a test gets its result from the
// call it makes and passes it on explicitly to setupOf or lineContaining.
class UKButtonTest : public test::UIKitGenerationTest {
protected:
    // A button of a plain view, so that it has a variable of its own.
    static GeneratorResult subviewButton(const std::string& button, const char* runtime = "iOS.CocoaTouch")
    {
        // The button goes in as a child of view "v", so the generated class stands for the view
        // and the button becomes a property named "button". Tests that look for a declaration or a
        // "button." prefix depend on this wrapping.
        return test::generatedObjects(runtime, R"(<view id="v"><subviews>)" + button + "</subviews></view>");
    }
    static std::vector<std::string> setupOf(const GeneratorResult& result)
    {
        // With no generated file this gives an empty vector instead of indexing out of range. An
        // empty result can therefore mean "no file" as well as "no statements", which is why
        // callers that expect no statements assert the file count first.
        return result.files.empty() ? std::vector<std::string>{} : test::methodBody(result.files[0], "func setupUI()");
    }
    static SourceIdentityPtr lineContaining(const GeneratorFile& file, std::string_view text)
    {
        // Searches by substring in file order and returns the first hit, so the text passed in has
        // to be specific enough not to match an earlier line. A null result means no line matched,
        // and callers must check for it before dereferencing.
        for (const auto& line : file.contents()) {
            if (line->code().string().find(text) != std::string::npos)
                return line;
        }
        return nullptr;
    }
};

TEST_F(UKButtonTest, TheButtonIsCreatedWithItsType)
{
    // The first and last rows expect the same declaration but differ in errors: leaving buttonType
    // out gives .custom silently, while writing "custom" explicitly is refused as an unknown value
    // and falls back to .custom with a message.
    const struct {
        const char* attributes;
        const char* declaration;
        std::vector<std::string> errors;
    } cases[] = {
        {"", "private lazy var button = UIButton(type: .custom)", {}},
        {R"(buttonType="system")", "private lazy var button = UIButton(type: .system)", {}},
        {R"(buttonType="contactAdd")", "private lazy var button = UIButton(type: .contactAdd)", {}},
        {R"(buttonType="roundedRect")", "private lazy var button = UIButton(type: .roundedRect)", {}},
        {R"(buttonType="custom")", "private lazy var button = UIButton(type: .custom)",
         {"When encoding \"ButtonTypeProperty\" -> Unknown value \"custom\" for attribute \"buttonType\" in node "
          "\"button\"."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto result = subviewButton(std::string(R"(<button id="b" )") + c.attributes + "/>");
        // An ASSERT inside the loop leaves the whole test function, so later rows are not run
        // after a failure here. It has to come before files[0] is read.
        ASSERT_EQ(result.files.size(), 1u);
        const auto lines = test::linesOf(result.files[0]);
        // This is equality on the whole line, including the three leading spaces, so a change of
        // indentation in the generated class breaks it even when the declaration is right.
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("   ") + c.declaration), lines.end())
            << result.files[0].text();
        EXPECT_EQ(test::errorMessages(result), c.errors);
        // The type belongs in the initializer alone. No generated line, in the declaration or
        // elsewhere, may contain the attribute's name, which rules out an extra assignment such as
        // a buttonType property.
        EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                                 [](const std::string& line) { return line.find("buttonType") != std::string::npos; }));
    }
}

TEST_F(UKButtonTest, TheInitializerNamesACustomClassAndCarriesTheTypeAttribute)
{
    // The custom class replaces UIButton in the call while the type argument stays, giving
    // RoundButton(type: .system).
    const auto result = subviewButton(R"(<button id="b" buttonType="system" customClass="RoundButton"/>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto line = lineContaining(result.files[0], "RoundButton(type: .system)");
    ASSERT_NE(line, nullptr) << result.files[0].text();
    // The line keeps the name of the XML attribute it came from, so the initializer can be traced
    // back to buttonType and not just to the button element.
    EXPECT_EQ(line->attributeID(), std::optional<std::string>("buttonType"));
    const auto& code = line->code();
    // The token list can hold other kinds of token, so the cast yields null for those and they are
    // passed over. The test only needs one Swift token marked as a class name; it does not compare
    // that token's text.
    const auto name = std::find_if(code.tokens().begin(), code.tokens().end(), [](const auto& token) {
        const auto swift = std::dynamic_pointer_cast<const qo::SwiftToken>(token);
        return swift && swift->id() == SourceCode::ID::className;
    });
    ASSERT_NE(name, code.tokens().end());
    EXPECT_FALSE(line->hasErrors());

    // This part parses without generating files, so that makeInitializer can be called directly on
    // the element and the returned line inspected for its own error mark, not only for a message
    // in the overall result.
    const auto document = test::parseObjects("iOS.CocoaTouch", R"(<button id="b" buttonType="huge"/>)");
    // The cast gives null if the first view is not a button element, hence the assertion before
    // the pointer is used.
    const auto button = std::dynamic_pointer_cast<UK::ButtonElement>(document->views().at(0));
    ASSERT_NE(button, nullptr);
    const test::TestEncodingContext settings;
    const auto refused = button->makeInitializer(settings)->id();
    EXPECT_EQ(refused->code().string(), "UIButton(type: .custom)");
    EXPECT_TRUE(refused->hasErrors()) << "a refused type is written as the default type, marked";
}

TEST_F(UKButtonTest, ButtonAttributes)
{
    // Rows with no statements fall into two groups. Those with no errors are accepted and silently
    // dropped, such as tailTruncation, hasAttributedTitle, or showsTouchWhenHighlighted on
    // AppleTV; those with an error, such as role="normal", are values the encoder refuses.
    // Statement order is not attribute order: showsTouchWhenHighlighted is written first in the
    // XML, yet adjustsImageWhenHighlighted is expected first. An availability block closes before
    // an unguarded statement follows, as with isSpringLoaded.
    const struct {
        const char* runtime;
        const char* attributes;
        std::vector<std::string> statements;
        std::vector<std::string> errors;
    } cases[] = {
        {"iOS.CocoaTouch", R"(lineBreakMode="tailTruncation")", {}, {}},
        {"iOS.CocoaTouch", R"(lineBreakMode="middleTruncation")", {"titleLabel?.lineBreakMode = .byTruncatingMiddle"}, {}},
        {"iOS.CocoaTouch", R"(pointerInteraction="YES")",
         {"if #available(iOS 13.4, *) {", "isPointerInteractionEnabled = true", "}"}, {}},
        {"iOS.CocoaTouch", R"(changesSelectionAsPrimaryAction="NO" springLoaded="YES")",
         {"if #available(iOS 15.0, *) {", "changesSelectionAsPrimaryAction = false", "}", "isSpringLoaded = true"}, {}},
        {"iOS.CocoaTouch", R"(showsTouchWhenHighlighted="YES" adjustsImageWhenHighlighted="NO")",
         {"adjustsImageWhenHighlighted = false", "showsTouchWhenHighlighted = true"}, {}},
        {"AppleTV", R"(showsTouchWhenHighlighted="YES")", {}, {}},
        {"iOS.CocoaTouch", R"(hasAttributedTitle="YES")", {}, {}},
        {"iOS.CocoaTouch", R"(role="destructive")", {"if #available(iOS 14.0, *) {", "role = .destructive", "}"}, {}},
        {"iOS.CocoaTouch", R"(role="normal")", {}, {"Unable to encode \"EnumerationProperty\" from value: \"normal\"."}},
        {"iOS.CocoaTouch", R"(preferredBehavioralStyle="automatic")", {},
         {"Unable to encode \"EnumerationProperty\" from value: \"automatic\"."}},
        {"iOS.CocoaTouch", R"(preferredBehavioralStyle="pad")",
         {"if #available(iOS 15.0, *) {", "preferredBehavioralStyle = .pad", "}"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.runtime) + " " + c.attributes);
        // The button is the root object here, so the expected statements assign to the class's own
        // properties without a "button." prefix.
        const auto result = test::generatedObjects(c.runtime, std::string(R"(<button id="b" )") + c.attributes + "/>");
        ASSERT_EQ(result.files.size(), 1u);
        EXPECT_EQ(setupOf(result), c.statements);
        EXPECT_EQ(test::errorMessages(result), c.errors);
    }
}

TEST_F(UKButtonTest, KeyedChildren)
{
    // The three children cover three outcomes: contentEdgeInsets is written, titleShadowOffset
    // yields neither a statement nor an error, and scrollIndicatorInsets is reported because its
    // key does not fit a button.
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch", R"(<button id="b">)"
                          R"(<inset key="contentEdgeInsets" minX="1" minY="2" maxX="3" maxY="4"/>)"
                          R"(<size key="titleShadowOffset" width="1" height="1"/>)"
                          R"(<inset key="scrollIndicatorInsets" minX="1" minY="2" maxX="3" maxY="4"/>)"
                          R"(</button>)");
    ASSERT_EQ(result.files.size(), 1u);
    // The corner values are reordered for UIEdgeInsets: minY=2 becomes top, minX=1 left, maxY=4
    // bottom and maxX=3 right. Four different numbers are used so that any swap shows up.
    EXPECT_EQ(setupOf(result),
              std::vector<std::string>{"contentEdgeInsets = UIEdgeInsets(top: 2, left: 1, bottom: 4, right: 3)"});
    const auto errors = test::errorMessages(result);
    ASSERT_EQ(errors.size(), 1u) << "an inset of another key is not the button's";
    EXPECT_NE(errors[0].find("scrollIndicatorInsets"), std::string::npos) << errors[0];
}

TEST_F(UKButtonTest, StatesFollowTheButtonsOwnLinesAndPrecedeItsActions)
{
    // The title attribute holds a quote, a backslash, the letter n and a quote, since the raw
    // string keeps the backslash as a character. In Swift both quotes and the backslash must be
    // escaped, so the expected literal contains \\n and not a line break.
    const auto result = subviewButton(
        R"(<button id="b" enabled="NO" contentHorizontalAlignment="leading">)"
        R"(<state key="selected" title="Sel"><color key="titleColor" white="0.5" alpha="1" colorSpace="custom" customColorSpace="genericGamma22GrayColorSpace"/></state>)"
        R"(<state key="normal" title="Say &quot;\n&quot;" image="star" backgroundImage="back"><string key="title">A</string></state>)"
        R"(<connections><action selector="tapped:" destination="-1" eventType="touchUpInside" id="a1"/></connections>)"
        R"(</button>)");
    ASSERT_EQ(result.files.size(), 1u);
    // The order runs from the button's own properties, through the states in document order
    // (selected before normal), to the action. Inside the normal state the nested string "A" is
    // written before the title attribute; as both calls set the title for the same state, the
    // attribute's text is the one left in effect at run time. Destination -1 becomes a nil target,
    // which makes UIKit look for the handler along the responder chain.
    EXPECT_EQ(setupOf(result), (std::vector<std::string>{
                                   "addSubview(button)",
                                   "button.contentHorizontalAlignment = .leading",
                                   "button.isEnabled = false",
                                   R"(button.setTitle("Sel", for: .selected))",
                                   "button.setTitleColor(UIColor(white: 0.5, alpha: 1), for: .selected)",
                                   R"(button.setBackgroundImage(UIImage(named: "back"), for: .normal))",
                                   R"(button.setImage(UIImage(named: "star"), for: .normal))",
                                   R"(button.setTitle("A", for: .normal))",
                                   R"(button.setTitle("Say \"\\n\"", for: .normal))",
                                   R"(button.addTarget(nil, action: Selector("tapped:"), for: .touchUpInside))",
                               }));
    EXPECT_TRUE(test::errorMessages(result).empty()) << testing::PrintToString(test::errorMessages(result));
}

TEST_F(UKButtonTest, AStateKeyThatNamesNoStateIsReportedAndWrittenForNormal)
{
    // The rows separate a missing key from an unknown one, which have different messages.
    // "Highlighted" is unknown only because of its capital letter; the lower-case form is accepted
    // as a state in other tests here.
    const struct {
        const char* state;
        std::string error;
    } cases[] = {
        {R"(<state title="T"/>)", "Missed attribute \"key\" for \"state\"."},
        {R"(<state key="Highlighted" title="T"/>)",
         "When encoding \"StateElement\" -> Unknown value \"Highlighted\" for attribute \"key\" in node \"state\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        const auto result = test::generatedObjects("iOS.CocoaTouch", std::string(R"(<button id="b">)") + c.state + "</button>");
        ASSERT_EQ(result.files.size(), 1u);
        // The title is kept despite the bad key and goes to .normal, so the error comes with
        // usable output instead of replacing it.
        EXPECT_EQ(setupOf(result), std::vector<std::string>{R"(setTitle("T", for: .normal))"});
        EXPECT_EQ(test::errorMessages(result), std::vector<std::string>{c.error});
    }
}

TEST_F(UKButtonTest, ImageReferencesOfAStateUseTheirOwnValues)
{
    // The state says catalog="system", but the background reference has no catalog of its own and
    // must still use UIImage(named:). Only the reference that carries the attribute itself uses
    // systemName. The last reference names no image, so it adds no statement and does not disturb
    // the earlier "star.fill" line.
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch",
        R"(<button id="b"><state key="highlighted" catalog="system">)"
        R"(<imageReference key="backgroundImage" image="back"/>)"
        R"(<imageReference key="image" image="star.fill" catalog="system"/>)"
        R"(<imageReference key="image"/>)"
        R"(</state></button>)");
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(setupOf(result), (std::vector<std::string>{
                                   R"(setBackgroundImage(UIImage(named: "back"), for: .highlighted))",
                                   R"(setImage(UIImage(systemName: "star.fill"), for: .highlighted))",
                               }));
}

TEST_F(UKButtonTest, TheMenuComesLastInItsOwnAvailabilityBlock)
{
    const auto result = subviewButton(
        R"(<button id="b" enabled="NO"><state key="normal" title="T"/><menu id="m" title="More"/>)"
        R"(<connections><action selector="tapped:" destination="-1" eventType="touchUpInside" id="a1"/></connections>)"
        R"(</button>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto setup = setupOf(result);
    // The size must be checked first: the indexes below subtract 3 from an unsigned size, which
    // would wrap round to a huge value on a shorter vector.
    ASSERT_GE(setup.size(), 3u) << testing::PrintToString(setup);
    EXPECT_EQ(setup[setup.size() - 3], "if #available(iOS 15.0, *) {");
    EXPECT_EQ(setup[setup.size() - 2], "button.menu = menu");
    EXPECT_EQ(setup.back(), "}");
    const auto action = std::find(setup.begin(), setup.end(),
                                  R"(button.addTarget(nil, action: Selector("tapped:"), for: .touchUpInside))");
    ASSERT_NE(action, setup.end());
    // The availability block takes up the last three entries, so an index below size - 3 puts the
    // action before the block opens. The cast keeps the comparison between signed values, since an
    // iterator difference is signed.
    EXPECT_LT(action - setup.begin(), static_cast<std::ptrdiff_t>(setup.size() - 3));

    const auto root = test::generatedObjects("iOS.CocoaTouch", R"(<button id="b"><menu id="m" title="Menu"/></button>)");
    const auto rootSetup = setupOf(root);
    ASSERT_GE(rootSetup.size(), 2u);
    // The button's own "menu" is inherited, so the menu's variable takes another name.
    EXPECT_EQ(rootSetup[rootSetup.size() - 2], "menu = customMenu") << "no prefix on the generated class itself";
}

TEST_F(UKButtonTest, AVariationWritesItsColours)
{
    // A variation depends on the current size class, so its colour is expected in
    // traitCollectionDidChange and not in setupUI. The key widthClass=compact turns into the test
    // on horizontalSizeClass, and the call to super comes before it.
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch",
        R"(<button id="b"><variation key="widthClass=compact">)"
        R"(<color key="tintColor" white="0.5" alpha="1" colorSpace="custom" customColorSpace="genericGamma22GrayColorSpace"/>)"
        R"(</variation></button>)");
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(test::methodBody(result.files[0], "func traitCollectionDidChange"),
              (std::vector<std::string>{
                  "super.traitCollectionDidChange(previousTraitCollection)",
                  "if traitCollection.horizontalSizeClass == .compact {",
                  "tintColor = UIColor(white: 0.5, alpha: 1)",
                  "}",
              }));
}


TEST_F(UKButtonTest, ConfigurationsWriteTheirStyleThenTheirSettings)
{
    // The style line has to come first: it assigns the whole configuration, which would discard
    // earlier settings, and configuration?. does nothing while the value is nil. Without a style
    // nothing is written, not even the title, and no error is raised. An unknown style falls back
    // to plain() with an error. The background follows the same pattern: clear() is assigned
    // before its colour and radius, and is written even for an empty background element. Each
    // statement sits in its own availability block.
    const struct {
        const char* configuration;
        std::vector<std::string> statements;
        std::vector<std::string> errors;
    } cases[] = {
        {R"(<buttonConfiguration key="configuration" title="Go" cornerStyle="capsule"/>)", {}, {}},
        {R"(<buttonConfiguration key="configuration" style="tinted" title="Go"/>)",
         {"if #available(iOS 15.0, *) {", "configuration = UIButton.Configuration.tinted()", "}",
          "if #available(iOS 15.0, *) {", R"(configuration?.title = "Go")", "}"},
         {}},
        {R"(<buttonConfiguration key="configuration" style="filled" cornerStyle="capsule" buttonSize="mini"/>)",
         {"if #available(iOS 15.0, *) {", "configuration = UIButton.Configuration.filled()", "}",
          "if #available(iOS 15.0, *) {", "configuration?.buttonSize = .mini", "}",
          "if #available(iOS 15.0, *) {", "configuration?.cornerStyle = .capsule", "}"},
         {}},
        {R"(<buttonConfiguration key="configuration" style="bold"/>)",
         {"if #available(iOS 15.0, *) {", "configuration = UIButton.Configuration.plain()", "}"},
         {"Unable to encode \"ButtonConfigurationStyleProperty\" from value: \"bold\"."}},
        {R"(<buttonConfiguration key="configuration" style="gray" image="star" catalog="system"/>)",
         {"if #available(iOS 15.0, *) {", "configuration = UIButton.Configuration.gray()", "}",
          "if #available(iOS 15.0, *) {", R"(configuration?.image = UIImage(systemName: "star"))", "}"},
         {}},
        {R"(<buttonConfiguration key="configuration" style="plain"><backgroundConfiguration key="background" cornerRadius="8">)"
         R"(<color key="backgroundColor" white="0" alpha="1" colorSpace="custom" customColorSpace="genericGamma22GrayColorSpace"/>)"
         R"(</backgroundConfiguration></buttonConfiguration>)",
         {"if #available(iOS 15.0, *) {", "configuration = UIButton.Configuration.plain()", "}",
          "if #available(iOS 15.0, *) {", "configuration?.background = UIBackgroundConfiguration.clear()", "}",
          "if #available(iOS 15.0, *) {", "configuration?.background.backgroundColor = UIColor(white: 0, alpha: 1)", "}",
          "if #available(iOS 15.0, *) {", "configuration?.background.cornerRadius = 8", "}"},
         {}},
        {R"(<buttonConfiguration key="configuration" style="plain"><backgroundConfiguration key="background"/></buttonConfiguration>)",
         {"if #available(iOS 15.0, *) {", "configuration = UIButton.Configuration.plain()", "}",
          "if #available(iOS 15.0, *) {", "configuration?.background = UIBackgroundConfiguration.clear()", "}"},
         {}},
        {R"(<buttonConfiguration key="configuration" style="plain"><imageReference key="image" image="star"/></buttonConfiguration>)",
         {"if #available(iOS 15.0, *) {", "configuration = UIButton.Configuration.plain()", "}",
          "if #available(iOS 15.0, *) {", R"(configuration?.image = UIImage(named: "star"))", "}"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configuration);
        const auto result =
            test::generatedObjects("iOS.CocoaTouch", std::string(R"(<button id="b">)") + c.configuration + "</button>");
        ASSERT_EQ(result.files.size(), 1u);
        EXPECT_EQ(setupOf(result), c.statements);
        EXPECT_EQ(test::errorMessages(result), c.errors);
    }

    // A refused cornerStyle is reported under EnumerationProperty, whereas a refused style is
    // reported under ButtonConfigurationStyleProperty.
    const auto refused = test::generatedObjects(
        "iOS.CocoaTouch", R"(<button id="b"><buttonConfiguration key="configuration" style="filled" cornerStyle="round"/></button>)");
    EXPECT_EQ(test::errorMessages(refused),
              std::vector<std::string>{"Unable to encode \"EnumerationProperty\" from value: \"round\"."});
}

TEST_F(UKButtonTest, SymbolConfigurationsOfAState)
{
    // The parts are chained in a fixed sequence of point size, scale, weight, each added through
    // applying. For size 20, small and bold that gives one base configuration and two applying
    // calls. A weight needs no configurationType, and in the last row the unknown type "size" is
    // reported while the weight is still written.
    const struct {
        const char* configuration;
        std::string value;
        std::vector<std::string> errors;
    } cases[] = {
        {R"(configurationType="pointSize" pointSize="17" scale="large")",
         "UIImage.SymbolConfiguration(pointSize: 17).applying(UIImage.SymbolConfiguration(scale: .large))", {}},
        {R"(weight="semibold")", "UIImage.SymbolConfiguration(weight: .semibold)", {}},
        {R"(configurationType="pointSize" pointSize="20" scale="small" weight="bold")",
         "UIImage.SymbolConfiguration(pointSize: 20).applying(UIImage.SymbolConfiguration(scale: .small))"
         ".applying(UIImage.SymbolConfiguration(weight: .bold))",
         {}},
        {R"(configurationType="size" weight="bold")", "UIImage.SymbolConfiguration(weight: .bold)",
         {"Unable to initialize: type='ConfigurationType'; value='size'."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configuration);
        const auto result = test::generatedObjects(
            "iOS.CocoaTouch", std::string(R"(<button id="b"><state key="highlighted"><preferredSymbolConfiguration key="preferredSymbolConfiguration" )") +
                                  c.configuration + "/></state></button>");
        ASSERT_EQ(result.files.size(), 1u);
        // An exact one-element vector is expected, so a refused configurationType must not add a
        // second statement or suppress the setter call.
        EXPECT_EQ(setupOf(result),
                  std::vector<std::string>{"setPreferredSymbolConfiguration(" + c.value + ", forImageIn: .highlighted)"});
        EXPECT_EQ(test::errorMessages(result), c.errors);
    }
}

TEST_F(UKButtonTest, AnEmptySymbolConfigurationIsReportedOnceOverTwoGenerations)
{
    // The source is built once, outside the loop, so both runs work on the same object. A
    // pointSize configuration without a pointSize value has nothing to write, which is the
    // inconsistency being reported.
    const auto source = test::sourceFromText(test::documentXML(
        "iOS.CocoaTouch", R"(<objects><button id="b"><state key="normal">)"
                          R"(<preferredSymbolConfiguration key="preferredSymbolConfiguration" configurationType="pointSize"/>)"
                          R"(</state></button></objects>)"));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Generating twice from one source would reveal an error list that grows between runs: the
        // second pass must again give exactly one message, neither two nor none.
        const auto result = generateFiles(source, test::pinnedSettings());
        ASSERT_EQ(result.files.size(), 1u);
        EXPECT_TRUE(setupOf(result).empty()) << "the empty configuration is a marked line";
        EXPECT_EQ(test::errorMessages(result),
                  std::vector<std::string>{
                      "When encoding \"PreferredSymbolConfigurationPropertyEncoder\" -> Inconsistency in node "
                      "\"preferredSymbolConfiguration\"."});
    }
}


TEST_F(UKButtonTest, TitleFontsAndAttributedTitles)
{
    // The sizes 15, 12 and 11 differ so that a font line can be traced to its source: the button's
    // own description, the configuration's title font and the compact variation.
    const auto result = test::generatedObjects(
        "iOS.CocoaTouch",
        R"(<button id="b"><fontDescription key="fontDescription" type="system" pointSize="15"/>)"
        R"(<state key="selected"><attributedString key="attributedTitle"><fragment content="On"/></attributedString></state>)"
        R"(<buttonConfiguration key="configuration" style="plain">)"
        R"(<fontDescription key="titleFontDescription" type="system" pointSize="12"/>)"
        R"(<attributedString key="attributedTitle"><fragment content="Go"/></attributedString>)"
        R"(</buttonConfiguration>)"
        R"(<variation key="widthClass=compact"><fontDescription key="fontDescription" type="system" pointSize="11"/></variation>)"
        R"(</button>)");
    ASSERT_EQ(result.files.size(), 1u);
    const auto setup = setupOf(result);
    // Matches complete lines only, and does not check where they stand relative to one another.
    const auto has = [&setup](const std::string& line) {
        return std::find(setup.begin(), setup.end(), line) != setup.end();
    };
    EXPECT_TRUE(has("titleLabel?.font = UIFont.systemFont(ofSize: 15)")) << testing::PrintToString(setup);
    EXPECT_TRUE(has("setAttributedTitle(mutableAttributedText, for: .selected)"));
    EXPECT_TRUE(has("configuration?.attributedTitle = AttributedString(mutableAttributedText)"));
    // The configuration's title font is expected to leave no trace in setupUI. Searching for the
    // size as a substring catches it in whatever form it might be written, and the final check on
    // errors shows that it is dropped without a message.
    EXPECT_FALSE(std::any_of(setup.begin(), setup.end(),
                             [](const std::string& line) { return line.find("ofSize: 12") != std::string::npos; }));
    // The variation's font belongs in the trait callback, where it sets the same titleLabel?.font
    // property that setupUI set to size 15.
    const auto variation = test::methodBody(result.files[0], "func traitCollectionDidChange");
    EXPECT_NE(std::find(variation.begin(), variation.end(), "titleLabel?.font = UIFont.systemFont(ofSize: 11)"),
              variation.end())
        << testing::PrintToString(variation);
    EXPECT_TRUE(test::errorMessages(result).empty()) << testing::PrintToString(test::errorMessages(result));
}

TEST_F(UKButtonTest, SymbolConfigurationsMadeFromAFont)
{
    const struct {
        const char* font;
        std::string value;
    } cases[] = {
        {R"(style="UICTFontTextStyleSubhead")", "UIImage.SymbolConfiguration(textStyle: .subheadline)"},
        {R"(name="Avenir-Book" family="Avenir" pointSize="14")",
         R"(UIImage.SymbolConfiguration(font: UIFont(name: "Avenir-Book", size: 14) ?? UIFont.systemFont(ofSize: 14)))"},
        {R"(type="system" pointSize="13" weight="bold")",
         "UIImage.SymbolConfiguration(font: UIFont.systemFont(ofSize: 13, weight: .bold))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        const auto result = test::generatedObjects(
            "iOS.CocoaTouch",
            std::string(R"(<button id="b"><state key="focused">)"
                        R"(<preferredSymbolConfiguration key="preferredSymbolConfiguration" configurationType="font">)"
                        R"(<fontDescription key="fontDescription" )") +
                c.font + "/></preferredSymbolConfiguration></state></button>");
        ASSERT_EQ(result.files.size(), 1u);
        EXPECT_EQ(setupOf(result),
                  std::vector<std::string>{"setPreferredSymbolConfiguration(" + c.value + ", forImageIn: .focused)"});
        EXPECT_TRUE(test::errorMessages(result).empty()) << testing::PrintToString(test::errorMessages(result));
    }
}

}  // namespace
}  // namespace ondrix
