/*
 * Builds small node trees in memory and checks how DocumentElement reads its root, what it reports
 * and what it owns. A root that cannot be read at all makes DocumentElement::make throw, while an
 * unknown attribute or child is recorded on the element and parsing goes on. The local helpers
 * supply the two halves of this: document builds a root for a given runtime, and thrownBy turns
 * the exception into a value to inspect. The last test covers StringText, whose text must stay
 * unescaped until a Swift literal is made from it.
 */
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Elements/Document/StringText.h"
#include "OndrixKit/Parsing/Properties/Base/Property.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::comment;
using test::tag;
using Kind = OndrixError::Kind;

// Passing no runtime leaves the attribute out altogether, which is how the missing case is built.
// The position 38, 200 is fixed because it shows up in the node's identifier,
// "document:{(38:200)}".
std::shared_ptr<qo::TagNode> document(std::optional<std::string> runtime, qo::NodeAttributes extra = {},
                                      std::vector<std::shared_ptr<qo::Node>> children = {})
{
    qo::NodeAttributes attributes = extra;
    if (runtime)
        attributes.set("targetRuntime", *runtime);
    return tag("document", attributes, std::move(children), {38, 200});
}

// Returns a copy of the error that parsing the root throws. If nothing is thrown it records a
// failure and returns a filler error, so the caller's comparisons still have something to read.
// Exceptions of another type pass through.
OndrixError thrownBy(const std::shared_ptr<qo::Node>& root)
{
    try {
        DocumentElement::make(root);
    } catch (const OndrixError& error) {
        return error;
    }
    ADD_FAILURE() << "nothing thrown";
    return OndrixError("", "", std::nullopt, Kind::UnexpectedRootNodeType{}, "", 0);
}

TEST(DocumentEntry, UnreadableRootsThrow)
{
    struct Case {
        const char* name;
        std::shared_ptr<qo::Node> root;
        std::size_t kind;
        int line;
        std::string message;
    };
    // The number after the root is the index of the error kind: 15 for a root that is no element,
    // 9 for a wrong tag name, 1 for a runtime that cannot be read. Tag names and runtimes are
    // matched with their letter case, and a missing runtime is reported like a wrong one, with an
    // empty value.
    const std::vector<Case> cases = {
        {"comment root", comment("x"), 15, 25, "Unexpected root element type"},
        {"other letter case", tag("Document", {{"targetRuntime", "iOS.CocoaTouch"}}), 9, 29,
         "Unexpected node \"Document\" for \"document\"."},
        {"lower-case runtime", document("macosx.cocoa"), 1, 33,
         "Unable to initialize: type='TargetRuntime'; value='macosx.cocoa'."},
        {"missing runtime", document(std::nullopt), 1, 33, "Unable to initialize: type='TargetRuntime'; value=''."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OndrixError error = thrownBy(c.root);
        EXPECT_EQ(error.type(), "DocumentElement");
        EXPECT_EQ(error.kind().index(), c.kind);
        EXPECT_EQ(error.file(), "OndrixKit/Parsing/Elements/Document/DocumentElement");
        EXPECT_EQ(error.line(), c.line);
        EXPECT_EQ(error.kind().message(), c.message);
        EXPECT_EQ(error.attributeID(), std::nullopt);
        // A comment root gives the error no node identifier; the other rows must carry that of
        // their root.
        EXPECT_EQ(error.nodeID(), c.kind == 15 ? "" : c.root->nodeID());
    }
}

TEST(DocumentEntry, ReadsTheFourRuntimesAndTheIPadAlias)
{
    const std::vector<std::pair<std::string, TargetRuntime>> cases = {
        {"iOS.CocoaTouch.iPad", TargetRuntime::iOS}, {"iOS.CocoaTouch", TargetRuntime::iOS},
        {"MacOSX.Cocoa", TargetRuntime::macOS},       {"AppleTV", TargetRuntime::tvOS},
        {"watchKit", TargetRuntime::wOS}};
    for (const auto& [text, runtime] : cases) {
        SCOPED_TRACE(text);
        auto element = DocumentElement::make(document(text));
        EXPECT_EQ(element->runtime(), runtime);
        EXPECT_TRUE(element->processingErrors().empty());
    }
}

// Checks each runtime's text in both directions, so a changed spelling fails whichever way it is
// read. The watch runtime counts as neither AppKit nor UIKit, so one flag is not the opposite of
// the other.
TEST(DocumentEntry, RuntimeTable)
{
    struct Row {
        TargetRuntime runtime;
        std::string_view rawValue, osName;
        bool appKit, uiKit;
    };
    const Row rows[] = {{TargetRuntime::iOS, "iOS.CocoaTouch", "iOS", false, true},
                        {TargetRuntime::macOS, "MacOSX.Cocoa", "MacOS", true, false},
                        {TargetRuntime::wOS, "watchKit", "watchOS", false, false},
                        {TargetRuntime::tvOS, "AppleTV", "tvOS", false, true}};
    for (const Row& row : rows) {
        EXPECT_EQ(rawValue(row.runtime), row.rawValue);
        EXPECT_EQ(targetRuntimeFromRawValue(row.rawValue), row.runtime);
        EXPECT_EQ(osName(row.runtime), row.osName);
        EXPECT_EQ(isAppKit(row.runtime), row.appKit);
        EXPECT_EQ(isUIKit(row.runtime), row.uiKit);
    }
    // The iPad spelling is accepted when a document is read, as the test above shows, but it is
    // not a raw value. Each runtime thus has one text that it is written back to.
    EXPECT_EQ(targetRuntimeFromRawValue("iOS.CocoaTouch.iPad"), std::nullopt);
    EXPECT_EQ(targetRuntimeAttributeKey().attributeName(), "targetRuntime");
}

TEST(DocumentEntry, UnknownAttributeIsRecordedWithItsExactText)
{
    // The capture has to exist before the document is made, because the error is logged during
    // parsing.
    test::LogCapture capture;
    auto element = DocumentElement::make(document("iOS.CocoaTouch", {{"useAutolayout", "YES"}, {"foo", "1"}}));
    ASSERT_EQ(element->processingErrors().size(), 1u);
    const OndrixError& error = element->processingErrors()[0];
    EXPECT_EQ(error.description(),
              "ProcessibleElement:61 - Unknown attribute(s): \"foo\" for element \"document\" type of "
              "\"DocumentElement\".");
    EXPECT_EQ(error.nodeID(), "document:{(38:200)}");

    // Kept attributes never produce code.
    ASSERT_EQ(element->properties().size(), 2u);
    EXPECT_EQ(element->properties()[0]->attributeID(), "useAutolayout");
    EXPECT_TRUE(element->encodableProperties().empty());

    const auto lines = capture.lines();
    // One error gives one log line, with the same text as the error's description.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].category, "model");
    EXPECT_EQ(lines[0].level, "error");
    EXPECT_EQ(lines[0].message, error.description());
}

// The unknown children share a single error. The two labels are named once, the comment is left
// out, and a child with a key shows it in brackets before its tag.
TEST(DocumentEntry, UnknownChildrenAreListedOnceAndCommentsSkipped)
{
    auto element = DocumentElement::make(
        document("MacOSX.Cocoa", {}, {comment("c"), tag("color", {{"key", "textColor"}}), tag("label"), tag("label")}));
    ASSERT_EQ(element->processingErrors().size(), 1u);
    EXPECT_EQ(element->processingErrors()[0].kind().message(),
              "Unknown elements(s) \"[textColor]color, label\" for \"document\".");
}

// The document does not add itself to its context, so a scan of the registry does not come across
// the root.
TEST(DocumentEntry, DocumentIsNotRegistered)
{
    auto element = DocumentElement::make(document("iOS.CocoaTouch"));
    EXPECT_EQ(element->traits(), ElementTraits::isEncodableElement);
    EXPECT_TRUE(element->context()->elements().empty());
}

TEST(DocumentEntry, EmptyDocument)
{
    auto element = DocumentElement::makeEmpty();
    EXPECT_EQ(element->runtime(), TargetRuntime::iOS);
    EXPECT_EQ(element->traits().rawValue(), 0x4);
    EXPECT_EQ(element->node()->tag().name(), "");
    EXPECT_TRUE(element->recursiveAllProcessingErrors().empty());
}

// The weak pointers watch the context and one element that refers to it. When the block ends the
// local owners are gone, so either pointer would stay alive only if the objects held each other in
// a cycle.
TEST(DocumentEntry, DestroyingTheDocumentReleasesTheRegistry)
{
    std::weak_ptr<DocumentContext> context;
    std::weak_ptr<Element> registered;
    {
        auto element = DocumentElement::make(document("iOS.CocoaTouch"));
        auto text = makeElement<E::StringText>(tag("string"), element->context());
        // Hands the element to the document as well, so it is both made in the context and owned
        // by the tree when the document goes away.
        element->elements().push_back(text);
        context = element->context();
        registered = text;
    }
    EXPECT_TRUE(context.expired());
    EXPECT_TRUE(registered.expired());
}

// The element holds the characters as they are, with a real tab and a real line break. Only
// SourceCode::stringValue escapes them, once; escaping in both places would double the backslashes
// in the Swift code.
TEST(StringText, KeepsTheTextForOneEscapeInTheLiteral)
{
    test::ScopedContext scope;
    auto node = tag("string", {{"key", "title"}});
    node->setText("a\"b\t\nc\\d");
    auto text = makeElement<E::StringText>(node, scope.context);
    EXPECT_EQ(text->text(), "a\"b\t\nc\\d");
    EXPECT_EQ(SourceCode::stringValue(text->text()).string(), "\"a\\\"b\\t\\nc\\\\d\"");
    // No hooks of its own: the key attribute is unknown to it.
    EXPECT_EQ(text->processingErrors().size(), 1u);

    // A string element without text gives an empty string.
    EXPECT_EQ(makeElement<E::StringText>(tag("string"), scope.context)->text(), "");
}

}  // namespace
}  // namespace ondrix
