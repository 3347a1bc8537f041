/*
 * Checks the Swift code generated for the textView tag, which stands for UITextView on iOS and
 * tvOS and for NSTextView on macOS, depending on the runtime passed in. One helper wraps the tag
 * in a root view and returns the set-up lines, and a second keeps only those that begin with the
 * text view as receiver. Tests on flat assignments use the second, while tests on text inside a do
 * block or an availability check need the first, because such lines are indented. A few tests only
 * parse and read the errors, and the last one makes the text view itself the generated class.
 */
#include "Support/AppKitTestSupport.h"
#include "Support/DocumentFixtures.h"
#include "Support/TextTestSupport.h"

#include "OndrixKit/Parsing/Elements/ATS/TextInputTraitsElement.h"
#include "OndrixKit/Parsing/Elements/Views/AKTextViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/TextViewElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

// The runtime decides which toolkit the same tag is read for, so each test passes one of these
// along with its markup.
constexpr std::string_view iOS = "iOS.CocoaTouch";
constexpr std::string_view tvOS = "AppleTV";
constexpr std::string_view macOS = "MacOSX.Cocoa";

// The set-up lines of a view holding one text view with the attributes and children.
Lines textViewLines(std::string_view runtime, std::string_view attributes, std::string_view inside = "")
{
    // The id is fixed and the attributes go into the same opening tag, so callers must not pass an
    // id of their own.
    const std::string document = R"(<view id="root"><subviews><textView id="t" )" + std::string(attributes) + ">" +
                                 std::string(inside) + "</textView></subviews></view>";
    return test::setupLines(test::generatedObjects(runtime, document));
}

Lines textViewStatements(std::string_view runtime, std::string_view attributes, std::string_view inside = "")
{
    // Keeps lines that start with the receiver at the first column. Indented lines, such as those
    // inside "do {", fall out, and so does a line like "clipView.documentView = textView".
    return test::linesStartingWith(textViewLines(runtime, attributes, inside), "textView.");
}

// Compares whole lines, so the leading spaces of nested lines are part of what a test must give.
bool contains(const Lines& lines, std::string_view line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Holds the tests for the UIKit text view. The fixture adds nothing of its own.
class UKTextViewTest : public test::UIKitGenerationTest {};

TEST_F(UKTextViewTest, AttributesAndKeyedChildrenAssignTheirMembers)
{
    // The lines are expected in alphabetical order, whatever the order in the markup. The colour
    // with red, green and blue at 0 and alpha at 1 is written by its name, UIColor.black, and
    // usesAttributedText="NO" leaves no line.
    EXPECT_EQ(textViewStatements(iOS, R"(text="Hi" selectable="NO" editable="NO" textAlignment="center" )"
                                      R"(adjustsFontForContentSizeCategory="YES" allowsEditingTextAttributes="YES" )"
                                      R"(usesAttributedText="NO")",
                                 R"(<color key="textColor" red="0" green="0" blue="0" alpha="1" colorSpace="custom" customColorSpace="sRGB"/>)"
                                 R"(<fontDescription key="fontDescription" type="system" pointSize="14"/>)"),
              (Lines{
                  "textView.adjustsFontForContentSizeCategory = true",
                  "textView.allowsEditingTextAttributes = true",
                  "textView.font = UIFont.systemFont(ofSize: 14)",
                  "textView.isEditable = false",
                  "textView.isSelectable = false",
                  "textView.text = \"Hi\"",
                  "textView.textAlignment = .center",
                  "textView.textColor = UIColor.black",
              }));
}

TEST_F(UKTextViewTest, EditingAndDataDetectorsAreNotWrittenForAppleTV)
{
    // The same attribute and child go to both runtimes, so a difference in the output can only
    // come from the runtime.
    const std::string_view inside = R"(<dataDetectorType key="dataDetectorTypes" link="YES"/>)";
    const auto phone = textViewStatements(iOS, R"(editable="NO")", inside);
    // The iOS result is checked first. It shows that the markup does produce these lines, without
    // which the empty list for tvOS would prove nothing.
    EXPECT_TRUE(contains(phone, "textView.isEditable = false"));
    EXPECT_TRUE(std::any_of(phone.begin(), phone.end(),
                            [](const std::string& line) { return line.rfind("textView.dataDetectorTypes = ", 0) == 0; }));
    EXPECT_EQ(textViewStatements(tvOS, R"(editable="NO")", inside), Lines{});
}

TEST_F(UKTextViewTest, AStringTextBecomesOneEscapedLiteral)
{
    // The parsed text contains real quotes, a line break and a backslash before the bracket. The
    // line break must become \n and the backslash must be doubled, because Swift would otherwise
    // read \(x) as an interpolation. The expected raw string has a delimiter of its own since it
    // contains a bracket followed by a quote.
    EXPECT_EQ(textViewStatements(iOS, "", "<string key=\"text\">One \"two\"\nthree \\(x)</string>"),
              Lines{R"swift(textView.text = "One \"two\"\nthree \\(x)")swift"});
}

TEST_F(UKTextViewTest, TextInputTraitsAreWrittenOnTheTextView)
{
    // Only the correction type is left: "sentences" is the default capitalisation and is not
    // written. The traits use the text view as their receiver.
    const auto lines = textViewStatements(
        iOS, "", R"(<textInputTraits key="textInputTraits" autocapitalizationType="sentences" autocorrectionType="no"/>)");
    EXPECT_EQ(lines, Lines{"textView.autocorrectionType = .no"});
}

TEST_F(UKTextViewTest, TheAttributedTextIsAssignedToTheTextView)
{
    // Takes the unfiltered lines, because the statements for attributed text are indented inside a
    // do block.
    const auto lines = textViewLines(iOS, "", R"(<attributedString key="attributedText"><fragment content="a"/></attributedString>)");
    const auto start = std::find(lines.begin(), lines.end(), "do {");
    // The iterator is used to build the block below, so a missing "do {" has to stop the test.
    ASSERT_NE(start, lines.end());
    // The block is compared as a whole: the opening line, three statements and the closing brace.
    // The string must be assigned after its fragments have been appended.
    EXPECT_EQ(Lines(start, std::min(start + 5, lines.end())),
              (Lines{
                  "do {",
                  "   let mutableAttributedText = NSMutableAttributedString()",
                  "   mutableAttributedText.append(NSAttributedString(string: \"a\", attributes: nil))",
                  "   textView.attributedText = mutableAttributedText",
                  "}",
              }));
}

TEST_F(UKTextViewTest, AVariationTakesTheFontAndTextColour)
{
    // Parses only, and no generated code is looked at. The one claim is that a variation accepts a
    // font, a text colour and an attributed text without recording an error.
    const auto document = test::parseObjects(
        iOS, R"(<textView id="t"><variation key="heightClass=compact">)"
             R"(<fontDescription key="fontDescription" type="system" pointSize="11"/>)"
             R"(<color key="textColor" white="1" alpha="1" colorSpace="calibratedWhite"/>)"
             R"(<attributedString key="attributedText"/></variation></textView>)");
    EXPECT_TRUE(document->recursiveAllProcessingErrors().empty());
}

// Holds the tests for the AppKit text view, on the same fixture.
class AKTextViewTest : public test::UIKitGenerationTest {};

TEST_F(AKTextViewTest, FlagsAssignTheMembersOfTheirRow)
{
    // Not each attribute is a plain assignment. findStyle picks the member by its word,
    // usesFindBar for "bar" and usesFindPanel for "panel"; layoutOrientation becomes a method
    // call; and allowsNonContiguousLayout is set on the optional layout manager. Rows with several
    // attributes expect the lines in alphabetical order.
    const struct {
        const char* attributes;
        Lines statements;
    } cases[] = {
        {R"(dataDetection="YES")", {"textView.isAutomaticDataDetectionEnabled = true"}},
        {R"(findStyle="bar")", {"textView.usesFindBar = true"}},
        {R"(findStyle="panel")", {"textView.usesFindPanel = true"}},
        {R"(layoutOrientation="vertical")", {"textView.setLayoutOrientation(.vertical)"}},
        {R"(selectionGranularity="paragraph")", {"textView.selectionGranularity = .selectByParagraph"}},
        {R"(allowsNonContiguousLayout="YES")", {"textView.layoutManager?.allowsNonContiguousLayout = true"}},
        {R"(horizontallyResizable="YES" verticallyResizable="NO")",
         {"textView.isHorizontallyResizable = true", "textView.isVerticallyResizable = false"}},
        {R"(smartInsertDelete="YES" richText="NO" spellingCorrection="YES")",
         {"textView.isAutomaticSpellingCorrectionEnabled = true", "textView.isRichText = false",
          "textView.smartInsertDeleteEnabled = true"}},
        {R"(baseWritingDirection="rightToLeft" importsGraphics="NO")",
         {"textView.baseWritingDirection = .rightToLeft", "textView.importsGraphics = false"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(textViewStatements(macOS, c.attributes), c.statements);
    }
}

TEST_F(AKTextViewTest, UnlistedWordsAreRecorded)
{
    // Three attributes each carry a word that is not in their table. Here "character" and
    // "horizontal" count as unlisted and are reported just like the invented "sheet".
    const auto document = test::parseObjects(
        macOS, R"(<view id="root"><subviews><textView id="t" selectionGranularity="character" )"
               R"(layoutOrientation="horizontal" findStyle="sheet"/></subviews></view>)");
    Lines messages;
    for (const auto& error : document->recursiveAllProcessingErrors())
        messages.push_back(error.kind().message());
    // Sorted so that the comparison does not depend on the order in which the errors were
    // collected.
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(messages, (Lines{
                            "Unable to encode \"FindStyleProperty\" from value: \"sheet\".",
                            "Unable to encode \"SelectionGranularityProperty\" from value: \"character\".",
                            "Unable to encode \"TextLayoutOrientation\" from value: \"horizontal\".",
                        }));
}

TEST_F(AKTextViewTest, KeyedChildrenOfTheCorpusTextView)
{
    // The frame of this text view is written, and 0.0 appears as 0. The large height is written in
    // plain digits, without an exponent. canvasLocation is part of the markup but leaves no line
    // for the text view.
    EXPECT_EQ(textViewStatements(macOS, "",
                                 R"(<rect key="frame" x="0.0" y="0.0" width="480" height="270"/>)"
                                 R"(<color key="textColor" name="textColor" catalog="System" colorSpace="catalog"/>)"
                                 R"(<color key="backgroundColor" name="textBackgroundColor" catalog="System" colorSpace="catalog"/>)"
                                 R"(<size key="minSize" width="480" height="270"/>)"
                                 R"(<size key="maxSize" width="480" height="10000000"/>)"
                                 R"(<color key="insertionPointColor" name="textColor" catalog="System" colorSpace="catalog"/>)"
                                 R"(<point key="canvasLocation" x="10" y="20"/>)"),
              (Lines{
                  "textView.backgroundColor = NSColor.textBackgroundColor",
                  "textView.frame = CGRect(x: 0, y: 0, width: 480, height: 270)",
                  "textView.insertionPointColor = NSColor.textColor",
                  "textView.maxSize = CGSize(width: 480, height: 10000000)",
                  "textView.minSize = CGSize(width: 480, height: 270)",
                  "textView.textColor = NSColor.textColor",
              }));
}

TEST_F(AKTextViewTest, InAScrollViewItIsTheDocumentViewOfTheClipView)
{
    // The text view sits in the subviews of the clip view, yet it has to be assigned as its
    // documentView. Its own settings are written as usual.
    const auto lines = test::setupLines(test::generatedObjects(
        macOS, R"(<scrollView id="s"><rect key="frame" x="0" y="0" width="200" height="100"/>)"
               R"(<clipView key="contentView" id="c"><subviews><textView id="t" editable="NO"/></subviews></clipView>)"
               R"(</scrollView>)"));
    EXPECT_TRUE(contains(lines, "clipView.documentView = textView"));
    EXPECT_TRUE(contains(lines, "textView.isEditable = false"));
}

TEST_F(AKTextViewTest, ContentTypeNeedsMacOS11AndInputLocalesAreConstants)
{
    // Needs the unfiltered lines, because the content type is indented inside the availability
    // check.
    const auto lines = textViewLines(macOS, R"(contentType="oneTimeCode")",
                                     "<allowedInputSourceLocales><string>NSAllRomanInputSourcesLocaleIdentifier</string>"
                                     "</allowedInputSourceLocales>");
    // The locale is written as a bare constant, without quotes, and outside the availability
    // check.
    EXPECT_TRUE(contains(lines, "textView.allowedInputSourceLocales = [NSAllRomanInputSourcesLocaleIdentifier]"));
    const auto check = std::find(lines.begin(), lines.end(), "if #available(macOS 11.0, *) {");
    ASSERT_NE(check, lines.end());
    // With the check line found, this makes sure that another line follows before it is read.
    ASSERT_NE(check + 1, lines.end());
    // Looks at the line straight after the check, so the assignment must be inside the block and
    // come first in it.
    EXPECT_EQ(*(check + 1), "   textView.contentType = .oneTimeCode");
}

TEST_F(AKTextViewTest, TheAttributedStringGoesToTheTextStorage)
{
    // On macOS the key is "textStorage", and the font is nested in a fragment's attributes instead
    // of belonging to the text view.
    const auto lines = textViewLines(macOS, "",
                                     R"(<attributedString key="textStorage"><fragment content="Log">)"
                                     R"(<attributes><font key="NSFont" metaFont="system"/></attributes>)"
                                     R"(</fragment></attributedString>)");
    EXPECT_TRUE(contains(lines, "   textView.textStorage?.setAttributedString(mutableAttributedText)"));
    // Deeper indentation than the statement above, as this is an entry in the attributes of the
    // fragment. The system font gets the size 13 although the markup gives none.
    EXPECT_TRUE(contains(lines, "      .font: NSFont.systemFont(ofSize: 13)"));
    // The search respects case, so "let mutableAttributedText =" does not match with its capital
    // A; what must not appear is an assignment to a member named attributedText.
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.find("attributedText =") != std::string::npos; }));
}

TEST_F(AKTextViewTest, ANoteForTranslatorsIsNoTextOfTheTextView)
{
    // Two attributed strings that differ in their key are given, with the note placed first, so
    // taking whichever comes first would pick the wrong one.
    const auto result = test::generatedObjects(
        macOS, R"(<view id="root"><subviews><textView id="t">)"
               R"(<attributedString key="userComments"><fragment content="Shown while loading."/></attributedString>)"
               R"(<attributedString key="textStorage"><fragment content="Log"/></attributedString>)"
               R"(</textView></subviews></view>)");
    const auto lines = test::setupLines(result);
    EXPECT_TRUE(contains(lines, "   mutableAttributedText.append(NSAttributedString(string: \"Log\", attributes: nil))"))
        << ::testing::PrintToString(lines);
    // The count must be exactly one: a second call would replace the text set by the first.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "   textView.textStorage?.setAttributedString(mutableAttributedText)"), 1);
    // A word from the note is enough to show that none of it has slipped into the set-up lines.
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.find("loading") != std::string::npos; }));
    // The note is not dropped in silence; it is recorded as an unknown element, with its key in
    // the message.
    EXPECT_EQ(test::messagesOf(result.allProcessingErrors()),
              Lines{"Unknown elements(s) \"[userComments]attributedString\" for \"textView\"."});
}

TEST_F(AKTextViewTest, AGeneratedTextViewClassCallsTheTextContainerInitializerOfEitherToolkit)
{
    // Here the text view is the top object and so becomes the generated class. Its settings, and
    // those of its input traits, are therefore expected without "textView." in front.
    const struct {
        std::string_view runtime;
        const char* document;
        const char* setupLine;
    } cases[] = {
        {iOS, R"(<textView id="t"><textInputTraits key="textInputTraits" keyboardType="emailAddress"/></textView>)",
         "keyboardType = .emailAddress"},
        {macOS, R"(<textView id="t" richText="NO"/>)", "isRichText = false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runtime);
        const auto result = test::generatedObjects(c.runtime, c.document);
        ASSERT_EQ(result.files.size(), 1u);
        const auto lines = test::linesOf(result.files[0]);
        // The three leading spaces place the initializer directly inside the class.
        const auto init = std::find(lines.begin(), lines.end(), "   init() {");
        ASSERT_NE(init, lines.end());
        // Checked before the line after the initializer is read.
        ASSERT_NE(init + 1, lines.end());
        // Both toolkits must call the same initializer, with an empty frame and no text container,
        // as the first statement.
        EXPECT_EQ(*(init + 1), "      super.init(frame: CGRect(), textContainer: nil)");
        EXPECT_TRUE(contains(lines, "   required init?(coder: NSCoder) {"));
        EXPECT_TRUE(contains(test::setupLines(result), c.setupLine)) << "written without a receiver";
    }
}

}  // namespace
}  // namespace ondrix
