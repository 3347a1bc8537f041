/*
 * Runs XML documents through QORTransformer and checks the resulting node tree: names, attributes,
 * texts, parent links and the UTF-16 spans of the tags in the source. Most tests feed bytes to the
 * real parser and compare node identifiers, which carry the spans. Failures that depend on exact
 * parser positions use a scripted parser instead, which calls the reader's delegate with chosen
 * lines and columns. Other tests cover how long nodes and their strings live, malformed or hostile
 * input, and a corpus in which the spans are compared with the source text.
 */
#include "vynFoundationTypes/QORTransformer.h"

#include "vynFoundationTypes/CommentNode.h"
#include "vynFoundationTypes/TagNode.h"

#include "Foundation/URL.h"
#include "vynRuntime/RuntimeInfo.h"

#include "TestSupport/Corpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>

namespace qo {
namespace {

struct UnitTesting : testing::Environment {
  void SetUp() override { RuntimeInfo::setUnitTesting(true); }
};
// GoogleTest takes ownership of the environment and runs SetUp before the first test. Registering
// it from a namespace-scope initializer gets this done before the tests run, with no main function
// here.
const testing::Environment* const unitTesting = testing::AddGlobalTestEnvironment(new UnitTesting);

Data fixture(const std::string& name) {
  return Data::contentsOfURL(URL::fileURLWithPath(std::string(ONDRIX_TEST_DIR) + "/Fixtures/" + name));
}

std::string replaceLineEnds(std::string_view text, std::string_view lineEnd) {
  std::string out;
  for (char c : text)
    out += c == '\n' ? std::string(lineEnd) : std::string(1, c);
  return out;
}

// Every node under the root, root first: its identifier and, for elements with text, "=" and the text.
std::vector<std::string> located(const std::shared_ptr<Node>& root) {
  // allNodes() leaves out the root, so it is put in front. The root's children come before their
  // own children, which is why the expected lists name nested nodes last.
  std::vector<std::shared_ptr<Node>> nodes = root->allNodes();
  nodes.insert(nodes.begin(), root);
  std::vector<std::string> out;
  for (const auto& node : nodes) {
    std::string entry = node->nodeID();
    // A comment node fails the cast and contributes its identifier alone, as does an element whose
    // text is absent.
    if (auto tag = std::dynamic_pointer_cast<TagNode>(node); tag && tag->text())
      entry += "=" + std::string(*tag->text());
    out.push_back(entry);
  }
  return out;
}

struct Variant {
  const char* name;
  std::string lineEnd;
  bool byteOrderMark;
};

class QORTransformerVariantTest : public testing::TestWithParam<Variant> {};

TEST_P(QORTransformerVariantTest, TagsAreLocatedInEveryLineEndAndByteOrderMark) {
  const Variant& v = GetParam();
  // The fixture is stored with LF ends, and the variants are derived from it, so one table of
  // offsets serves them all.
  std::string text = replaceLineEnds(fixture("located.xml").view(), v.lineEnd);
  if (v.byteOrderMark)
    text = "\xEF\xBB\xBF" + text;
  // Offsets in the LF text move by one more unit per earlier line end for CRLF, and by one for a BOM.
  const NSInteger lineFeeds[] = {38, 54, 71, 90, 115, 127, 140, 170, 188, 200};
  // Maps an offset in the LF fixture to the variant. For CRLF, 55 has the line feeds 38 and 54
  // before it and becomes 57; with a byte order mark it becomes 58, since the mark's three bytes
  // are one UTF-16 unit. The comparison is strict because a line feed at the offset itself comes
  // after the tag: an end of 71 becomes 73, not 74.
  auto at = [&](NSInteger offset) {
    NSInteger before = std::count_if(std::begin(lineFeeds), std::end(lineFeeds), [&](NSInteger n) { return n < offset; });
    return std::to_string(offset + before * NSInteger(v.lineEnd.size() - 1) + (v.byteOrderMark ? 1 : 0));
  };
  auto span = [&](NSInteger start, NSInteger end) { return "(" + at(start) + ":" + at(end) + ")"; };

  QORTransformer reader{Data(text)};
  std::shared_ptr<Node> root = reader.transform();
  // Elements with both tags carry two spans, self-closing ones a single span, and the comment has
  // a span but no name. The label's text stays "\n    " in all variants because XML parsing turns
  // CRLF and CR into LF, though the spans still count the line ends as written.
  EXPECT_EQ(located(root), (std::vector<std::string>{
                               "document:{" + span(55, 71) + "," + span(189, 200) + "}",
                               "view:{" + span(76, 90) + "}",
                               "view:{" + span(95, 108) + "," + span(108, 115) + "}",
                               "label:{" + span(120, 127) + "," + span(132, 140) + "}=\n    ",
                               "text:{" + span(145, 151) + "," + span(163, 170) + "}",
                               "p:{" + span(175, 178) + "," + span(184, 188) + "}",
                               "{" + span(153, 163) + "}",
                               "q:{" + span(180, 184) + "}",
                           }));
  auto document = std::static_pointer_cast<TagNode>(root);
  EXPECT_EQ(document->attributes(), (NodeAttributes{{"\xC3\xA9", "\xC3\xBC"}}));
  EXPECT_FALSE(document->parent());
  // Child 3 of the root is the text element, whose only content node listed above is the comment.
  // The assertion stops the test before a failed cast would be dereferenced.
  auto comment = std::dynamic_pointer_cast<CommentNode>(root->nodes()[3]->nodes()[0]);
  ASSERT_TRUE(comment);
  EXPECT_EQ(comment->contents(), " c ");
  EXPECT_EQ(comment->parent(), root->nodes()[3]);
  EXPECT_EQ(root->nodes()[0]->parent(), root);
}

INSTANTIATE_TEST_SUITE_P(Fixture, QORTransformerVariantTest,
                         testing::Values(Variant{"LF", "\n", false}, Variant{"CRLF", "\r\n", false},
                                         Variant{"CR", "\r", false}, Variant{"BOM", "\n", true},
                                         Variant{"BOMWithCRLF", "\r\n", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QORTransformerTest, AttributesAreUnescapedInDocumentOrder) {
  QORTransformer reader{Data(std::string_view("<r z=\"1\" a=\"x &amp; y\" m=\"&lt;&#233;\"/>"))};
  auto root = std::static_pointer_cast<TagNode>(reader.transform());
  EXPECT_EQ(root->attributes(), (NodeAttributes{{"z", "1"}, {"a", "x & y"}, {"m", "<\xC3\xA9"}}));
  // The span counts the document as written, so "&amp;" is five units here although the attribute
  // value holds a single "&".
  EXPECT_EQ(root->nodeID(), "r:{(0:39)}");
  EXPECT_FALSE(root->text());
}

// An element's text is its character data whether the parser hands it over as written (blanks, wide scalars,
// long runs) or changed (line ends read as LF, entities and character references replaced, CDATA), and
// whatever the order of the two; an element with children keeps none.
TEST(QORTransformerTest, TextIsTheCharacterDataAsParsed) {
  const std::string longRun(5000, 'x');
  // An absent text differs from an empty one: "<r></r>" yields no value. A comment counts as a
  // child just as an element does, so "a" and "b" around it are dropped, while "<b>" inside CDATA
  // is plain text and creates no child.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"<r>\n    </r>", "\n    "},
      {"<r>\xC3\xA9 \xF0\x9F\x98\x80</r>", "\xC3\xA9 \xF0\x9F\x98\x80"},
      {"<r>" + longRun + "\xC3\xA9" + longRun + "</r>", longRun + "\xC3\xA9" + longRun},
      {"<r>a\r\nb\rc</r>", "a\nb\nc"},
      {"<r>x &amp; y&#233;z</r>", "x & y\xC3\xA9z"},
      {"<r>&lt;a<![CDATA[<b>]]>c</r>", "<a<b>c"},
      {"<r>a<!--c-->b</r>", std::nullopt},
      {"<r>a<b/>c</r>", std::nullopt},
      {"<r></r>", std::nullopt},
  };
  for (const auto& [document, text] : cases) {
    QORTransformer reader{Data(document)};
    auto root = std::static_pointer_cast<TagNode>(reader.transform());
    EXPECT_EQ(root->text(), text) << document;
  }
}

// Scalars beyond the basic plane take two UTF-16 units, before and after every kind of line end.
TEST(QORTransformerTest, ScalarsOfTwoUnitsMoveLaterOffsetsByTwo) {
  const std::string smile = "\xF0\x9F\x98\x80";
  const std::string clef = "\xF0\x9D\x84\x9E";
  // The first tag is 6 units, 2 for the emoji and 2 for the closing quote and bracket, so it ends
  // at 10. CRLF and a blank put the next tag at 13 to 16, and two emoji move its end tag to 20.
  // The accented letter counts one unit, the clef two, so the third tag spans 25 to 37.
  const std::string text = "<r a=\"" + smile + "\">\r\n <b>" + smile + smile + "</b>\r<c x=\"" + clef +
                           "\xC3\xA9\"/>\n<!--" + smile + "-->\n</r>";
  QORTransformer reader{Data(text)};
  EXPECT_EQ(located(reader.transform()), (std::vector<std::string>{"r:{(0:10),(48:52)}", "b:{(13:16),(20:24)}=" + smile + smile,
                                                                   "c:{(25:37)}", "{(38:47)}"}));
}

// Text long enough to reach the reader in several runs, which may part inside a stretch of scalars of two,
// three or four bytes, leaves every later tag at its UTF-16 offset.
TEST(QORTransformerTest, LongStretchesOfWideScalarsKeepLaterOffsets) {
  for (const std::string wide : {"\xC3\xA9", "\xE2\x80\xA6", "\xF0\x9F\x98\x80"}) {
    std::string stretch;
    for (int i = 0; i < 1000; ++i)
      stretch += wide;
    const std::string text = "<r>" + stretch + "<b/>" + stretch + "</r>";
    // The expected offsets come from a separate decoding of the same bytes. For the two-byte
    // letter the inner tag starts at 3 + 1000 = 1003, and for the emoji at 3 + 2000 = 2003,
    // although the stretches take 2000 and 4000 bytes.
    const std::u16string units = NSString::decodingUTF8(text)->utf16();
    const std::string b = std::to_string(units.find(u"<b/>"));
    const std::string end = std::to_string(units.find(u"</r>"));
    QORTransformer reader{Data(text)};
    EXPECT_EQ(located(reader.transform()),
              (std::vector<std::string>{"r:{(0:3),(" + end + ":" + std::to_string(units.size()) + ")}",
                                        "b:{(" + b + ":" + std::to_string(units.find(u"<b/>") + 4) + ")}"}))
        << wide;
  }
}

// The nodes outlive their reader, and a node kept alone outlives the rest of its tree.
TEST(QORTransformerTest, NodesOutliveTheReaderAndTheirTree) {
  std::shared_ptr<Node> root;
  {
    QORTransformer reader{Data(std::string_view("<r><a x=\"a long attribute value past any short form\">t</a><!--c--></r>"))};
    root = reader.transform();
  }
  // Holding the child does not hold its parent. The pointer returned by parent() in the next check
  // is a temporary, so root is the last owner when it is reset and the child's parent link then
  // reads as empty.
  std::shared_ptr<Node> kept = root->nodes().front();
  EXPECT_EQ(kept->parent(), root);
  root.reset();
  EXPECT_FALSE(kept->parent());
  auto tag = std::static_pointer_cast<TagNode>(kept);
  // The identifier is read after the root has gone, so the name and both spans have to belong to
  // the node: 3 + 6 + 42 + 2 = 53 ends the start tag.
  EXPECT_EQ(tag->nodeID(), "a:{(3:53),(54:58)}");
  EXPECT_EQ(tag->attributes(), (NodeAttributes{{"x", "a long attribute value past any short form"}}));
  EXPECT_EQ(tag->text(), "t");
}

// Names, values and texts are kept for as long as a node of the tree lives, whether the parser handed them
// over as written in the bytes or changed (entities replaced, line ends normalised, a prefixed name put
// together, a document read through the older callbacks), after the reader and every copy of the bytes are gone.
TEST(QORTransformerTest, NamesValuesAndTextsOutliveTheReaderAndTheBytes) {
  // The 42 characters exceed the inline buffer of common std::string implementations, so the value
  // is not held inside the string object itself.
  const std::string longValue = "a long attribute value past any short form";
  // Attribute values and texts normalise line ends differently: CRLF becomes one space in an
  // attribute and LF in text. A prefix that was never declared stays part of the attribute's name,
  // and an entity declared in the document is replaced in both places.
  const std::vector<std::tuple<std::string, NodeAttributes, std::optional<std::string>>> cases = {
      {"<r><a x=\"" + longValue + "\">" + longValue + "</a></r>", {{"x", longValue}}, longValue},
      {"<r><a x=\"" + longValue + " &amp; more\">" + longValue + " &lt; more</a></r>",
       {{"x", longValue + " & more"}}, longValue + " < more"},
      {"<r><a x=\"" + longValue + "\r\nnext\">" + longValue + "\r\nnext</a></r>", {{"x", longValue + " next"}},
       longValue + "\nnext"},
      {"<r><a p:name-past-any-short-form=\"" + longValue + "\"/></r>", {{"p:name-past-any-short-form", longValue}},
       std::nullopt},
      {"<r xmlns:p=\"urn:p\"><a p:x=\"" + longValue + "\" y=\"&#233;\">" + longValue + "</a></r>",
       {{"p:x", longValue}, {"y", "\xC3\xA9"}}, longValue},
      {"<!DOCTYPE r [<!ENTITY e \"" + longValue + "\">]><r><a x=\"&e;\">&e;</a></r>", {{"x", longValue}}, longValue},
  };
  for (const auto& [document, attributes, text] : cases) {
    // Declared outside the inner block so that only this child survives it; the comparisons below
    // run once the reader is destroyed.
    std::shared_ptr<TagNode> kept;
    {
      QORTransformer reader{Data(document)};
      kept = std::static_pointer_cast<TagNode>(reader.transform()->nodes().front());
    }
    EXPECT_EQ(kept->attributes(), attributes) << document;
    EXPECT_EQ(kept->text(), text) << document;
  }
}

TEST(QORTransformerTest, ReadsFilesByURL) {
  // The URL constructor has to give the same root spans as the LF variant, which passes the file's
  // bytes instead.
  QORTransformer reader(URL::fileURLWithPath(std::string(ONDRIX_TEST_DIR) + "/Fixtures/located.xml"));
  EXPECT_EQ(reader.transform()->nodeID(), "document:{(55:71),(189:200)}");
}

// A parser that plays scripted events at scripted places.
class ScriptedParser : public NSXMLParser {
public:
  struct Event {
    enum Kind { start, end, characters, comment } kind;
    std::string text;
    std::int64_t line;
    std::int64_t column;
  };

  ScriptedParser(Data data, std::vector<Event> events) : NSXMLParser(std::move(data)), events_(std::move(events)) {}

  int parseCalls = 0;
  int abortCalls = 0;

  // The line and column are set before the callback because the delegate may ask for them while
  // handling the event. A delegate must be set before this is called, as events go straight to it.
  // Once an abort is recorded the remaining events are not played, and the result is false.
  bool parse() override {
    ++parseCalls;
    for (const Event& e : events_) {
      if (aborted_)
        break;
      line_ = e.line;
      column_ = e.column;
      switch (e.kind) {
      // Scripted start events carry no attributes.
      case Event::start: delegate()->didStartElement(*this, e.text, {}); break;
      case Event::end: delegate()->didEndElement(*this, e.text); break;
      case Event::characters: delegate()->foundCharacters(*this, e.text); break;
      case Event::comment: delegate()->foundComment(*this, e.text); break;
      }
    }
    return !aborted_;
  }
  // Records the error at the place of the event being handled, so parserError() has a value as
  // soon as the callback returns.
  void abortParsing() override {
    ++abortCalls;
    aborted_ = true;
    error_.emplace(NSXMLParser::Error::delegateAbortedParse, line_, column_, "aborted");
  }
  const std::optional<Error>& parserError() const override { return error_; }
  std::int64_t lineNumber() const override { return line_; }
  std::int64_t columnNumber() const override { return column_; }

private:
  std::vector<Event> events_;
  std::int64_t line_ = 1;
  std::int64_t column_ = 1;
  bool aborted_ = false;
  std::optional<Error> error_;
};

using E = ScriptedParser::Event;

struct ErrorCase {
  const char* name;
  const char* document;
  std::vector<E> events;
  const char* message;
};

class QORTransformerErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(QORTransformerErrorTest, PlacesThatCannotBeLocatedStopWithTheirMessage) {
  const ErrorCase& c = GetParam();
  auto parser = std::make_unique<ScriptedParser>(Data(std::string_view(c.document)), c.events);
  // The reference is taken before the parser is moved into the reader, and stays usable because
  // the reader is alive until the end of the test.
  ScriptedParser& scripted = *parser;
  QORTransformer reader(Data(std::string_view(c.document)), std::move(parser));
  try {
    reader.transform();
    FAIL() << "no error";
  } catch (const QORTransformerError& error) {
    EXPECT_STREQ(error.what(), c.message);
    EXPECT_EQ(error.description(), c.message);
  }
  // The error is kept in the reader as well as thrown. One abort is expected even where a second
  // event has an equally bad place, since the first abort ends the script, and the current
  // position falls back to -1.
  ASSERT_TRUE(reader.transformerError());
  EXPECT_EQ(scripted.abortCalls, 1);
  EXPECT_EQ(reader.currentPosition(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, QORTransformerErrorTest,
    testing::Values(
        ErrorCase{"unresolvedLine", "<a/>", {{E::start, "a", 99, 1}, {E::end, "a", 99, 2}},
                  "Unable to resolve absolute position from cursor at 99:1."},
        ErrorCase{"columnPastTheLine", "<a/>\n<b/>", {{E::start, "a", 1, 7}},
                  "Unable to resolve absolute position from cursor at 1:7."},
        ErrorCase{"positionBeforeTheText", "<a/>", {{E::start, "a", 1, -5}},
                  "Unable to convert absolute position to UTF16 representation from cursor at 1:-5."},
        ErrorCase{"openingStart", "<a/>", {{E::start, "view", 1, 3}},
                  "Unable to find tag \"view\" opening start absolute position at cursor at 1:3."},
        ErrorCase{"openingEnd", "<view", {{E::start, "view", 1, 6}},
                  "Unable to find tag \"view\" opening end absolute position at cursor at 1:6."},
        ErrorCase{"closingStart", "<a></b>", {{E::start, "a", 1, 3}, {E::end, "a", 1, 8}},
                  "Unable to find tag \"a\" closing start absolute position at cursor at 1:8."},
        ErrorCase{"commentStart", "<a>x</a>", {{E::start, "a", 1, 3}, {E::comment, "x", 1, 5}},
                  "Unable to find absolute position of comment start from cursor at 1:5."},
        ErrorCase{"sameNameBehindTheLowerBound", "<a><a>", {{E::start, "a", 1, 3}, {E::start, "b", 1, 6}},
                  "Unable to find tag \"b\" opening start absolute position at cursor at 1:6."}),
    [](const auto& info) { return std::string(info.param.name); });

// The scripted parser reports success in these cases, so the reader has to notice by itself that
// no root element was completed: one is never closed, one document has only a comment, and one has
// no events.
TEST(QORTransformerTest, UnfinishedTreesAreAnInvalidState) {
  const std::vector<std::pair<const char*, std::vector<E>>> cases = {
      {"<a>", {{E::start, "a", 1, 3}}},
      {"<!--x-->", {{E::comment, "x", 1, 9}}},
      {"", {}},
  };
  for (const auto& [document, events] : cases) {
    QORTransformer reader(Data(std::string_view(document)),
                          std::make_unique<ScriptedParser>(Data(std::string_view(document)), events));
    try {
      reader.transform();
      FAIL() << document;
    } catch (const QORTransformerError& error) {
      EXPECT_EQ(error.kind(), QORTransformerError::Kind::invalidState);
      EXPECT_STREQ(error.what(), "Unexpected state after transformation.");
    }
  }
}

// The reader checks the bytes before it starts the parser. F4 90 80 80, for example, would decode
// to U+110000, one past the last scalar, and C0 AF is a two-byte spelling of "/".
TEST(QORTransformerTest, InvalidUTF8ThrowsBeforeParsing) {
  // A stray byte, a sequence cut short by ASCII or by the end, an overlong form, a surrogate, a scalar past
  // U+10FFFF, and a bad byte after eight ASCII bytes and a valid scalar.
  for (std::string_view bytes : {"<a>\xFF</a>", "<a>\xC3</a>", "<a>\xE2\x82", "<a>\xC0\xAF</a>", "<a>\xED\xA0\x80</a>",
                                 "<a>\xF4\x90\x80\x80</a>", "<a>abcdefgh\xC3\xA9\xBF</a>"}) {
    SCOPED_TRACE(std::string(bytes));
    // Its script is empty because only the count of parse calls matters, which must still be zero
    // after the failure.
    auto parser = std::make_unique<ScriptedParser>(Data(bytes), std::vector<E>{});
    ScriptedParser& scripted = *parser;
    QORTransformer reader(Data(bytes), std::move(parser));
    try {
      reader.transform();
      FAIL();
    } catch (const Data::Error& error) {
      EXPECT_EQ(error.kind(), Data::Error::Kind::unableToEncodeToStringUsingEncoding);
      EXPECT_EQ(error.encoding(), NSStringEncoding::utf8);
    }
    EXPECT_EQ(scripted.parseCalls, 0);
  }
}

TEST(QORTransformerTest, TextReadsAsTheStrictDecoderReadsIt) {
  // Mixes one, two, three and four-byte sequences around a longer ASCII run, so the reader's
  // decoding passes between them in both directions. The leading mark must be treated as the
  // strict decoder treats it, or later offsets would differ by one.
  const std::string text = "\xEF\xBB\xBF<r a=\"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\">long ASCII run, then \xF0\x9F\x98\x80\xE4\xB8\xAD</r>";
  QORTransformer reader{Data(text)};
  reader.transform();
  EXPECT_EQ(reader.nsString().utf16(), NSString::decodingUTF8(text)->utf16());
}

// These break XML's own rules: crossed tags, a repeated attribute, no root, two roots and an
// undeclared entity. The parser's error must come through unchanged in type. An empty document
// ends here too, whereas with the scripted parser, which reports success, it ends as an invalid
// state.
TEST(QORTransformerTest, MalformedXMLThrowsTheParsersError) {
  for (const char* document : {"<a><b></a>", "<a x='1' x='2'/>", "", "<a/><b/>", "<a>&nope;</a>"}) {
    QORTransformer reader{Data(std::string_view(document))};
    EXPECT_THROW(reader.transform(), NSXMLParser::Error) << document;
  }
}

TEST(QORTransformerTest, ExternalEntitiesShowNoFileContent) {
  std::string secret = testing::TempDir() + "ondrix-transformer-secret.txt";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // document that refers to it is read.
  std::ofstream(secret) << "top-secret";
  std::string document = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret +
                         "\">]>\n<r a=\"1\">&x;</r>\n";
  QORTransformer reader{Data(document)};
  std::shared_ptr<Node> root;
  try {
    root = reader.transform();
  } catch (const std::exception& error) {
    // Refusing the entity is an accepted outcome, provided the message does not quote the file.
    // Returning here also keeps the null root from being used below.
    EXPECT_EQ(std::string(error.what()).find("top-secret"), std::string::npos);
    return;
  }
  auto text = std::static_pointer_cast<TagNode>(root)->text();
  // Passes when the element has no text or a text without the file's content.
  EXPECT_FALSE(text && text->find("top-secret") != std::string::npos);
}

TEST(QORTransformerTest, EntityExpansionBombFailsWithTheParsersError) {
  std::string document = "<?xml version=\"1.0\"?>\n<!DOCTYPE l [<!ENTITY l0 \"lol\">";
  // Every level repeats the one below ten times, so l9 stands for 10^9 copies of "lol", about
  // three billion bytes from a document of well under a kilobyte. The test relies on the parser
  // giving up before expanding them.
  for (int i = 1; i < 10; ++i) {
    document += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k)
      document += "&l" + std::to_string(i - 1) + ";";
    document += "\">";
  }
  document += "]>\n<l>&l9;</l>\n";
  QORTransformer reader{Data(document)};
  EXPECT_THROW(reader.transform(), NSXMLParser::Error);
}

// Every tag's spans hold exactly its start and end tags, in every document of the corpus.
TEST(QORTransformerTest, CorpusDocumentsReadWithTagsLocated) {
  ONDRIX_NEED_CORPUS(corpus);
  int documents = 0;
  for (const auto& path : testsupport::interfaceDocumentsUnder(corpus)) {
    ++documents;
    SCOPED_TRACE(path.string());
    QORTransformer reader(URL::fileURLWithPath(path.string()));
    std::shared_ptr<Node> root;
    ASSERT_NO_THROW(root = reader.transform());
    // This refers to the reader's own string, so the reader has to stay in scope while the spans
    // are cut from it.
    const std::u16string& text = reader.nsString().utf16();
    std::vector<std::shared_ptr<Node>> nodes = root->allNodes();
    nodes.push_back(root);
    for (const auto& node : nodes) {
      auto tag = std::dynamic_pointer_cast<TagNode>(node);
      NodeLocalion start = node->locationStart();
      // Spans are half-open, so the length is end minus start. A start beyond the text makes
      // substr throw and fails the test.
      std::string opening = NSString(text.substr(std::size_t(start.start), std::size_t(start.end - start.start))).utf8();
      if (!tag) {
        EXPECT_TRUE(opening.starts_with("<!--") && opening.ends_with("-->")) << opening;
        continue;
      }
      EXPECT_TRUE(opening.starts_with("<" + tag->tag().name()) && opening.ends_with(">")) << opening;
      // An element without an end span must be self-closing, which its start tag has to show by
      // ending in "/>".
      if (auto end = node->locationEnd()) {
        std::string closing = NSString(text.substr(std::size_t(end->start), std::size_t(end->end - end->start))).utf8();
        EXPECT_TRUE(closing.starts_with("</" + tag->tag().name()) && closing.ends_with(">")) << closing;
      } else {
        EXPECT_TRUE(opening.ends_with("/>")) << opening;
      }
    }
  }
  // Keeps the test from passing on a corpus in which no document was found.
  EXPECT_GT(documents, 0);
}

} // namespace
} // namespace qo
