/*
 * Checks how the runtime attribute entries of a document become Swift setValue(_, forKeyPath:)
 * statements, and which errors are recorded when an entry cannot be written in full. The first
 * four tests send a snippet of object XML through generated(), which parses it, encodes its root
 * object and flattens the set-up statements and error messages into a Generated. withoutPrefix()
 * then narrows the lines to those of one owner, so that unrelated set-up lines do not disturb the
 * comparison. The last two tests run generateFiles() instead, because they are about repeated runs
 * on one source and about whole generated files.
 */
#include "Support/DocumentFixtures.h"
#include "Support/GenerationTestSupport.h"
#include "Support/UIKitTestSupport.h"

#include "OndrixKit/Generation/Context/UnitGeneratorContext.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"
#include "OndrixKit/Parsing/Encoding/Encoders/ElementEncoderType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

// Adds nothing to its base, so that the tests share the set-up of the UIKit generation tests. The
// test at the end of the file is a plain TEST under another suite name and runs without this
// fixture.
class RuntimeAttributeTest : public test::UIKitGenerationTest {};

// The set-up statements of the first top-level view or controller of a document whose objects are given,
// " !" marking a line with errors, and the messages of the document's problems.
struct Generated {
    // Kept in the order in which the context hands out its statement groups, which is what lets a
    // test compare the order of the statements.
    Lines lines;
    // Processing errors of the document come first and encoding errors of the root after them, so
    // expected lists have to name them in that order.
    Lines errors;
    // Runs parallel to lines: nodes[i] is the ID of the node that lines[i] came from. The two are
    // filled together, so a filter applied to one of them breaks the pairing.
    std::vector<std::string> nodes;
};

// Repeats by hand the steps for a single root: parse, choose the root, mark it, prepare, encode,
// then read the result back from the context. A view is preferred to a controller. The objects
// must hold at least one of the two, since without views the first controller is taken without a
// check.
Generated generated(std::string_view runtime, std::string_view objects)
{
    const auto document = test::parseObjects(runtime, objects);
    std::shared_ptr<ObjectElement> root;
    if (!document->views().empty())
        root = document->views()[0];
    else
        root = document->viewControllers()[0];
    // Set before the context is built and the root prepared, so that both meet the object as a
    // root. The flag is added to the traits the object already has, which therefore stay.
    root->setTraits(root->traits() | ElementTraits::isRoot);
    UnitGeneratorContext context(root, test::pinnedSettings());
    root->prepare(context);
    // The value encode() returns is not used. What the tests look at is what encoding left behind
    // in the context's set-up code, and that is read next.
    root->makeElementEncoder(context)->encode();
    Generated result;
    // Flattens three levels, from groups over units to line identities, into one list. A unit may
    // contribute several lines, each with its own node and error state.
    for (const auto& group : context.setupUI().statements()) {
        for (const auto& unit : group.statements()) {
            for (const auto& line : unit->identities()) {
                result.lines.push_back(line->code().string() + (line->hasErrors() ? " !" : ""));
                result.nodes.push_back(line->nodeID());
            }
        }
    }
    // Errors found while reading the document and errors found while encoding are kept in
    // different places, so both are gathered. The "rect" entry without a key shows the two
    // together: its unknown child is reported first, then the sub-element missed for the value.
    for (const auto& error : document->recursiveAllProcessingErrors())
        result.errors.push_back(error.kind().message());
    for (const auto& error : root->recursiveAllEncodingErrors())
        result.errors.push_back(error.kind().message());
    return result;
}

// The lines that start with the prefix, without it.
Lines withoutPrefix(const Lines& lines, const std::string& prefix)
{
    // Lines without the prefix are dropped silently, so an expectation on the result says nothing
    // about them. An empty prefix matches every line and returns the list unchanged.
    Lines result;
    for (const auto& line : lines) {
        // rfind with position 0 can match at the start only, which makes it a starts-with test
        // that does not search the rest of the line.
        if (line.rfind(prefix, 0) == 0)
            result.push_back(line.substr(prefix.size()));
    }
    return result;
}

// A subview "viewTitle" holding the entries.
std::string subviewWith(std::string_view entries)
{
    // The entries are pasted in as raw XML, so special characters have to be escaped by the
    // caller, as in keyPath="a&quot;b". The label "Title" is what gives the "viewTitle." the tests
    // strip from the lines.
    return R"(<view id="root"><subviews><view id="v" userLabel="Title"><userDefinedRuntimeAttributes>)" +
           std::string(entries) + R"(</userDefinedRuntimeAttributes></view></subviews></view>)";
}

// Runs one entry per case on a subview and compares the statement, the messages and, where the
// case lists them, the places the encoding errors report. An entry that lacks its value still
// gives a statement, with the argument left empty and the line marked, as in setValue(,
// forKeyPath: "k") !.
TEST_F(RuntimeAttributeTest, EachTypeWritesItsValueOrRecordsWhatIsMissing)
{
    // Compared as it stands with file() of the errors, so the path carries no extension.
    const std::string file = "OndrixKit/Parsing/Elements/View/RuntimeAttributes/UserDefinedRuntimeAttributeElement";
    // The cases pin down rules that are easy to lose. "YES" and "Yes" are true, while "1" and an
    // empty value are false. With both an integer 5 and a real 0.5 the integer wins, and with
    // neither it is "real" that is reported. A point is found without key="value", but a rect is
    // not. With neither type nor key path, the type alone is reported.
    const struct {
        // Decides which framework names appear: the same image entry gives NSImage(named:
        // NSImage.Name("icon")) for "MacOSX.Cocoa" and UIImage(named: "icon") for
        // "iOS.CocoaTouch".
        const char* runtime;
        // The attributes that follow the tag name. An entry with children also closes its start
        // tag here and ends in "</u", which the loop completes.
        const char* entry;
        // The statement without its "viewTitle." but with the " !" that marks errors, since
        // cutting off a prefix leaves the end of a line alone.
        std::string line;
        Lines errors;
        // Compared with line() of the encoding errors, in order. Processing errors are not
        // counted, so the "rect" case has two messages but a single number. Left empty, it skips
        // the second half of the loop.
        std::vector<int> errorLines = {};
    } cases[] = {
        {"iOS.CocoaTouch", R"(type="boolean" keyPath="k" value="YES")", R"(setValue(true, forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="boolean" keyPath="k" value="Yes")", R"(setValue(true, forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="boolean" keyPath="k" value="1")", R"(setValue(false, forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="boolean" keyPath="k" value="")", R"(setValue(false, forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="boolean" keyPath="k")", R"(setValue(, forKeyPath: "k") !)",
         {"Missed attribute \"value\" for \"userDefinedRuntimeAttribute\"."}, {82}},
        {"MacOSX.Cocoa", R"(type="image" keyPath="k" value="icon")",
         R"(setValue(NSImage(named: NSImage.Name("icon")), forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="image" keyPath="k" value="icon")", R"(setValue(UIImage(named: "icon"), forKeyPath: "k"))",
         {}},
        {"AppleTV", R"(type="image" keyPath="k")", R"(setValue(, forKeyPath: "k") !)",
         {"Missed attribute \"value\" for \"userDefinedRuntimeAttribute\"."}, {89}},
        {"iOS.CocoaTouch", R"(type="number" keyPath="k"><integer key="value" value="5"/><real key="value" value="0.5"/></u)",
         R"(setValue(5, forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="number" keyPath="k"><real key="value" value="0.5"/></u)",
         R"(setValue(0.5, forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="number" keyPath="k")", R"(setValue(, forKeyPath: "k") !)",
         {"Missed sub-element \"real\" for \"userDefinedRuntimeAttribute\"."}, {102}},
        {"iOS.CocoaTouch", R"(type="string" keyPath="k" value="Hello")", R"(setValue("Hello", forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="string" keyPath="k" value="Hello" localized="NO")",
         R"(setValue("Hello", forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="string" keyPath="k" value="Hello" localized="YES")",
         R"(setValue(String.localizedStringWithFormat("Hello"), forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="string" keyPath="k")", R"(setValue(, forKeyPath: "k") !)",
         {"Missed attribute \"value\" for \"userDefinedRuntimeAttribute\"."}, {106}},
        {"iOS.CocoaTouch", R"(type="point" keyPath="k"><point key="value" x="1" y="2.5"/></u)",
         R"(setValue(CGPoint(x: 1, y: 2.5), forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="point" keyPath="k"><point x="1" y="2"/></u)",
         R"(setValue(CGPoint(x: 1, y: 2), forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="point" keyPath="k")", R"(setValue(, forKeyPath: "k") !)",
         {"Missed sub-element \"point\" for \"userDefinedRuntimeAttribute\"."}, {121}},
        {"iOS.CocoaTouch", R"(type="size" keyPath="k"><size key="value" width="3" height="4"/></u)",
         R"(setValue(CGSize(width: 3, height: 4), forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="size" keyPath="k")", R"(setValue(, forKeyPath: "k") !)",
         {"Missed sub-element \"size\" for \"userDefinedRuntimeAttribute\"."}, {127}},
        {"iOS.CocoaTouch", R"(type="rect" keyPath="k"><rect key="value" x="1" y="2" width="3" height="4"/></u)",
         R"(setValue(CGRect(x: 1, y: 2, width: 3, height: 4), forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="rect" keyPath="k"><rect x="1" y="2" width="3" height="4"/></u)",
         R"(setValue(, forKeyPath: "k") !)",
         {"Unknown elements(s) \"rect\" for \"userDefinedRuntimeAttribute\".",
          "Missed sub-element \"rect\" for \"userDefinedRuntimeAttribute\"."},
         {133}},
        {"iOS.CocoaTouch", R"(type="range" keyPath="k"><range key="value" location="1" length="2"/></u)",
         R"(setValue(NSMakeRange(1, 2), forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="range" keyPath="k")", R"(setValue(, forKeyPath: "k") !)",
         {"Missed sub-element \"range\" for \"userDefinedRuntimeAttribute\"."}, {139}},
        {"iOS.CocoaTouch", R"(type="color" keyPath="k"><color key="value" systemColor="systemRedColor"/></u)",
         R"(setValue(UIColor.systemRed, forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="color" keyPath="k")", R"(setValue(, forKeyPath: "k") !)",
         {"Missed sub-element \"color\" for \"userDefinedRuntimeAttribute\"."}, {145}},
        {"iOS.CocoaTouch", R"(type="nil" keyPath="k" value="x")", R"(setValue(nil, forKeyPath: "k"))", {}},
        {"iOS.CocoaTouch", R"(type="Boolean" keyPath="k" value="YES")", R"(setValue(, forKeyPath: "k") !)",
         {"Unexpected value \"Boolean\" for key \"type\"."}, {150}},
        {"iOS.CocoaTouch", R"(keyPath="k")", R"(setValue(, forKeyPath: "k") !)",
         {"Missed attribute \"type\" for \"userDefinedRuntimeAttribute\"."}, {72}},
        {"iOS.CocoaTouch", R"(value="x")", R"(setValue(, forKeyPath: "") !)",
         {"Missed attribute \"type\" for \"userDefinedRuntimeAttribute\"."}, {72}},
        {"iOS.CocoaTouch", R"(type="nil")", R"(setValue(, forKeyPath: "") !)",
         {"Missed attribute \"keyPath\" for \"userDefinedRuntimeAttribute\"."}, {76}},
        {"iOS.CocoaTouch", R"(type="point" keyPath="k"><point key="value" x="1), evil(" y="2"/></u)",
         R"(setValue(, forKeyPath: "k") !)", {"Unable to encode \"point\" from value: \"1), evil(\"."}, {121}},
        {"iOS.CocoaTouch", R"(type="string" keyPath="a&quot;b" value="x&quot;y")", R"(setValue("x\"y", forKeyPath: "a\"b"))",
         {}},
    };
    for (const auto& c : cases) {
        // Names the runtime and the entry in a failure message, as the cases share the same
        // assertions.
        SCOPED_TRACE(std::string(c.runtime) + " " + c.entry);
        std::string entry = std::string("<userDefinedRuntimeAttribute ") + c.entry;
        // An entry with children closes itself in its text ("…</u"); the others are closed here.
        if (entry.ends_with("</u"))
            entry += "serDefinedRuntimeAttribute>";
        else
            entry += "/>";
        const auto result = generated(c.runtime, subviewWith(entry));
        // The whole filtered list is compared, so a second statement written on the subview fails
        // the case just as a wrong one does.
        EXPECT_EQ(withoutPrefix(result.lines, "viewTitle."), Lines{c.line});
        EXPECT_EQ(result.errors, c.errors);
        if (c.errorLines.empty())
            continue;
        // generated() keeps the messages but not the error objects, so the entry is parsed and
        // encoded again to reach their file and line. A new document and context are used, and
        // nothing recorded by the first pass can be counted here.
        const auto document = test::parseObjects(c.runtime, subviewWith(entry));
        auto root = document->views()[0];
        root->setTraits(root->traits() | ElementTraits::isRoot);
        UnitGeneratorContext context(root, test::pinnedSettings());
        root->prepare(context);
        root->makeElementEncoder(context)->encode();
        std::vector<int> lines;
        // Asks the root rather than the document, so that the list holds encoding errors, the kind
        // that errorLines describes.
        for (const auto& error : root->recursiveAllEncodingErrors()) {
            EXPECT_EQ(error.file(), file);
            lines.push_back(error.line());
        }
        EXPECT_EQ(lines, c.errorLines);
    }
}

// Feeds the entries in an order that differs from the expected one, with the key path "b" given
// twice to show what happens to equal texts.
TEST_F(RuntimeAttributeTest, StatementsAreSortedByTextAndStableForEqualTexts)
{
    const auto result = generated(
        "iOS.CocoaTouch",
        subviewWith(R"(<userDefinedRuntimeAttribute type="boolean" keyPath="layer.masksToBounds" value="YES"/>)"
                    R"(<userDefinedRuntimeAttribute type="number" keyPath="tag"><integer key="value" value="5"/>)"
                    R"(</userDefinedRuntimeAttribute>)"
                    R"(<userDefinedRuntimeAttribute type="nil" keyPath="b"/>)"
                    R"(<userDefinedRuntimeAttribute type="nil" keyPath="a"/>)"
                    R"(<userDefinedRuntimeAttribute type="nil" keyPath="b"/>)"));
    // The whole statement text is the sort key, not the key path. The value comes first in that
    // text, so 5 precedes nil and nil precedes true; among the nil statements the key path then
    // decides, which puts "a" before "b". That is how "tag" ends up ahead of "a", and
    // "layer.masksToBounds" last.
    EXPECT_EQ(withoutPrefix(result.lines, "viewTitle."),
              (Lines{R"(setValue(5, forKeyPath: "tag"))", R"(setValue(nil, forKeyPath: "a"))",
                     R"(setValue(nil, forKeyPath: "b"))", R"(setValue(nil, forKeyPath: "b"))",
                     R"(setValue(true, forKeyPath: "layer.masksToBounds"))"}));
    // The two "b" statements read the same, so their text cannot show which came first. The node
    // IDs at the same indices can.
    std::vector<std::string> nodes;
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        if (result.lines[i].find("forKeyPath: \"b\"") != std::string::npos)
            nodes.push_back(result.nodes[i]);
    }
    // Has to stop the test when the count is wrong, because the next line reads both elements.
    ASSERT_EQ(nodes.size(), 2u);
    // The IDs are compared as strings: the first of the two equal statements must carry the lower
    // one.
    EXPECT_LT(nodes[0], nodes[1]);
    EXPECT_EQ(result.errors, Lines{});
}

// Puts the same nil entry on different kinds of owner and checks what the statement is called on.
TEST_F(RuntimeAttributeTest, OwnersWriteOnTheirVariableOrBareAsTheGeneratedClass)
{
    const struct {
        const char* name;
        const char* objects;
        // The owner's variable with its dot, or empty where the owner is the generated class
        // itself and the call is written bare.
        std::string prefix;
    } cases[] = {
        {"root view", R"(<view id="root"><userDefinedRuntimeAttributes>)"
                      R"(<userDefinedRuntimeAttribute type="nil" keyPath="k"/></userDefinedRuntimeAttributes></view>)",
         ""},
        {"UIKit view controller",
         R"(<viewController id="c"><userDefinedRuntimeAttributes>)"
         R"(<userDefinedRuntimeAttribute type="nil" keyPath="k"/></userDefinedRuntimeAttributes></viewController>)",
         ""},
        {"subview", R"(<view id="root"><subviews><view id="s" userLabel="Inner"><userDefinedRuntimeAttributes>)"
                    R"(<userDefinedRuntimeAttribute type="nil" keyPath="k"/></userDefinedRuntimeAttributes></view>)"
                    R"(</subviews></view>)",
         "viewInner."},
        {"bar button item", R"(<view id="root"><subviews><toolbar id="t"><items><barButtonItem id="b" title="Go">)"
                            R"(<userDefinedRuntimeAttributes><userDefinedRuntimeAttribute type="nil" keyPath="k"/>)"
                            R"(</userDefinedRuntimeAttributes></barButtonItem></items></toolbar></subviews></view>)",
         "toolbarItem."},
        {"tab bar item", R"(<viewController id="c"><tabBarItem key="tabBarItem" id="t" title="T">)"
                         R"(<userDefinedRuntimeAttributes><userDefinedRuntimeAttribute type="nil" keyPath="k"/>)"
                         R"(</userDefinedRuntimeAttributes></tabBarItem></viewController>)",
         "tabBarItem."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = generated("iOS.CocoaTouch", c.objects);
        // "setValue(" is part of the prefix for the sake of the owners with an empty one. An empty
        // prefix alone would let every set-up line through, while "setValue(" keeps just the bare
        // calls and passes over lines such as "viewInner.setValue(". What remains of a match is
        // the argument list with its closing parenthesis.
        EXPECT_EQ(withoutPrefix(result.lines, c.prefix + "setValue("), Lines{R"(nil, forKeyPath: "k"))"});
        EXPECT_EQ(result.errors, Lines{});
    }
}

// An empty list and a list with an unknown child both give no statement, but the unknown child
// leaves an error.
TEST_F(RuntimeAttributeTest, AnEmptyListWritesNothingAndForeignTagsAreReported)
{
    const auto empty = generated("iOS.CocoaTouch", subviewWith(""));
    EXPECT_EQ(withoutPrefix(empty.lines, "viewTitle."), Lines{});
    // The child has a valid type and key path, so that its tag name is the one thing that keeps it
    // from being written.
    const auto foreign = generated("iOS.CocoaTouch", subviewWith(R"(<attribute type="nil" keyPath="k"/>)"));
    EXPECT_EQ(withoutPrefix(foreign.lines, "viewTitle."), Lines{});
    // The message names the list as the parent, not the view that holds it.
    EXPECT_EQ(foreign.errors, Lines{"Unknown elements(s) \"attribute\" for \"userDefinedRuntimeAttributes\"."});
}

TEST_F(RuntimeAttributeTest, RegeneratingDoesNotRepeatAnEntrysErrors)
{
    // One source serves both runs on purpose. Errors kept in objects that outlive a run would show
    // up again in the second one, and reading the text anew for each call would hide that.
    const auto source = test::sourceFromText(test::documentXML(
        "iOS.CocoaTouch", R"(<objects><view id="root"><userDefinedRuntimeAttributes>)"
                          R"(<userDefinedRuntimeAttribute type="Boolean" keyPath="k"/>)"
                          R"(</userDefinedRuntimeAttributes></view></objects>)"));
    const auto first = generateFiles(source, test::pinnedSettings());
    const auto second = generateFiles(source, test::pinnedSettings());
    // Checked on its own first: comparing just the two runs would also pass if neither reported
    // anything.
    EXPECT_EQ(test::errorMessages(first), Lines{"Unexpected value \"Boolean\" for key \"type\"."});
    EXPECT_EQ(test::errorMessages(second), test::errorMessages(first));
}

// A custom class becomes a class of its own deriving from the framework class, which lacks the custom
// class's own keys: writing one would raise, so it is reported and left out. Keys the framework class has
// stay, and so do the writes on objects that are of the document's classes.
TEST(RuntimeAttributes, AKeyTheGeneratedClassLacksIsReportedAndLeftOut)
{
    // Goes through a fixture file and the full generation, because the outcome depends on the
    // classes generated for the document and not on one entry alone.
    const auto result = generateFiles(
        readGenerationSource(test::fixturePath("AppKitDefaults/RuntimeAttributes.xib").string()), test::pinnedSettings());
    ASSERT_EQ(result.files.size(), 2u);
    Lines writes;
    // Collects the writes in the order of the generated files, so the expected list below fixes
    // the order of the files as well as that of the statements in them.
    for (const auto& file : result.files) {
        for (const auto& line : test::linesOf(file)) {
            // The indentation is cut off to leave the bare statement. The search for the first
            // non-blank cannot fail, as the line is known to contain "setValue(".
            if (line.find("setValue(") != std::string::npos)
                writes.push_back(line.substr(line.find_first_not_of(' ')));
        }
    }
    // "itemCount" appears here once, on viewDial, while the errors below report it twice for
    // NSView. The same key is therefore kept or left out depending on the class that receives it.
    EXPECT_EQ(writes, (Lines{
                          R"(setValue("gauge", forKeyPath: "accessibilityIdentifier"))",
                          R"(setValue(8, forKeyPath: "layer.cornerRadius"))",
                          R"(setValue(false, forKeyPath: "hidden"))",
                          R"(viewDial.setValue(6, forKeyPath: "itemCount"))",
                          R"(setValue(true, forKeyPath: "isSkeletonable"))",
                      }));
    // The descriptions carry the reporting type and line in front of the message, so this also
    // fixes where the errors are raised. Two equal entries are expected, and they must not be
    // merged into one.
    const auto errors = test::errorDescriptions(result.allEncodingErrors());
    EXPECT_EQ(errors, (Lines{"UserDefinedRuntimeAttributesElement:80 - Missed key \"itemCount\" for \"NSView\".",
                             "UserDefinedRuntimeAttributesElement:80 - Missed key \"itemCount\" for \"NSView\"."}));
    // The document itself is read without complaint; a key the class lacks counts as an encoding
    // error.
    EXPECT_TRUE(result.allProcessingErrors().empty());
}

}  // namespace
}  // namespace ondrix
