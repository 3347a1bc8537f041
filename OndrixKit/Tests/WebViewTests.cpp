/*
 * Checks the Swift source generated from interface-builder markup for the two web view elements,
 * wkWebView and webView, and for the configuration and preferences nested in the first. Most tests
 * put a markup fragment in a table of cases, generate code for it under a UIKit or AppKit runtime,
 * and compare the set-up lines and error messages with the expected ones. Small helpers wrap a
 * fragment in the surrounding markup, so that a case shows just the part that matters. A few tests
 * stop earlier and inspect the parsed elements or the initializer's lines directly, where the
 * generated text would not show the detail.
 */
#include "Support/ContextTestSupport.h"
#include "Support/DocumentFixtures.h"
#include "Support/UKControlTestSupport.h"

#include "OndrixKit/Parsing/Elements/Views/WebView/WebKitViewConstructor.h"
#include "OndrixKit/Parsing/Elements/Views/WebView/WebKitViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/WebView/WebViewConfigurationElement.h"
#include "OndrixKit/Parsing/Elements/Views/WebView/WebViewElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using test::containsLine;
using test::expectSetup;
using Case = test::SetupCase;
using Lines = std::vector<std::string>;

// The runtime given to the parsing and generating helpers selects the toolkit; calls to
// expectSetup that leave it out expect UIKit results.
constexpr std::string_view iOS = "iOS.CocoaTouch";
constexpr std::string_view macOS = "MacOSX.Cocoa";

// Adds nothing to the shared fixture except a suite name. The tests that generate code use it,
// while those that only parse markup or drive the constructor are plain TESTs.
class WebViewTest : public test::UIKitGenerationTest {};

// A web view inside a plain view, named "webView" by an outlet of that view.
std::string nestedWebView(std::string_view inside)
{
    // The outlet's destination has to equal the web view's id, since that link is where the name
    // "webView" comes from. The inner text is pasted in unescaped, so it must be well-formed child
    // markup; an empty string gives a web view without children.
    return std::string(R"(<view id="r"><subviews><wkWebView id="w">)") + std::string(inside) +
           R"(</wkWebView></subviews><connections><outlet property="webView" destination="w" id="o"/></connections></view>)";
}

// The set-up lines that start with the prefix.
Lines linesStartingWith(const Lines& lines, std::string_view prefix)
{
    // Order and duplicates survive the filter, so comparing the result with a list also checks the
    // sequence of the lines and that nothing extra was written.
    Lines result;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(result),
                 [&](const std::string& line) { return line.starts_with(prefix); });
    return result;
}

// Matches a substring, so indentation and modifiers such as "private lazy" need not be spelled
// out. With EXPECT_FALSE this is a strong check, as the text may then appear nowhere in any line.
bool anyLineContains(const Lines& lines, std::string_view text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST_F(WebViewTest, WebKitViewAttributesOnBothToolkits)
{
    // The first case also follows a quote through both escapings: &quot; in the markup becomes a
    // plain quote when parsed and a backslash-quote in the Swift string. Back-forward gestures set
    // to NO produce no line in the second case, whereas the link preview is written for YES and
    // for NO alike.
    const Case cases[] = {
        {R"(<wkWebView id="w" customUserAgent="Agent &quot;1&quot;" allowsBackForwardNavigationGestures="YES" )"
         R"(allowsLinkPreview="NO" allowsMagnification="NO" magnification="1.5"/>)",
         {"allowsBackForwardNavigationGestures = true", "allowsLinkPreview = false", "allowsMagnification = false",
          "customUserAgent = \"Agent \\\"1\\\"\"", "magnification = 1.5"}},
        {R"(<wkWebView id="w" allowsBackForwardNavigationGestures="NO" allowsLinkPreview="YES"/>)",
         {"allowsLinkPreview = true"}},
    };
    // Both toolkits must give identical lines for the same table, and the trace tells which
    // runtime a failure belongs to.
    for (const auto runtime : {iOS, macOS}) {
        SCOPED_TRACE(runtime);
        for (const auto& c : cases)
            expectSetup(c, runtime);
    }
}

TEST_F(WebViewTest, EachTwinFallsBackToItsOwnToolkitsViewAttributes)
{
    // Attributes that are not the web view's own are read as those of a general view: here
    // AppKit's layer and tool tip.
    expectSetup({R"(<wkWebView id="w" wantsLayer="YES" toolTip="Tip"/>)", {"toolTip = \"Tip\"", "wantsLayer = true"}},
                macOS);
    // The UIKit twin takes UIKit view attributes instead, and the Swift property may be spelled
    // differently: userInteractionEnabled becomes isUserInteractionEnabled.
    expectSetup({R"(<wkWebView id="w" contentMode="redraw" userInteractionEnabled="NO"/>)",
                 {"contentMode = .redraw", "isUserInteractionEnabled = false"}});
    // An AppKit attribute under UIKit is reported as unknown and writes no line, which shows that
    // the twins do not share one fallback.
    expectSetup({R"(<wkWebView id="w" wantsLayer="YES"/>)",
                 {},
                 {"Unknown attribute(s): \"wantsLayer\" for element \"wkWebView\" type of \"UKWebKitViewElement\"."}});
}

TEST_F(WebViewTest, AWebViewOfItsOwnClassCallsTheFrameAndConfigurationInitializer)
{
    for (const auto runtime : {iOS, macOS}) {
        SCOPED_TRACE(runtime);
        // A web view at the top level gets a class of its own, unlike the nested one that becomes
        // a property of its parent.
        const auto own = test::generatedObject(runtime, R"(<wkWebView id="w"/>)");
        EXPECT_TRUE(containsLine(own.lines, "import WebKit")) << own.text;
        EXPECT_TRUE(containsLine(own.lines, "class WebKitView: WKWebView {")) << own.text;
        // The search is for the whole line, its three-space indent included.
        const auto init = std::find(own.lines.begin(), own.lines.end(), "   init() {");
        ASSERT_NE(init, own.lines.end()) << own.text;
        // The distance counts the init line itself, so at least 2 is needed before init + 1 may be
        // dereferenced.
        ASSERT_GE(std::distance(init, own.lines.end()), 2);
        EXPECT_EQ(*(init + 1), "      super.init(frame: CGRect(), configuration: WKWebViewConfiguration())");
        // Either spelling of the coder initializer is accepted, failable or not, because only its
        // position after init() matters here.
        const auto coding = std::find_if(own.lines.begin(), own.lines.end(), [](const std::string& line) {
            return line.find("init?(coder: NSCoder) {") != std::string::npos ||
                   line.find("init(coder: NSCoder) {") != std::string::npos;
        });
        ASSERT_NE(coding, own.lines.end()) << own.text;
        EXPECT_LT(init, coding);
        EXPECT_TRUE(own.errors.empty());
    }
}

TEST(WebKitViewConstructor, WritesItsSuperCallBetweenTheRegisteredStatements)
{
    const test::ThreeSpaces context;
    WebKitViewConstructor constructor(context);
    // With no statements registered the initializer is still written, holding just the super call.
    EXPECT_EQ(test::textsOf(constructor.encode()),
              (Lines{"   init() {", "      super.init(frame: CGRect(), configuration: WKWebViewConfiguration())", "   }"}));

    // The last argument picks the side of the super call: true puts the statement before it, false
    // after it. The constructor has already been encoded once, so this also shows that a later
    // encode() picks up statements added in between.
    constructor.addStatement(test::statementLine("before()", true), true);
    constructor.addStatement(test::statementLine("setupUI()"), false);
    const auto lines = constructor.encode();
    EXPECT_EQ(test::textsOf(lines), (Lines{"   init() {", "      before()",
                                          "      super.init(frame: CGRect(), configuration: WKWebViewConfiguration())",
                                          "      setupUI()", "   }"}));
    EXPECT_FALSE(lines[1]->hasErrors());
    // The super call stems from no element of the document, hence the empty node identifier.
    EXPECT_EQ(lines[2]->nodeID(), "");
    // Tokens are compared as "text:kind". Only their presence is checked, not their order or how
    // often they occur.
    const auto tokens = test::tokensOf(lines[2]->code());
    for (const auto* token : {"super:keyword", "init:keyword", "frame:argumentLabel", "CGRect:systemClassName",
                              "configuration:argumentLabel", "WKWebViewConfiguration:systemClassName"})
        EXPECT_NE(std::find(tokens.begin(), tokens.end(), token), tokens.end()) << token;
}

TEST_F(WebViewTest, ANestedWebViewIsMadePlainlyAndImportsWebKit)
{
    // Without a configuration child the plain initializer is enough, so the word "Configuration"
    // may not occur anywhere in the file.
    const auto nested = test::generatedObject(iOS, nestedWebView(""));
    EXPECT_TRUE(anyLineContains(nested.lines, "var webView = WKWebView()")) << nested.text;
    EXPECT_TRUE(containsLine(nested.lines, "import WebKit")) << nested.text;
    EXPECT_FALSE(anyLineContains(nested.lines, "Configuration")) << nested.text;
}

TEST_F(WebViewTest, TheConfigurationAndItsPreferencesAreObjectsNamedAfterTheWebView)
{
    // Names are built by appending to the owner's name: webView gives webViewConfiguration, which
    // in turn gives webViewConfigurationPreferences.
    const auto generated = test::generatedObject(
        iOS, nestedWebView(R"(<wkWebViewConfiguration key="configuration" allowsInlineMediaPlayback="YES">)"
                           R"(<wkPreferences key="preferences" minimumFontSize="9" javaScriptEnabled="NO"/>)"
                           R"(</wkWebViewConfiguration>)"));
    EXPECT_TRUE(anyLineContains(generated.lines, "var webViewConfiguration = WKWebViewConfiguration()")) << generated.text;
    EXPECT_TRUE(anyLineContains(generated.lines, "var webViewConfigurationPreferences = WKPreferences()"))
        << generated.text;
    EXPECT_TRUE(containsLine(generated.setup, "webViewConfiguration.allowsInlineMediaPlayback = true")) << generated.text;
    EXPECT_TRUE(containsLine(generated.setup, "webViewConfigurationPreferences.javaScriptEnabled = false"))
        << generated.text;
    EXPECT_TRUE(containsLine(generated.setup, "webViewConfigurationPreferences.minimumFontSize = 9")) << generated.text;
    // Neither object is handed to its owner, and the keys are never written.
    EXPECT_FALSE(anyLineContains(generated.setup, ".configuration =")) << generated.text;
    EXPECT_FALSE(anyLineContains(generated.setup, ".preferences =")) << generated.text;
    // This is a substring search over the whole set-up, so adding an attribute to this markup
    // whose line contains "key", for instance a keyboard setting, would make it fail.
    EXPECT_FALSE(anyLineContains(generated.setup, "key")) << generated.text;
    EXPECT_TRUE(generated.errors.empty());
}

// A configuration of the nested web view: its markup, the lines written on it, the document's errors.
struct ConfigurationCase {
    std::string configuration;
    Lines setup;
    // Left out, this stays empty and the case then demands a document without errors.
    Lines errors = {};
};

std::string configurationWith(std::string_view attributes)
{
    return R"(<wkWebViewConfiguration key="configuration" )" + std::string(attributes) + "/>";
}

std::string configurationHolding(std::string_view child)
{
    return R"(<wkWebViewConfiguration key="configuration">)" + std::string(child) + "</wkWebViewConfiguration>";
}

void expectConfiguration(const ConfigurationCase& c)
{
    SCOPED_TRACE(c.configuration);
    const auto generated = test::generatedObject(iOS, nestedWebView(c.configuration));
    // The trailing dot in the prefix keeps out lines written on webViewConfigurationPreferences or
    // on a numbered webViewConfiguration2.
    EXPECT_EQ(linesStartingWith(generated.setup, "webViewConfiguration."), c.setup) << generated.text;
    EXPECT_EQ(generated.errors, c.errors);
}

TEST_F(WebViewTest, ConfigurationAttributes)
{
    // Expected lines are in alphabetical order, not markup order, and the comparison is exact. An
    // enumeration value that is not accepted, such as "word" or "content", costs its line and
    // leaves one error, whose wording differs between the two attributes.
    const ConfigurationCase cases[] = {
        {configurationWith(R"(suppressesIncrementalRendering="NO" allowsPictureInPictureMediaPlayback="YES" )"
                           R"(allowsAirPlayForMediaPlayback="NO" applicationNameForUserAgent="App")"),
         {"webViewConfiguration.allowsAirPlayForMediaPlayback = false",
          "webViewConfiguration.allowsPictureInPictureMediaPlayback = true",
          "webViewConfiguration.applicationNameForUserAgent = \"App\"",
          "webViewConfiguration.suppressesIncrementalRendering = false"}},
        {configurationWith(R"(selectionGranularity="character" userInterfaceDirectionPolicy="system")"),
         {"webViewConfiguration.selectionGranularity = .character",
          "webViewConfiguration.userInterfaceDirectionPolicy = .system"}},
        {configurationWith(R"(selectionGranularity="word")"),
         {},
         {"Unable to encode \"SelectionGranularityProperty\" from value: \"word\"."}},
        {configurationWith(R"(userInterfaceDirectionPolicy="content")"),
         {},
         {"Unable to encode enumeration: attribute=\"userInterfaceDirectionPolicy\"; value=\"content\"."}},
    };
    for (const auto& c : cases)
        expectConfiguration(c);
}

TEST_F(WebViewTest, MediaAndDetectorOptionSets)
{
    // Options come out in a fixed order whatever the markup says: lookupSuggestion,
    // trackingNumber, link is written as link, trackingNumber, lookupSuggestion. Lowercase "yes"
    // counts as set. A set "none" suppresses the whole line even beside link="YES", and so does a
    // set with nothing switched on; neither is an error.
    const ConfigurationCase cases[] = {
        {configurationHolding(R"(<dataDetectorTypes key="dataDetectorTypes" phoneNumber="YES" address="YES"/>)"),
         {"webViewConfiguration.dataDetectorTypes = [.phoneNumber, .address]"}},
        {configurationHolding(
             R"(<dataDetectorTypes key="dataDetectorTypes" lookupSuggestion="YES" trackingNumber="YES" link="yes"/>)"),
         {"webViewConfiguration.dataDetectorTypes = [.link, .trackingNumber, .lookupSuggestion]"}},
        {configurationHolding(R"(<dataDetectorTypes key="dataDetectorTypes" none="YES" link="YES"/>)"), {}},
        {configurationHolding(R"(<dataDetectorTypes key="dataDetectorTypes" link="NO"/>)"), {}},
        {configurationHolding(R"(<dataDetectorTypes key="dataDetectorTypes"/>)"), {}},
        {configurationHolding(
             R"(<audiovisualMediaTypes key="mediaTypesRequiringUserActionForPlayback" audio="YES" video="YES"/>)"),
         {"webViewConfiguration.mediaTypesRequiringUserActionForPlayback = [.audio, .video]"}},
        {configurationHolding(R"(<audiovisualMediaTypes key="mediaTypesRequiringUserActionForPlayback" video="yes"/>)"),
         {"webViewConfiguration.mediaTypesRequiringUserActionForPlayback = [.video]"}},
        {configurationHolding(R"(<audiovisualMediaTypes key="mediaTypesRequiringUserActionForPlayback" none="YES"/>)"),
         {}},
    };
    for (const auto& c : cases)
        expectConfiguration(c);
}

TEST(WebViewConfiguration, AnAttributeOutsideTheMediaTypesIsRecordedAndTheRestIsRead)
{
    // Parsing alone is enough here, as the error is looked up on the option set property itself.
    const auto document = test::parseObjects(
        iOS, R"(<wkWebView id="w"><wkWebViewConfiguration key="configuration">)"
             R"(<audiovisualMediaTypes key="mediaTypesRequiringUserActionForPlayback" audio="YES" all="YES"/>)"
             R"(</wkWebViewConfiguration></wkWebView>)");
    const auto configuration = document->views().at(0)->elementFor<WebViewConfigurationElement>();
    ASSERT_NE(configuration, nullptr);
    const auto media = configuration->propertyFor<WebViewConfigurationElement::AudiovisualMediaTypesProperty>();
    ASSERT_NE(media, nullptr);
    // The unknown "all" neither discards the valid audio option nor switches on video.
    EXPECT_TRUE(media->contains("audio"));
    EXPECT_FALSE(media->contains("video"));
    ASSERT_EQ(media->processingErrors().size(), 1u);
    EXPECT_EQ(media->processingErrors()[0].kind().message(),
              "Unknown attribute(s): \"all\" for element \"audiovisualMediaTypes\" type of "
              "\"AudiovisualMediaTypesProperty\".");
}

TEST(WebViewConfiguration, AnOptionSetChildWithAnotherKeyIsNotClaimed)
{
    const auto document = test::parseObjects(
        iOS, R"(<wkWebView id="w"><wkWebViewConfiguration key="configuration">)"
             R"(<dataDetectorTypes key="detectors" link="YES"/></wkWebViewConfiguration></wkWebView>)");
    // The key decides whether the child is taken as an option set; with "detectors" it stays
    // unclaimed and surfaces as an unknown element.
    const auto configuration = document->views().at(0)->elementFor<WebViewConfigurationElement>();
    ASSERT_NE(configuration, nullptr);
    EXPECT_TRUE(configuration->properties().size() == 1u);  // the key attribute only
    const auto errors = configuration->allProcessingErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].kind().as<OndrixError::Kind::UnknownElements>(), nullptr);
}

// The file names objects by identifier, which these children seldom have; the others get numbered names
// rather than none.
TEST_F(WebViewTest, OnlyTheFirstConfigurationAndTheLastPreferencesAreNamedAfterTheirOwner)
{
    // Siblings of the same kind carry opposite values, so the set-up lines reveal which object
    // received which name. The first configuration keeps the plain name and the second becomes
    // webViewConfiguration2, but among the preferences the last one keeps it and the first becomes
    // webViewConfigurationPreferences1.
    const auto generated = test::generatedObject(
        iOS, nestedWebView(R"(<wkWebViewConfiguration key="configuration" allowsInlineMediaPlayback="YES">)"
                           R"(<wkPreferences key="preferences" javaScriptEnabled="YES"/>)"
                           R"(<wkPreferences key="preferences" javaScriptEnabled="NO"/>)"
                           R"(</wkWebViewConfiguration>)"
                           R"(<wkWebViewConfiguration key="configuration" allowsInlineMediaPlayback="NO"/>)"));
    for (const auto* declaration :
         {"private lazy var webViewConfiguration = WKWebViewConfiguration()",
          "private lazy var webViewConfiguration2 = WKWebViewConfiguration()",
          "private lazy var webViewConfigurationPreferences = WKPreferences()",
          "private lazy var webViewConfigurationPreferences1 = WKPreferences()"})
        EXPECT_TRUE(anyLineContains(generated.lines, declaration)) << declaration << "\n" << generated.text;
    for (const auto* statement :
         {"webViewConfiguration.allowsInlineMediaPlayback = true", "webViewConfiguration2.allowsInlineMediaPlayback = false",
          "webViewConfigurationPreferences.javaScriptEnabled = false",
          "webViewConfigurationPreferences1.javaScriptEnabled = true"})
        EXPECT_TRUE(containsLine(generated.setup, statement)) << statement << "\n" << generated.text;
    EXPECT_TRUE(generated.errors.empty());
}

TEST_F(WebViewTest, LegacyWebViewAttributes)
{
    // The first two cases are a pair: the same five attributes write nothing with one set of
    // values and a line each with the other. The pagination values "unpaginated" and "page" are
    // rejected with an error instead of being skipped quietly. The detector child is spelled
    // dataDetectorType here, yet its key must still be dataDetectorTypes.
    const Case cases[] = {
        {R"(<webView id="w" keyboardDisplayRequiresUserAction="YES" scalesPageToFit="NO" )"
         R"(suppressesIncrementalRendering="NO" gapBetweenPages="0" pageLength="0"/>)",
         {}},
        {R"(<webView id="w" keyboardDisplayRequiresUserAction="NO" scalesPageToFit="YES" )"
         R"(suppressesIncrementalRendering="YES" gapBetweenPages="10" pageLength="20"/>)",
         {"gapBetweenPages = 10", "keyboardDisplayRequiresUserAction = false", "pageLength = 20",
          "scalesPageToFit = true", "suppressesIncrementalRendering = true"}},
        {R"(<webView id="w" allowsInlineMediaPlayback="NO" mediaPlaybackAllowsAirPlay="YES" )"
         R"(mediaPlaybackRequiresUserAction="NO"/>)",
         {"allowsInlineMediaPlayback = false", "mediaPlaybackAllowsAirPlay = true",
          "mediaPlaybackRequiresUserAction = false"}},
        {R"(<webView id="w" paginationMode="leftToRight" paginationBreakingMode="column"/>)",
         {"paginationBreakingMode = .column", "paginationMode = .leftToRight"}},
        {R"(<webView id="w" paginationMode="unpaginated"/>)",
         {},
         {"Unable to initialize: type='PaginationModeProperty'; value='unpaginated'."}},
        {R"(<webView id="w" paginationBreakingMode="page"/>)",
         {},
         {"Unable to initialize: type='PaginationBreakingModeProperty'; value='page'."}},
        {R"(<webView id="w"><dataDetectorType key="dataDetectorTypes" phoneNumber="YES" link="YES"/></webView>)",
         {"dataDetectorTypes = [.phoneNumber, .link]"}},
        {R"(<webView id="w"><dataDetectorType key="detectors" phoneNumber="YES"/></webView>)",
         {},
         {"Unknown elements(s) \"[detectors]dataDetectorType\" for \"webView\"."}},
    };
    for (const auto& c : cases)
        expectSetup(c);
}

TEST(WebView, PaginationErrorsNameTheirSourceLines)
{
    // The expected line numbers are literals compared with what each error reports, so they have
    // to change together with the positions recorded in WebViewElement.
    const struct {
        const char* attribute;
        int line;
    } cases[] = {{R"(paginationMode="up")", 92}, {R"(paginationBreakingMode="up")", 104}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        const auto document = test::parseObjects(iOS, std::string(R"(<webView id="w" )") + c.attribute + "/>");
        // Collected from the document downwards, so the single error also proves that nothing else
        // in it complained.
        const auto errors = document->recursiveAllProcessingErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].kind().as<OndrixError::Kind::UnableToInitialize>(), nullptr);
        EXPECT_EQ(errors[0].file(), "OndrixKit/Parsing/Elements/Views/WebView/WebViewElement");
        EXPECT_EQ(errors[0].line(), c.line);
    }
}

TEST_F(WebViewTest, ALegacyWebViewIsAUIWebViewEvenInAnAppKitDocumentAndLeftOutThere)
{
    const auto document = test::parseObjects(macOS, R"(<webView id="w"/>)");
    // The cast yields null for any other element type, so this pins the parsed type even under the
    // AppKit runtime.
    ASSERT_NE(std::dynamic_pointer_cast<WebViewElement>(document->views().at(0)), nullptr);
    // Before: "class WebView: UIWebView {" under "import AppKit".
    const auto result = test::generatedObjects(macOS, R"(<webView id="w" scalesPageToFit="YES"/>)");
    // Generation then produces no file at all, and one error naming the element takes its place.
    EXPECT_TRUE(result.files.empty());
    EXPECT_EQ(test::errorMessages(result),
              Lines{"Unable to encode \"WebViewElement\" from value: \"webView\"."});
}

}  // namespace
}  // namespace ondrix
