/*
 * Feeds short documents to the parser and compares the full list of events with the expected one,
 * places included. Recorder receives them through the delegate, EventRecorder through the event
 * interface, and both turn a call into a line of text that holds the kind, the name and the place
 * at that moment. The parse helper runs one document with a fresh parser and returns the outcome,
 * the recording and the error together. The expected places follow one pattern: a start lies on
 * the ">" or "/" that ends the tag, everything else just behind its last character.
 */
#include "Foundation/NSXMLParser.h"
#include "Foundation/URL.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace {

// Records every event with the parser's place as "kind name@line:column".
class Recorder : public NSXMLParserDelegate {
public:
  std::vector<std::string> events;
  // One entry for each start event, also when there are no attributes, so entry 2 belongs to the
  // third element that starts.
  std::vector<Attributes> attributes;
  std::string text;
  // Called after the event has been recorded, so a test that aborts or throws from here still
  // finds that start in the list.
  std::function<void(NSXMLParser&, const std::string&)> onStart;

  void parserDidStartDocument(NSXMLParser& p) override { record(p, "doc", ""); }
  void didStartElement(NSXMLParser& p, const std::string& name, const Attributes& a) override {
    record(p, "start", name);
    attributes.push_back(a);
    if (onStart)
      onStart(p, name);
  }
  void didEndElement(NSXMLParser& p, const std::string& name) override { record(p, "end", name); }
  // The text is left out of the event and collected apart, because a run may arrive in several
  // pieces; the places show where each piece ended.
  void foundCharacters(NSXMLParser& p, const std::string& s) override {
    record(p, "chars", "");
    text += s;
  }
  void foundComment(NSXMLParser& p, const std::string& s) override { record(p, "comment", s); }

private:
  void record(NSXMLParser& p, const std::string& kind, const std::string& name) {
    std::string event = kind;
    if (!name.empty())
      event += " " + name;
    events.push_back(event + "@" + std::to_string(p.lineNumber()) + ":" + std::to_string(p.columnNumber()));
  }
};

struct Parsed {
  bool ok;
  Recorder recorder;
  std::optional<NSXMLParser::Error> error;
};

Parsed parse(const std::string& document, std::function<void(NSXMLParser&, const std::string&)> onStart = {}) {
  Parsed result;
  result.recorder.onStart = std::move(onStart);
  // The parser points at the recorder inside the result. It is declared later and so destroyed
  // first, and the error is taken before that.
  NSXMLParser parser{Data(document)};
  parser.setDelegate(&result.recorder);
  result.ok = parser.parse();
  result.error = parser.parserError();
  return result;
}

std::string withLineEnds(std::string text, const std::string& lineEnd) {
  std::string out;
  for (char c : text)
    out += c == '\n' ? lineEnd : std::string(1, c);
  return out;
}

struct PlaceCase {
  const char* name;
  std::string document;
};

class NSXMLParserPlaceTest : public testing::TestWithParam<PlaceCase> {};

// Columns count scalars; CRLF, LF and a lone CR each end one line.
TEST_P(NSXMLParserPlaceTest, PlacesFollowTheLinesOfTheText) {
  Parsed parsed = parse(GetParam().document);
  ASSERT_TRUE(parsed.ok);
  EXPECT_EQ(parsed.recorder.events,
            (std::vector<std::string>{"doc@2:1", "comment  é @2:11", "start r@3:9", "chars@3:11",
                                      "start b@3:13", "end b@3:15", "chars@4:1", "start c@4:3",
                                      "end c@4:8", "end r@4:12"}));
}

const std::string placeDocument = "<?xml version=\"1.0\"?>\n<!-- é -->\n<r a=\"é\">x<b/>\n<c></c></r>\n";

INSTANTIATE_TEST_SUITE_P(LineEnds, NSXMLParserPlaceTest,
                         testing::Values(PlaceCase{"LF", placeDocument},
                                         PlaceCase{"CRLF", withLineEnds(placeDocument, "\r\n")},
                                         PlaceCase{"CR", withLineEnds(placeDocument, "\r")},
                                         PlaceCase{"BOM", "\xEF\xBB\xBF" + placeDocument}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NSXMLParserTest, ByteOrderMarkCountsAsTheFirstColumn) {
  Parsed parsed = parse("\xEF\xBB\xBF<r>x</r>");
  ASSERT_TRUE(parsed.ok);
  // The mark takes column 1, so the tag fills columns 2 to 4 and the start is at 4, one more than
  // without it.
  EXPECT_EQ(parsed.recorder.events,
            (std::vector<std::string>{"doc@1:2", "start r@1:4", "chars@1:6", "end r@1:10"}));
}

TEST(NSXMLParserTest, NonASCIINamesDoNotShiftLaterPlaces) {
  Parsed parsed = parse("<r><é></é><😀 a='ü'/><b></b></r>");
  ASSERT_TRUE(parsed.ok);
  // The emoji has four bytes and still counts as one column: its tag begins at column 11 and
  // reaches its "/" at 19. Counting bytes would move it and all that follows.
  EXPECT_EQ(parsed.recorder.events,
            (std::vector<std::string>{"doc@1:1", "start r@1:3", "start é@1:6", "end é@1:11", "start 😀@1:19",
                                      "end 😀@1:21", "start b@1:23", "end b@1:28", "end r@1:32"}));
}

TEST(NSXMLParserTest, MixedLineEndsInsideTextAndAttributes) {
  Parsed parsed = parse("<r>\r\n<a>\r\r\n\r</a>\n\r<b x=\"1\r\n2\"/>\r</r>");
  ASSERT_TRUE(parsed.ok);
  EXPECT_EQ(parsed.recorder.events,
            (std::vector<std::string>{"doc@1:1", "start r@1:3", "chars@2:1", "start a@2:3", "chars@5:1",
                                      "end a@5:5", "chars@6:1", "chars@7:1", "start b@8:3", "end b@8:5",
                                      "chars@9:1", "end r@9:5"}));
  // Seven line ends in the text, each given as one line feed.
  EXPECT_EQ(parsed.recorder.text, "\n\n\n\n\n\n\n");
  EXPECT_EQ(parsed.recorder.attributes[2], (NSXMLParserDelegate::Attributes{{"x", "1 2"}}));
}

TEST(NSXMLParserTest, AttributesKeepDocumentOrderAndNamesAsWritten) {
  Parsed parsed = parse("<p:r z='1' xmlns:p='urn:p' a='2' p:m='&amp;&lt;&#233;'/>");
  ASSERT_TRUE(parsed.ok);
  EXPECT_EQ(parsed.recorder.events[1], "start p:r@1:55");
  // The declaration stays between its neighbours as an ordinary attribute; the values have their
  // entities and character references replaced.
  EXPECT_EQ(parsed.recorder.attributes[0],
            (NSXMLParserDelegate::Attributes{{"z", "1"}, {"xmlns:p", "urn:p"}, {"a", "2"}, {"p:m", "&<é"}}));
}

// Namespaces change nothing of what is reported: declarations stay attributes where they are written, also
// those the library refuses or drops (empty, or binding a reserved prefix); prefixes need no declaration;
// names that are not qualified names are as written; the defaults and types the document type declares for
// attributes add none and change no value.
TEST(NSXMLParserTest, NamespacesLeaveNamesAndAttributesAsWritten) {
  using A = NSXMLParserDelegate::Attributes;
  struct Case {
    std::string document;
    std::vector<std::string> starts;
    std::vector<A> attributes;
  };
  // A case holds the document, the names of its elements in order, and one attribute list for each
  // of them. The last case declares a default for k and a list type for t: k must not appear, and
  // the spaces in t must stay.
  const std::vector<Case> cases = {
      {"<r xmlns='urn:d' a='1' xmlns:x = \"urn:x\" x:b='&amp;2' xmlns:y='urn:&#233;'><x:c y:d='3' xmlns:z='urn:z'/></r>",
       {"r", "x:c"},
       {A{{"xmlns", "urn:d"}, {"a", "1"}, {"xmlns:x", "urn:x"}, {"x:b", "&2"}, {"xmlns:y", "urn:\xC3\xA9"}},
        A{{"y:d", "3"}, {"xmlns:z", "urn:z"}}}},
      {"<r><u:v w:k='1'/><e xmlns:xml='http://www.w3.org/XML/1998/namespace' xml:lang='en'/>"
       "<f xmlns:q='' q:a='x>y' xmlns=''/></r>",
       {"r", "u:v", "e", "f"},
       {A{}, A{{"w:k", "1"}}, A{{"xmlns:xml", "http://www.w3.org/XML/1998/namespace"}, {"xml:lang", "en"}},
        A{{"xmlns:q", ""}, {"q:a", "x>y"}, {"xmlns", ""}}}},
      {"<a:b:c xmlns:a='urn:a'><:d/><a: /><a:1x/></a:b:c>",
       {"a:b:c", ":d", "a:", "a:1x"},
       {A{{"xmlns:a", "urn:a"}}, A{}, A{}, A{}}},
      {"<!DOCTYPE r [<!ATTLIST e xmlns:d CDATA 'urn:d' t NMTOKENS #IMPLIED k CDATA 'k'>]><r><e t='  a   b '/></r>",
       {"r", "e"},
       {A{}, A{{"t", "  a   b "}}}},
  };
  for (const Case& c : cases) {
    Parsed parsed = parse(c.document);
    EXPECT_TRUE(parsed.ok) << c.document;
    std::vector<std::string> starts;
    // Keeps the name alone: "start " has six characters, so "start x:c@1:80" gives "x:c".
    for (const std::string& event : parsed.recorder.events)
      if (event.rfind("start ", 0) == 0)
        starts.push_back(event.substr(6, event.find('@') - 6));
    EXPECT_EQ(starts, c.starts) << c.document;
    EXPECT_EQ(parsed.recorder.attributes, c.attributes) << c.document;
  }
}

TEST(NSXMLParserTest, EntitiesAreSubstitutedAndCDATAIsText) {
  Data fixture = Data::contentsOfURL(URL::fileURLWithPath(ONDRIX_TEST_DIR "/Fixtures/entities.xml"));
  Parsed parsed = parse(std::string(fixture.view()));
  ASSERT_TRUE(parsed.ok);
  EXPECT_EQ(parsed.recorder.attributes[0], (NSXMLParserDelegate::Attributes{{"a", "x & y < z"}, {"b", "hé"}}));
  EXPECT_EQ(parsed.recorder.text, "hé&<c/>");
}

TEST(NSXMLParserTest, ExternalEntitiesAreNeverRead) {
  std::string secretPath = testing::TempDir() + "ondrix-secret.txt";
  // The file exists and can be read, so an entity that was loaded would show up as this text and
  // could not fail unnoticed.
  std::ofstream(secretPath) << "top-secret";
  const std::string url = "file://" + secretPath;
  const std::vector<std::string> documents = {
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + url + "\">]><r a=\"1\">&x;</r>",
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + url + "\"> %p;]><r/>",
      "<!DOCTYPE r SYSTEM \"" + url + "\"><r>&x;</r>",
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"http://127.0.0.1:9/x\">]><r>&x;</r>",
  };
  for (const std::string& document : documents) {
    Parsed parsed = parse(document);
    // Whether such a document parses is left open; what counts is that the file's contents appear
    // neither in the text nor in an attribute.
    EXPECT_EQ(parsed.recorder.text.find("top-secret"), std::string::npos) << document;
    for (const auto& attributes : parsed.recorder.attributes)
      for (const auto& [name, value] : attributes)
        EXPECT_EQ(value.find("top-secret"), std::string::npos) << document;
  }
}

TEST(NSXMLParserTest, EntityExpansionIsBounded) {
  std::string document = "<!DOCTYPE lolz [<!ENTITY lol0 \"lol\">";
  // Each entity repeats the one before it ten times, so lol9 stands for 10^9 copies of "lol",
  // three billion characters from a document of under a thousand.
  for (int i = 1; i < 10; ++i) {
    document += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k)
      document += "&lol" + std::to_string(i - 1) + ";";
    document += "\">";
  }
  document += "]><lolz>&lol9;</lolz>";
  Parsed parsed = parse(document);
  EXPECT_FALSE(parsed.ok);
  ASSERT_TRUE(parsed.error);
  // Some text may be delivered before the limit stops the parse, but no more than a tiny part of
  // the expansion.
  EXPECT_LT(parsed.recorder.text.size(), 100000u);
}

struct ErrorCase {
  const char* name;
  std::string document;
  int code;
  std::int64_t line;
};

class NSXMLParserErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(NSXMLParserErrorTest, MalformedDocumentsFailWithTheFirstFatalError) {
  const ErrorCase& c = GetParam();
  Parsed parsed = parse(c.document);
  EXPECT_FALSE(parsed.ok);
  ASSERT_TRUE(parsed.error);
  EXPECT_EQ(parsed.error->code(), c.code);
  EXPECT_EQ(parsed.error->line(), c.line);
  EXPECT_FALSE(parsed.error->reason().empty());
  // The text from what() has to contain the reason, as that is all a caller sees who catches it as
  // a plain exception.
  EXPECT_NE(std::string(parsed.error->what()).find(parsed.error->reason()), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Documents, NSXMLParserErrorTest,
                         testing::Values(ErrorCase{"empty", "", 4, 1},
                                         ErrorCase{"mismatchedTag", "<r>\n<a></b></r>", 76, 2},
                                         ErrorCase{"duplicateAttribute", "<r a='1' a='2'/>", 42, 1},
                                         ErrorCase{"undefinedEntity", "<r>\r\n&nope;</r>", 26, 2},
                                         ErrorCase{"unclosedRoot", "<r>", 77, 1},
                                         ErrorCase{"twoRoots", "<a/><b/>", 5, 1},
                                         // Taken for UCS-4 by its first bytes, then not convertible.
                                         ErrorCase{"notUCS4", std::string("\0\0\0<k\0\0\n", 8), 6003, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NSXMLParserTest, AbortStopsEventsAndReportsTheAbort) {
  Parsed parsed = parse("<r><a/><b/></r>", [](NSXMLParser& p, const std::string& name) {
    if (name == "a")
      p.abortParsing();
  });
  EXPECT_FALSE(parsed.ok);
  // Not even the end of <a/> follows, although the element is already complete in the text.
  EXPECT_EQ(parsed.recorder.events, (std::vector<std::string>{"doc@1:1", "start r@1:3", "start a@1:6"}));
  ASSERT_TRUE(parsed.error);
  EXPECT_EQ(parsed.error->code(), NSXMLParser::Error::delegateAbortedParse);
}

TEST(NSXMLParserTest, DelegateExceptionsStopTheParseAndPassOn) {
  Recorder recorder;
  recorder.onStart = [](NSXMLParser&, const std::string&) { throw std::logic_error("stop"); };
  NSXMLParser parser{Data("<r><a/></r>")};
  parser.setDelegate(&recorder);
  EXPECT_THROW(parser.parse(), std::logic_error);
  // The document start and the start of r, which was recorded before the throw. The exception
  // reaches the caller of parse, and no event comes after it.
  EXPECT_EQ(recorder.events.size(), 2u);
}

// Records the events as "kind name attribute=value…@scalar offset", each view copied during its call.
class EventRecorder : public NSXMLParserEvents {
public:
  std::vector<std::string> events;

  void startDocument(NSXMLParser& p) override { record(p, "doc", ""); }
  void startElement(NSXMLParser& p, std::string_view name, std::span<const Attribute> attributes) override {
    // The name and the attributes are views into the parser's memory, so they are copied into one
    // string before the call returns.
    std::string text(name);
    for (const Attribute& a : attributes)
      text += " " + std::string(a.name) + "=" + std::string(a.value);
    record(p, "start", text);
  }
  void endElement(NSXMLParser& p, std::string_view name) override { record(p, "end", name); }
  void characters(NSXMLParser& p, std::string_view text) override { record(p, "chars", text); }
  void comment(NSXMLParser& p, std::string_view text) override { record(p, "comment", text); }

private:
  void record(NSXMLParser& p, std::string_view kind, std::string_view text) {
    // Both offsets may be absent, which is written as "none", so an event without a place would
    // show in the comparison.
    std::optional<std::int64_t> offset = p.scalarOffset();
    std::optional<std::int64_t> byte = p.byteOffset();
    events.push_back(std::string(kind) + " " + std::string(text) + "@" + (offset ? std::to_string(*offset) : "none") +
                     "/" + (byte ? std::to_string(*byte) : "none"));
  }
};

// The events carry what the delegate is given, and the place as scalars from the start of the bytes (a byte
// order mark is one) and as bytes, past scalars of several bytes and every kind of line end: a run of text
// ends where its bytes end, also where the parser's cursor is still at its start, and a lone CR read as a
// line feed ends at the cursor. The delegate is not called.
TEST(NSXMLParserTest, EventsGiveTheirPlaceAsScalarAndByteOffsets) {
  // Places are "scalars/bytes" from 0. In the first document é adds one byte, so the ">" of r is
  // at 8/9; the emoji adds three more, so its text ends at 10/14. The CRLF gives one line feed but
  // moves both counts by two, to 16/20.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"<r a='\xC3\xA9'>\xF0\x9F\x98\x80<b/>\r\n<!--\xC3\xBC--></r>",
       {"doc @0/0", "start r a=\xC3\xA9@8/9", "chars \xF0\x9F\x98\x80@10/14", "start b@12/16", "end b@14/18",
        "chars \n@16/20", "comment \xC3\xBC@24/29", "end r@28/33"}},
      {"\xEF\xBB\xBF<r>\rx</r>", {"doc @1/3", "start r@3/5", "chars \nx@6/8", "end r@10/12"}},
      {"<r>ab\n<\xC3\xA9>c</\xC3\xA9>&amp;</r>",
       {"doc @0/0", "start r@2/2", "chars ab\n@6/6", "start \xC3\xA9@8/9", "chars c@10/11", "end \xC3\xA9@14/16",
        "chars &@19/21", "end r@23/25"}},
  };
  for (const auto& [document, expected] : cases) {
    Recorder delegate;
    EventRecorder events;
    NSXMLParser parser{Data(document)};
    parser.setDelegate(&delegate);
    parser.setEvents(&events);
    EXPECT_TRUE(parser.parse());
    EXPECT_EQ(events.events, expected) << document;
    // The delegate stays set during the parse, so an empty list shows that the event interface
    // takes its place and does not add to it.
    EXPECT_TRUE(delegate.events.empty());
    // A place exists only while the document is being parsed.
    EXPECT_FALSE(parser.scalarOffset());
    EXPECT_FALSE(parser.byteOffset());
  }
}

// A document that declares no namespace and no document type is read through the library's newer interface,
// any other through the older one, and both report the same: names and attributes as written, values with
// their entities replaced and their line ends and tabs as spaces, the same places and the same first error
// (but for one message, below).
// A comment after the end that names a namespace declaration sends the same document down the older road.
TEST(NSXMLParserTest, BothInterfacesOfTheLibraryReportTheSame) {
  const std::vector<std::string> documents = {
      "<a:b:c><:d/><a: /><a:1x/><u:v w:k='1' :z='2' q:='3' a:b:c='4' p:1='5'/><x::y/><x:y:/></a:b:c>",
      "<r a='x&#10;y\tz' b='&amp;&lt;&#233;' c='caf\xC3\xA9' d=\"a\r\nb\" \xC3\xA9='\xF0\x9F\x98\x80'>"
      "<s xml:lang='en' k=''/></r>",
      "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>\n<!-- x -->\n<r>\n  <p:q p:a='1'>t&amp;u</p:q>\r\n</r>",
      "<r a='1' a='2'/>",
      "<r p:a='1' p:a='2'/>",
      "<r a='1\x01'/>",
      "<r a=1/>",
      "<r a='<'/>",
      "<r a='1'b='2'/>",
  };
  for (const std::string& document : documents) {
    Parsed newer = parse(document);
    Parsed older = parse(document + "<!-- xmlns -->");
    std::vector<std::string> events = older.recorder.events;
    // The added comment is an event of its own and must go before the lists are compared. A
    // document that fails earlier never gets to it, so the last event is looked at first.
    if (!events.empty() && events.back().rfind("comment", 0) == 0)
      events.pop_back();
    EXPECT_EQ(newer.ok, older.ok) << document;
    EXPECT_EQ(newer.recorder.events, events) << document;
    EXPECT_EQ(newer.recorder.attributes, older.recorder.attributes) << document;
    // An assertion that ends the test, because the lines below read both errors.
    ASSERT_EQ(newer.error.has_value(), older.error.has_value()) << document;
    if (newer.error) {
      EXPECT_EQ(newer.error->code(), older.error->code()) << document;
      EXPECT_EQ(newer.error->line(), older.error->line()) << document;
      EXPECT_EQ(newer.error->column(), older.error->column()) << document;
      EXPECT_EQ(newer.error->reason(), older.error->reason()) << document;
    }
  }
  // Where they differ the newer one is right: an end tag that does not match names the line of the start tag,
  // where the older one says line 0.
  Parsed mismatched = parse("<r>\n<a></b></r>");
  ASSERT_TRUE(mismatched.error);
  EXPECT_EQ(mismatched.error->reason(), "Opening and ending tag mismatch: a line 2 and b");
}

TEST(NSXMLParserTest, RunsOnce) {
  Recorder recorder;
  NSXMLParser parser{Data("<r/>")};
  parser.setDelegate(&recorder);
  EXPECT_TRUE(parser.parse());
  EXPECT_FALSE(parser.parse());
  // Document start, element start and element end. The second call returns false and adds nothing,
  // so a new document needs a new parser.
  EXPECT_EQ(recorder.events.size(), 3u);
}

} // namespace
