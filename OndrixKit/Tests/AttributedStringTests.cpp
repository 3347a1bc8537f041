/*
 * Parses short XML snippets into attributed string elements, encodes them and compares the Swift
 * lines that come out with literal text. Tests of the written code go through labelLines, which
 * parses, encodes for a Swift version and a runtime and puts the owner in front; withAttributes
 * wraps attribute tags in a one-fragment string, and entries cuts the dictionary lines out of the
 * result. Tests of bad input keep the parsed element instead, because the recorded errors are read
 * from it: processing errors once it is parsed, encoding errors once its lines are written. The
 * table at the end checks the text property by itself, without an attributed string around it.
 */
#include "Support/TextTestSupport.h"

#include "OndrixKit/Parsing/Elements/ATS/AttributedStringAttributesElement.h"
#include "OndrixKit/Parsing/Elements/ATS/AttributedStringElement.h"
#include "OndrixKit/Parsing/Elements/ATS/AttributedStringEncoder.h"
#include "OndrixKit/Parsing/Elements/ATS/ParagraphStyleElement.h"
#include "OndrixKit/Parsing/Elements/ATS/Properties/TextStringProperty.h"
#include "OndrixKit/Parsing/Elements/ATS/ShadowElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

// The lines of an attributed string owned by "label", as the owner's method body writes them.
template <class T = AttributedStringElement>
Lines labelLines(std::string_view xml, SwiftVersion version = SwiftVersion::v5_0_0,
                 TargetRuntime runtime = TargetRuntime::iOS)
{
    // The parse result stays in a local until the function returns, so the element is still alive
    // while its units are encoded and written out.
    const auto made = test::madeFromXML<T>(xml, runtime);
    const test::VersionContext context(version);
    std::vector<CodeUnitPtr> units;
    // The receiver is put before each unit, yet in the written block it shows up just on the
    // closing assignment, as in "label.attributedText = mutableAttributedText". The lines that
    // build the string address local variables and stay without it.
    for (const auto& unit : made.element->makeEncoder(context)->encodeUnits())
        units.push_back(unit->prepending(SourceCode::variableName("label") + SourceCode::dot()));
    return test::writtenLines(units, context);
}

// One fragment "x" whose attributes tag holds the children.
std::string withAttributes(std::string_view children)
{
    // The children are pasted in as they are, so they must already be well-formed XML with their
    // quotes and ampersands escaped. The fragment is the first and sole one, which is why the
    // variables of such a string start with "fragment1".
    return R"(<attributedString key="attributedText"><fragment content="x"><attributes>)" + std::string(children) +
           "</attributes></fragment></attributedString>";
}

// The dictionary entries of a one-fragment string, without their indentation.
Lines entries(std::string_view children, SwiftVersion version = SwiftVersion::v5_0_0)
{
    const auto lines = labelLines(withAttributes(children), version);
    Lines result;
    for (const auto& line : lines) {
        // One level of indentation is three spaces and the entries stand two levels deep, so six
        // spaces and a dot pick them out from the "let" lines and the closing bracket. Cutting six
        // characters keeps the dot, and a separating comma stays on the line as well, so
        // expectations for several entries must include it.
        if (line.rfind("      .", 0) == 0)
            result.push_back(line.substr(6));
    }
    return result;
}

// These components are written as the named colour, UIColor.black, which keeps the expected
// entries short.
constexpr std::string_view black = R"(red="0" green="0" blue="0" alpha="1" colorSpace="custom" customColorSpace="sRGB")";

TEST(AttributedString, TwoFragmentsBuildTheStringInADoBlockAndAssignItToTheOwner)
{
    // The colour comes before the font here, but the entries are expected in the order of their
    // text: font, foregroundColor, paragraphStyle. The paragraph style is a variable of its own
    // and must be declared and filled before the dictionary that refers to it. The second fragment
    // has no attributes tag, so it gets no dictionary and passes nil.
    const std::string xml = R"(<attributedString key="attributedText">)"
                            R"(<fragment content="Hello"><attributes>)"
                            R"(<color key="NSColor" )" + std::string(black) + R"(/>)"
                            R"(<font key="NSFont" metaFont="system" size="17"/>)"
                            R"(<paragraphStyle key="NSParagraphStyle" alignment="center"/>)"
                            R"(</attributes></fragment>)"
                            R"(<fragment content=" world"/>)"
                            R"(</attributedString>)";
    EXPECT_EQ(labelLines(xml), (Lines{
                                   "do {",
                                   "   let mutableAttributedText = NSMutableAttributedString()",
                                   "   let fragment1ParagraphStyle = NSMutableParagraphStyle()",
                                   "   fragment1ParagraphStyle.alignment = .center",
                                   "   let fragment1Attributes: [NSAttributedString.Key: Any] = [",
                                   "      .font: UIFont.systemFont(ofSize: 17),",
                                   "      .foregroundColor: UIColor.black,",
                                   "      .paragraphStyle: fragment1ParagraphStyle",
                                   "   ]",
                                   "   mutableAttributedText.append(NSAttributedString(string: \"Hello\", "
                                   "attributes: fragment1Attributes))",
                                   "   mutableAttributedText.append(NSAttributedString(string: \" world\", "
                                   "attributes: nil))",
                                   "   label.attributedText = mutableAttributedText",
                                   "}",
                               }));
}

TEST(AttributedString, WithoutFragmentsNothingIsWritten)
{
    // The "do" block, the mutable string and the assignment are left out too, so the owner's
    // property is not set to an empty string.
    EXPECT_TRUE(labelLines(R"(<attributedString key="attributedText"/>)").empty());
}

TEST(AttributedString, Swift4UsesTheOlderKeyTypeAndUnderlineNames)
{
    const auto lines = labelLines(withAttributes(R"(<integer key="NSUnderline" value="1"/>)"), SwiftVersion::v4_0_0);
    // The first two lines are "do {" and the declaration of the mutable string, so the dictionary
    // opens at index 2 and its entry follows at index 3. The size is asserted first because a
    // shorter result would make these accesses run past the end.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], "   let fragment1Attributes: [NSAttributedStringKey: Any] = [");
    EXPECT_EQ(lines[3], "      .underlineStyle: NSUnderlineStyle.styleSingle");
}

TEST(AttributedString, EachSupportedAttributeMakesOneEntry)
{
    // The number in the XML is the raw value of the style, and the Swift version decides how it is
    // spelled. Zero shows the difference best: Swift 4.0 has a member for it, styleNone, while
    // Swift 5 writes the empty option set NSUnderlineStyle(). The value 9 becomes "double" under
    // 4.2, so the names without the "style" prefix are already in use there.
    const struct {
        const char* child;
        SwiftVersion version;
        const char* entry;
    } cases[] = {
        {R"(<integer key="NSUnderline" value="1"/>)", SwiftVersion::v5_0_0, ".underlineStyle: NSUnderlineStyle.single"},
        {R"(<integer key="NSUnderline" value="9"/>)", SwiftVersion::v4_2_0, ".underlineStyle: NSUnderlineStyle.double"},
        {R"(<integer key="NSUnderline" value="0"/>)", SwiftVersion::v4_0_0,
         ".underlineStyle: NSUnderlineStyle.styleNone"},
        {R"(<integer key="NSStrikethrough" value="0"/>)", SwiftVersion::v5_0_0,
         ".strikethroughStyle: NSUnderlineStyle()"},
        {R"(<integer key="NSStrikethrough" value="32768"/>)", SwiftVersion::v4_0_0,
         ".strikethroughStyle: NSUnderlineStyle.byWord"},
        {R"(<real key="NSKern" value="1.5"/>)", SwiftVersion::v5_0_0, ".kern: NSNumber(1.5)"},
        {R"(<real key="NSStrokeWidth" value="-3"/>)", SwiftVersion::v5_0_0, ".strokeWidth: NSNumber(-3)"},
        {R"(<color key="NSBackgroundColor" red="0" green="0" blue="0" alpha="1" colorSpace="custom" customColorSpace="sRGB"/>)",
         SwiftVersion::v5_0_0, ".backgroundColor: UIColor.black"},
        {R"(<color key="NSStrokeColor" red="0" green="0" blue="0" alpha="1" colorSpace="custom" customColorSpace="sRGB"/>)",
         SwiftVersion::v5_0_0, ".strokeColor: UIColor.black"},
        {R"(<color key="NSUnderlineColor" red="0" green="0" blue="0" alpha="1" colorSpace="custom" customColorSpace="sRGB"/>)",
         SwiftVersion::v5_0_0, ".underlineColor: UIColor.black"},
        {R"(<color key="NSStrikethroughColor" red="0" green="0" blue="0" alpha="1" colorSpace="custom" customColorSpace="sRGB"/>)",
         SwiftVersion::v5_0_0, ".strikethroughColor: UIColor.black"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        // A lone entry has no comma after it, so the line must equal the expected text exactly.
        // Comparing whole lists also catches a child that would write a second entry.
        EXPECT_EQ(entries(c.child, c.version), Lines{c.entry});
    }
}

TEST(AttributedString, EntriesAreOrderedByTextAndSeparatedByCommas)
{
    // The children arrive as kern, underline, stroke width and leave as kern, strokeWidth,
    // underlineStyle. The comma goes after each entry but the last one in sorted order, so it can
    // be placed only once the order is known: underlineStyle ends the list although it was second
    // in the XML.
    EXPECT_EQ(entries(R"(<real key="NSKern" value="2"/><integer key="NSUnderline" value="2"/>)"
                      R"(<real key="NSStrokeWidth" value="1"/>)"),
              (Lines{".kern: NSNumber(2),", ".strokeWidth: NSNumber(1),", ".underlineStyle: NSUnderlineStyle.thick"}));
}

TEST(AttributedString, AValueThatCannotBeWrittenLeavesItsEntryOutAndIsRecorded)
{
    // The value 257 has no style name the property can write, and "1)+x" is not a number. Copied
    // through as it stands, the latter would close the NSNumber call early and change the meaning
    // of the generated expression.
    const std::string xml = withAttributes(R"(<integer key="NSUnderline" value="257"/><real key="NSKern" value="1)+x"/>)"
                                           R"(<real key="NSStrokeWidth" value="2"/>)");
    const auto made = test::madeFromXML<AttributedStringElement>(xml);
    const test::VersionContext context;
    // Writing comes before the look at the encoding errors below, since encoding is the step in
    // which a value turns out to be unwritable.
    const auto lines = test::writtenLines(made.element->makeEncoder(context)->encodeUnits(), context);
    ASSERT_GE(lines.size(), 5u);
    // The stroke width is the one entry left, so it stands at index 3 without a comma and the
    // closing bracket follows directly. A dropped entry must leave neither an empty line nor a
    // dangling comma behind.
    EXPECT_EQ(lines[3], "      .strokeWidth: NSNumber(2)");
    EXPECT_EQ(lines[4], "   ]");
    // Each message names the property and quotes the raw value, and the messages come in the order
    // of the children.
    EXPECT_EQ(test::messagesOf(made.element->recursiveAllEncodingErrors()),
              (Lines{"Unable to encode \"UnderlineProperty\" from value: \"257\".",
                     "Unable to encode \"KernProperty\" from value: \"1)+x\"."}));
}

TEST(AttributedString, NSFontIsTakenOverNSOriginalFontSoTheKeyIsWrittenOnce)
{
    // Both keys map to .font, and a Swift dictionary literal that holds a key twice stops the
    // program when it is evaluated. The pair is tried in both orders to show that the key decides
    // and not the position: size 14 is taken each time.
    for (const std::string children :
         {R"(<font key="NSOriginalFont" metaFont="system" size="12"/><font key="NSFont" metaFont="system" size="14"/>)",
          R"(<font key="NSFont" metaFont="system" size="14"/><font key="NSOriginalFont" metaFont="system" size="12"/>)"}) {
        SCOPED_TRACE(children);
        EXPECT_EQ(entries(children), Lines{".font: UIFont.systemFont(ofSize: 14)"});
    }
    // Without an NSFont the original font is used, so the entry is not lost.
    EXPECT_EQ(entries(R"(<font key="NSOriginalFont" metaFont="system" size="12"/>)"),
              Lines{".font: UIFont.systemFont(ofSize: 12)"});
}

TEST(AttributedString, OnlyTheFragmentsWithEntriesGetADictionary)
{
    // The first fragment does have an attributes tag, but its shadow writes nothing and its left
    // alignment gives the paragraph style no member to set, so nothing remains for a dictionary.
    // It is then treated like the second fragment, which has no attributes at all.
    const auto lines = labelLines(R"(<attributedString key="attributedText">)"
                                  R"(<fragment content="a"><attributes><shadow key="NSShadow" blurRadius="2"/>)"
                                  R"(<paragraphStyle key="NSParagraphStyle" alignment="left"/></attributes></fragment>)"
                                  R"(<fragment content="b"/>)"
                                  R"(<fragment content="c"><attributes><real key="NSKern" value="1"/></attributes></fragment>)"
                                  R"(</attributedString>)");
    // The variable is numbered by the fragment's place in the string, not by how many dictionaries
    // were written: the third fragment gets fragment3Attributes although it is the first one with
    // an entry.
    EXPECT_EQ(lines, (Lines{
                         "do {",
                         "   let mutableAttributedText = NSMutableAttributedString()",
                         "   mutableAttributedText.append(NSAttributedString(string: \"a\", attributes: nil))",
                         "   mutableAttributedText.append(NSAttributedString(string: \"b\", attributes: nil))",
                         "   let fragment3Attributes: [NSAttributedString.Key: Any] = [",
                         "      .kern: NSNumber(1)",
                         "   ]",
                         "   mutableAttributedText.append(NSAttributedString(string: \"c\", "
                         "attributes: fragment3Attributes))",
                         "   label.attributedText = mutableAttributedText",
                         "}",
                     }));
}

TEST(AttributedString, AParagraphStyleWithoutMembersIsDropped)
{
    // The style follows the kern in the XML, so this also shows that a dropped style leaves no
    // comma after the entry before it.
    EXPECT_EQ(entries(R"(<real key="NSKern" value="1"/><paragraphStyle key="NSParagraphStyle"/>)"),
              Lines{".kern: NSNumber(1)"});
}

TEST(AttributedString, ParagraphStyleMembersAreSortedAndTheAppKitOnesNeedAnAppKitDocument)
{
    // The attributes are deliberately out of alphabetical order, and two of them, headerLevel and
    // tighteningFactorForTruncation, belong to the paragraph style of AppKit alone.
    const std::string xml = withAttributes(R"(<real key="NSKern" value="1"/>)"
                                           R"(<paragraphStyle key="NSParagraphStyle" lineSpacing="4" headerLevel="1" )"
                                           R"(tighteningFactorForTruncation="0.05" alignment="justified" )"
                                           R"(lineBreakMode="wordWrapping"/>)");
    const auto members = [&](TargetRuntime runtime) {
        Lines result;
        for (const auto& line : labelLines(xml, SwiftVersion::v5_0_0, runtime)) {
            // The dot after the variable name keeps the "let fragment1ParagraphStyle = ..." line
            // out, and the dictionary entry that mentions the style is indented by six spaces, so
            // it does not match either. Just the member assignments are collected, in the order in
            // which they are written.
            if (line.rfind("   fragment1ParagraphStyle.", 0) == 0)
                result.push_back(line.substr(3));
        }
        return result;
    };
    // For iOS the two AppKit members are left out silently, while the three shared ones keep their
    // sorted order; macOS below slots the others in between them.
    EXPECT_EQ(members(TargetRuntime::iOS), (Lines{
                                               "fragment1ParagraphStyle.alignment = .justified",
                                               "fragment1ParagraphStyle.lineBreakMode = .byWordWrapping",
                                               "fragment1ParagraphStyle.lineSpacing = 4",
                                           }));
    EXPECT_EQ(members(TargetRuntime::macOS), (Lines{
                                                 "fragment1ParagraphStyle.alignment = .justified",
                                                 "fragment1ParagraphStyle.headerLevel = 1",
                                                 "fragment1ParagraphStyle.lineBreakMode = .byWordWrapping",
                                                 "fragment1ParagraphStyle.lineSpacing = 4",
                                                 "fragment1ParagraphStyle.tighteningFactorForTruncation = 0.05",
                                             }));
}

TEST(AttributedString, QuotesBackslashesAndLineBreaksMakeAValidLiteralWhereverTheTextComesFrom)
{
    // The append call is the third line, after "do {" and the declaration. With fewer lines the
    // lambda returns an empty string, so the comparison fails with a readable message instead of
    // reading past the end.
    const auto append = [](const std::string& fragment) {
        const auto lines = labelLines(R"(<attributedString key="attributedText">)" + fragment + "</attributedString>");
        return lines.size() > 2 ? lines[2] : std::string();
    };
    // Quotes and backslashes are escaped and the line feed becomes \n, so the literal stays on one
    // line. The doubled backslash in front of "(x)" matters most: a single one would make Swift
    // read it as string interpolation and look for a variable x.
    const std::string expected =
        R"(   mutableAttributedText.append(NSAttributedString(string: "say \"hi\" \\ \\(x)\nnext", attributes: nil)))";
    // In an attribute the line feed has to be written as &#10;, because an XML parser turns a raw
    // one into a space. The element forms below can hold the real line break and plain quotes.
    EXPECT_EQ(append(R"(<fragment content="say &quot;hi&quot; \ \(x)&#10;next"/>)"), expected);
    EXPECT_EQ(append("<fragment><string key=\"content\">say \"hi\" \\ \\(x)\nnext</string></fragment>"), expected);
    EXPECT_EQ(append("<fragment><mutableString key=\"content\">say \"hi\" \\ \\(x)\nnext</mutableString></fragment>"),
              expected);
    // "say "hi" \ \(x)" and a line feed, then "next", in base64.
    EXPECT_EQ(append(R"(<fragment><string key="content" base64-UTF8="YES">c2F5ICJoaSIgXCBcKHgpCm5leHQ=</string></fragment>)"),
              expected);
}

TEST(AttributedString, TheContentAttributeWinsOverAContentString)
{
    // Just the first fragment carries both an attribute and a string child. The other two have one
    // source each, to show that the choice is made per fragment.
    const auto made = test::madeFromXML<AttributedStringElement>(
        R"(<attributedString key="k"><fragment content="attribute"><string key="content">child</string></fragment>)"
        R"(<fragment><string key="content">second</string></fragment><fragment content="third"/></attributedString>)");
    ASSERT_EQ(made.element->fragments().size(), 3u);
    EXPECT_EQ(made.element->fragments()[0]->content(), "attribute");
    EXPECT_EQ(made.element->fragments()[1]->content(), "second");
    EXPECT_EQ(made.element->fragments()[2]->content(), "third");
    // The string child that lost is still a known element, so ignoring it must not be reported as
    // an error.
    EXPECT_TRUE(made.element->recursiveAllProcessingErrors().empty());
}

TEST(AttributedString, MissingKeyAndContentAreRecordedAndTheStringIsStillWritten)
{
    const auto made = test::madeFromXML<AttributedStringElement>(R"(<attributedString><fragment/></attributedString>)");
    // Reading a missing attribute falls back to the empty string, and the loss shows up as a
    // processing error rather than as a failed parse.
    EXPECT_EQ(made.element->key(), "");
    ASSERT_EQ(made.element->fragments().size(), 1u);
    EXPECT_EQ(made.element->fragments()[0]->content(), "");
    // The fragment's error comes before that of the string which contains it.
    EXPECT_EQ(test::messagesOf(made.element->recursiveAllProcessingErrors()),
              (Lines{"Missed attribute \"content\" for \"fragment\".", "Missed attribute \"key\" for \"attributedString\"."}));
    const test::VersionContext context;
    const auto lines = test::writtenLines(made.element->makeEncoder(context)->encodeUnits(), context);
    // The five lines are "do {", the declaration, the append call, the assignment and the closing
    // brace. A fragment without content still counts as a fragment, so it is appended as an empty
    // literal.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], R"(   mutableAttributedText.append(NSAttributedString(string: "", attributes: nil)))");
}

TEST(AttributedString, UnknownTagsAndAttributesAreReportedWhereTheyStand)
{
    // Unknown names are placed at several depths: on the string, the fragment and the attributes
    // tag, and as children of the attributes, the shadow, the tab stops and the string itself.
    // Each must be reported with the element that directly holds it and not with the root.
    const auto made = test::madeFromXML<AttributedStringElement>(
        R"(<attributedString key="k" extra="1"><fragment content="a" size="2"><attributes color="3">)"
        R"(<real key="NSBaselineOffset" value="1"/><shadow key="NSShadow"><color key="tint" white="1" alpha="1" colorSpace="calibratedWhite"/></shadow>)"
        R"(<paragraphStyle key="NSParagraphStyle"><tabStops><textTab alignment="left" location="28"/></tabStops></paragraphStyle>)"
        R"(</attributes></fragment><run/></attributedString>)");
    auto messages = test::messagesOf(made.element->recursiveAllProcessingErrors());
    // Sorting makes the comparison independent of the order in which the tree is walked. An
    // unknown child that has a key is shown with the key in brackets, as in "[tint]color", and one
    // without a key by its tag alone, as with "run".
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(messages,
              (Lines{
                  "Unknown attribute(s): \"color\" for element \"attributes\" type of \"AttributedStringAttributesElement\".",
                  "Unknown attribute(s): \"extra\" for element \"attributedString\" type of \"AttributedStringElement\".",
                  "Unknown attribute(s): \"size\" for element \"fragment\" type of \"AttributedStringFragmentElement\".",
                  "Unknown elements(s) \"[NSBaselineOffset]real\" for \"attributes\".",
                  "Unknown elements(s) \"[tint]color\" for \"shadow\".",
                  "Unknown elements(s) \"run\" for \"attributedString\".",
                  "Unknown elements(s) \"textTab\" for \"tabStops\".",
              }));
}

TEST(AttributedString, AShadowIsReadButWritesNothing)
{
    const auto made = test::madeFromXML<ShadowElement>(
        R"(<shadow key="NSShadow" blurRadius="3"><color key="color" white="0" alpha="1" colorSpace="calibratedWhite"/>)"
        R"(<size key="offset" width="1" height="-1"/></shadow>)");
    // Four properties come from the two attributes, key and blurRadius, and the two keyed
    // children, the colour and the offset.
    EXPECT_EQ(made.element->properties().size(), 4u);
    EXPECT_TRUE(made.element->allProcessingErrors().empty());
    // Once the shadow is the sole attribute there is no dictionary at all, so the list of entries
    // is empty.
    EXPECT_EQ(entries(R"(<shadow key="NSShadow" blurRadius="3"/>)"), Lines{});
}

TEST(AttributedString, AButtonStateSetsItsAttributedTitleForTheState)
{
    const auto made = test::madeFromXML<ButtonAttributedStringElement>(
        R"(<attributedString key="attributedTitle"><fragment content="Go"/></attributedString>)");
    // The state is not part of the XML. It has to be set before the encoder is made, because it
    // becomes the "for:" argument of the call that hands the string over.
    made.element->setState("highlighted");
    const test::VersionContext context;
    std::vector<CodeUnitPtr> units;
    for (const auto& unit : made.element->makeEncoder(context)->encodeUnits())
        units.push_back(unit->prepending(SourceCode::variableName("button") + SourceCode::dot()));
    const auto lines = test::writtenLines(units, context);
    ASSERT_EQ(lines.size(), 5u);
    // A property assignment cannot carry a state, so the closing statement is a method call on the
    // button, while the lines before it are built as for any other attributed string.
    EXPECT_EQ(lines[3], "   button.setAttributedTitle(mutableAttributedText, for: .highlighted)");
}

TEST(AttributedString, AnAvailabilityGuardsTheWholeBlock)
{
    const auto made = test::madeFromXML<AttributedStringElement>(
        R"(<attributedString key="attributedText"><fragment content="a"/></attributedString>)");
    const test::VersionContext context;
    // The encoder is built directly here to supply its own closing statement. The callback asks
    // the encoder for the variable name instead of repeating it, so the assignment keeps matching
    // the declaration if the name changes.
    auto encoder = std::make_shared<AttributedStringEncoder>(
        context, made.element, "mutableAttributedText",
        AttributedStringEncoder::Mode::block([](const AttributedStringEncoder& encoder) {
            return SourceCode::propertyName("title") + SourceCode::space() + SourceCode::equals() +
                   SourceCode::space() + SourceCode::variableName(encoder.variableName());
        }));
    // The availability is set before the units are encoded. The check then surrounds the complete
    // "do" block, which moves one level of three spaces to the right, so the string is not built
    // on systems where it cannot be assigned.
    encoder->setAvailability(std::make_shared<Availability>(std::vector<AvailabilitySpec>{AvailabilitySpec::iOS_15_0}));
    EXPECT_EQ(test::writtenLines(encoder->encodeUnits(), context),
              (Lines{
                  "if #available(iOS 15.0, *) {",
                  "   do {",
                  "      let mutableAttributedText = NSMutableAttributedString()",
                  "      mutableAttributedText.append(NSAttributedString(string: \"a\", attributes: nil))",
                  "      title = mutableAttributedText",
                  "   }",
                  "}",
              }));
}

TEST(TextString, ContentBecomesOneLiteralAndWhatCannotBeReadIsRecorded)
{
    // Text that is absent or cannot be decoded gives an empty literal, so the statement stays
    // valid Swift, plus one error that quotes the raw text, or "nil" where there was none. An
    // unknown attribute is reported as well but does not cost the text. With base64-UTF8="NO" the
    // content is taken literally, even if it looks encoded. The carriage return is written as
    // &#13; because an XML parser would fold a raw one into the line feed.
    const struct {
        const char* xml;
        const char* statement;
        Lines errors;
    } cases[] = {
        {"<string key=\"text\">a\tb&#13;\nc</string>", R"(text = "a\tb\r\nc")", {}},
        {R"(<string key="text"><b/></string>)", R"(text = "")", {"Unable to encode \"TextStringProperty\" from value: \"nil\"."}},
        {R"(<string key="text" base64-UTF8="YES">4oCcaGnigJ0=</string>)", "text = \"\u201chi\u201d\"", {}},
        {R"(<string key="text" base64-UTF8="NO">4oCc</string>)", R"(text = "4oCc")", {}},
        {R"(<string key="text" base64-UTF8="YES">not base64!</string>)", R"(text = "")",
         {"Unable to encode \"TextStringProperty\" from value: \"not base64!\"."}},
        {R"(<string key="text" base64-UTF8="YES">/w==</string>)", R"(text = "")",
         {"Unable to encode \"TextStringProperty\" from value: \"/w==\"."}},
        {R"(<string key="text" lang="en">x</string>)", R"(text = "x")",
         {"Unknown attribute(s): \"lang\" for element \"string\" type of \"TextStringProperty\"."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        // Context, owner and property are made anew for each row, so the errors compared at the
        // end come from that row alone.
        const test::ScopedContext scope;
        // The property needs an element as its owner. The empty content attribute spares the
        // fragment an error of its own, and the errors are read from the property anyway.
        const auto owner = makeElement<AttributedStringFragmentElement>(test::nodeFromXML("<fragment content=\"\"/>"),
                                                                        scope.context);
        const auto text = makeProperty<TextStringProperty>(*owner, test::nodeFromXML(c.xml), "text");
        EXPECT_EQ(text->statement(test::VersionContext()).string(), c.statement);
        EXPECT_EQ(test::messagesOf(text->processingErrors()), c.errors);
    }
}

}  // namespace
}  // namespace ondrix
