#include "Foundation/NSXMLParser.h"

#include "Foundation/UTF8Counting.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

namespace {

// External entities are refused while one of our parses runs on the thread;
// other users of the library keep the loader they had.
thread_local int refusingLoads = 0;
xmlExternalEntityLoader previousLoader = nullptr;

xmlParserInputPtr guardedLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
  if (refusingLoads > 0)
    return nullptr;
  return previousLoader ? previousLoader(url, id, ctxt) : nullptr;
}

void installGuardedLoader() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    previousLoader = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(guardedLoader);
  });
}

void silentGenericError(void*, const char*, ...) {}

// Offsets (in scalars) of line starts, and a cursor that makes the mostly
// increasing lookups of a parse amortised constant.
struct LineStarts {
  std::vector<std::int64_t> starts{0};
  mutable std::size_t hint = 0;

  // Index of the line holding the offset: the last start <= offset.
  std::size_t lineOf(std::int64_t offset) const {
    std::size_t n = starts.size();
    if (hint < n && starts[hint] <= offset && (hint + 1 == n || offset < starts[hint + 1]))
      return hint;
    if (hint + 1 < n && starts[hint + 1] <= offset && (hint + 2 == n || offset < starts[hint + 2]))
      return ++hint;
    auto it = std::upper_bound(starts.begin(), starts.end(), offset);
    hint = it == starts.begin() ? 0 : std::size_t(it - starts.begin()) - 1;
    return hint;
  }
};

// The delegate's interface over the events, with each view copied.
class DelegateEvents : public NSXMLParserEvents {
public:
  void startDocument(NSXMLParser& p) override { p.delegate()->parserDidStartDocument(p); }
  void startElement(NSXMLParser& p, std::string_view name, std::span<const Attribute> attributes) override {
    NSXMLParserDelegate::Attributes copied;
    copied.reserve(attributes.size());
    for (const Attribute& a : attributes)
      copied.emplace_back(a.name, a.value);
    p.delegate()->didStartElement(p, std::string(name), copied);
  }
  void endElement(NSXMLParser& p, std::string_view name) override { p.delegate()->didEndElement(p, std::string(name)); }
  void characters(NSXMLParser& p, std::string_view text) override { p.delegate()->foundCharacters(p, std::string(text)); }
  void comment(NSXMLParser& p, std::string_view text) override { p.delegate()->foundComment(p, std::string(text)); }
};

// Where the bytes that are not ASCII lie, in runs, with the continuation bytes before and through each run:
// the scalar offset of a byte offset follows from the nearest run before it, without counting the bytes
// between. The offsets of a parse mostly increase, so the search starts from the last answer.
struct WideRuns {
  struct Run {
    std::uint32_t start;
    std::uint32_t end;
    std::uint32_t continuationsBefore;
    std::uint32_t continuationsThrough;
  };
  std::vector<Run> runs;
  const unsigned char* bytes = nullptr;
  mutable std::size_t hint = 0;

  void build(std::string_view data) {
    bytes = reinterpret_cast<const unsigned char*>(data.data());
    const std::size_t n = data.size();
    std::uint32_t continuations = 0;
    std::size_t i = 0;
    while (i < n) {
      std::uint64_t word;
      while (i + 8 <= n && (std::memcpy(&word, bytes + i, sizeof word), (word & 0x8080808080808080ull) == 0))
        i += 8;
      while (i < n && bytes[i] < 0x80)
        ++i;
      if (i == n)
        break;
      const std::size_t start = i;
      const std::uint32_t before = continuations;
      for (; i < n && bytes[i] >= 0x80; ++i)
        continuations += (bytes[i] & 0xC0) == 0x80;
      runs.push_back({std::uint32_t(start), std::uint32_t(i), before, continuations});
    }
  }

  // Scalars (bytes that are not continuation bytes) before the byte offset.
  std::int64_t scalarOf(std::size_t byte) const {
    const std::size_t k = utf8::countBefore(runs, hint, [&](const Run& run) { return run.start < byte; });
    if (k == 0)
      return std::int64_t(byte);
    const Run& run = runs[k - 1];
    if (byte >= run.end)
      return std::int64_t(byte - run.continuationsThrough);
    const std::int64_t lead = utf8::leadBytes(bytes + run.start, bytes + byte);
    return std::int64_t(run.start - run.continuationsBefore) + lead;
  }
};

// Whether a document type is declared: it can stand only in the prolog, after the XML declaration,
// comments, processing instructions and white space, which are skipped here.
bool declaresDocumentType(std::string_view bytes) {
  std::size_t at = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (at < bytes.size()) {
    const char c = bytes[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++at;
      continue;
    }
    const std::string_view rest = bytes.substr(at);
    const std::string_view end = rest.substr(0, 4) == "<!--" ? "-->" : rest.substr(0, 2) == "<?" ? "?>" : "";
    if (end.empty())
      return rest.substr(0, 9) == "<!DOCTYPE";
    const std::size_t found = rest.find(end, 2);
    if (found == std::string_view::npos)
      return false;
    at += found + end.size();
  }
  return false;
}

// Whether the document's attributes are all written in its start tags, as they stand: it is read as UTF-8
// (no other encoding is detected from its first bytes), declares no document type (so no entity and no
// attribute defaults or types) and declares no namespace. For such a document the library's newer interface
// reports what the older one does, without copying every attribute value.
bool readsAsWritten(std::string_view bytes) {
  if (bytes.size() >= 4) {
    const xmlCharEncoding detected = xmlDetectCharEncoding(reinterpret_cast<const unsigned char*>(bytes.data()), 4);
    if (detected != XML_CHAR_ENCODING_NONE && detected != XML_CHAR_ENCODING_UTF8)
      return false;
  }
  return !declaresDocumentType(bytes) && bytes.find("xmlns") == std::string_view::npos;
}

} // namespace

struct NSXMLParser::Impl {
  NSXMLParser& owner;
  xmlParserCtxtPtr ctxt = nullptr;
  // libxml2 counts lines at LF only and starts its first column after a BOM: its lines' starts as byte
  // offsets. The reported place counts CRLF, LF and a lone CR each as one line end: those lines' starts in
  // scalars, made when a place is first asked for.
  LineStarts libraryLineStarts;
  mutable std::optional<LineStarts> lineStarts;
  WideRuns wide;
  std::string_view bytes;
  // The line of the last place set from the cursor, and the scalar offset of its start.
  std::size_t syncedLine = SIZE_MAX;
  std::int64_t syncedLineScalar = 0;
  // The byte offset of the event being delivered, where it lies in the bytes.
  std::optional<std::int64_t> eventByte;
  Place lastPlace;
  std::exception_ptr delegateException;
  std::optional<Error> lesserError;
  DelegateEvents delegateEvents;
  std::vector<NSXMLParserEvents::Attribute> attributes;
  // The names of an event of the newer interface that have a prefix, put together: the element's first.
  std::vector<std::string> prefixedNames;
  std::string endName;

  explicit Impl(NSXMLParser& owner) : owner(owner) {}

  void buildLineTables(std::string_view data) {
    bytes = data;
    auto s = reinterpret_cast<const unsigned char*>(data.data());
    const std::size_t n = data.size();
    const bool bom = n >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF;
    libraryLineStarts.starts.assign(1, bom ? 3 : 0);
    for (std::size_t i = 0; i < n;) {
      auto end = static_cast<const unsigned char*>(std::memchr(s + i, '\n', n - i));
      if (!end)
        break;
      i = std::size_t(end - s) + 1;
      libraryLineStarts.starts.push_back(std::int64_t(i));
    }
    wide.build(data);
  }

  // The reported lines: a line ends at CRLF, LF or a lone CR.
  const LineStarts& reportedLines() const {
    if (lineStarts)
      return *lineStarts;
    lineStarts.emplace();
    auto s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    if (!std::memchr(s, '\r', n)) {
      for (std::size_t k = 1; k < libraryLineStarts.starts.size(); ++k)
        lineStarts->starts.push_back(wide.scalarOf(std::size_t(libraryLineStarts.starts[k])));
      return *lineStarts;
    }
    std::int64_t scalar = 0;
    for (std::size_t i = 0; i < n; ++i) {
      unsigned char c = s[i];
      if ((c & 0xC0) == 0x80)
        continue;
      ++scalar;
      if (c == '\n' || (c == '\r' && !(i + 1 < n && s[i + 1] == '\n')))
        lineStarts->starts.push_back(scalar);
    }
    return *lineStarts;
  }

  std::int64_t scalarOfLibraryLine(std::size_t line) const {
    return wide.scalarOf(std::size_t(libraryLineStarts.starts[line]));
  }

  // The document's place in scalars, where libxml2's line is one of the lines of the bytes.
  std::optional<std::int64_t> scalarOffset() const {
    if (!ctxt || ctxt->inputNr < 1 || !ctxt->inputTab[0])
      return std::nullopt;
    xmlParserInputPtr input = ctxt->inputTab[0];
    std::int64_t line = std::max(input->line, 1);
    std::int64_t column = std::max(input->col, 1);
    if (std::size_t(line) > libraryLineStarts.starts.size())
      return std::nullopt;
    return scalarOfLibraryLine(std::size_t(line - 1)) + column - 1;
  }

  Place place() const {
    if (!ctxt || ctxt->inputNr < 1 || !ctxt->inputTab[0])
      return lastPlace;
    // The document's own input, also while an entity's text is being read.
    xmlParserInputPtr input = ctxt->inputTab[0];
    std::int64_t line = std::max(input->line, 1);
    std::int64_t column = std::max(input->col, 1);
    if (std::size_t(line) > libraryLineStarts.starts.size())
      return {line, column};
    std::int64_t offset = scalarOfLibraryLine(std::size_t(line - 1)) + column - 1;
    const LineStarts& lines = reportedLines();
    std::size_t index = lines.lineOf(offset);
    return {std::int64_t(index) + 1, offset - lines.starts[index] + 1};
  }

  // The byte offset of the document input's cursor, where that input reads the bytes as they are.
  std::optional<std::int64_t> cursorByte() const {
    if (!ctxt || ctxt->inputNr < 1 || !ctxt->inputTab[0])
      return std::nullopt;
    xmlParserInputPtr input = ctxt->inputTab[0];
    if (!input->cur || !input->base || (input->buf && input->buf->encoder))
      return std::nullopt;
    const std::int64_t offset = std::int64_t(input->consumed) + std::int64_t(input->cur - input->base);
    if (offset < 0 || std::size_t(offset) > bytes.size())
      return std::nullopt;
    return offset;
  }

  // A text of the library's as a view: of the bytes given to the parser where the text is a stretch of the
  // document input that reads them as they are (so it lives as long as they do), else of the library's buffer.
  std::string_view asBytes(const xmlChar* from, const xmlChar* to) const {
    const std::string_view text(reinterpret_cast<const char*>(from), std::size_t(to - from));
    if (!ctxt || ctxt->inputNr < 1 || !ctxt->inputTab[0])
      return text;
    xmlParserInputPtr input = ctxt->inputTab[0];
    if (!input->base || !input->end || from < input->base || to > input->end || (input->buf && input->buf->encoder))
      return text;
    const std::size_t offset = std::size_t(input->consumed) + std::size_t(from - input->base);
    if (offset + text.size() > bytes.size() || bytes.compare(offset, text.size(), text) != 0)
      return text;
    return bytes.substr(offset, text.size());
  }

  // Where a run of character data ends: past its last byte when it is a view of the document's input (the
  // cursor may still be at its start), else at the cursor.
  std::optional<std::int64_t> runEndByte(const xmlChar* text, int length) const {
    if (ctxt && ctxt->inputNr >= 1 && ctxt->inputTab[0]) {
      xmlParserInputPtr input = ctxt->inputTab[0];
      if (input->base && input->end && text >= input->base && text < input->end && cursorByte()) {
        const std::int64_t offset = std::int64_t(input->consumed) + std::int64_t(text - input->base) + length;
        if (std::size_t(offset) <= bytes.size())
          return offset;
      }
    }
    return cursorByte();
  }

  // Where the input's byte cursor is exact (at element events), sets libxml2's
  // line and column from it: some of its fast paths count a non-ASCII name's
  // bytes as columns, which would shift every later place on the line.
  void syncPlaceWithCursor() {
    if (!ctxt || ctxt->inputNr != 1 || !ctxt->input || !ctxt->input->cur || !ctxt->input->base)
      return;
    xmlParserInputPtr input = ctxt->input;
    std::size_t offset = std::min(std::size_t(input->consumed) + std::size_t(input->cur - input->base), bytes.size());
    std::size_t line = libraryLineStarts.lineOf(std::int64_t(offset));
    if (line != syncedLine) {
      syncedLine = line;
      syncedLineScalar = scalarOfLibraryLine(line);
    }
    input->line = int(line + 1);
    input->col = int(wide.scalarOf(offset) - syncedLineScalar + 1);
  }

  static Impl& of(void* context) {
    auto ctxt = static_cast<xmlParserCtxtPtr>(context);
    return *static_cast<Impl*>(ctxt->_private);
  }

  NSXMLParserEvents* receiver() {
    if (owner.events_)
      return owner.events_;
    return owner.delegate_ ? &delegateEvents : nullptr;
  }

  // Runs one event call at the byte offset given (none where the place is not one of the bytes); an exception
  // stops the parse and is kept for parse().
  template <typename Call>
  static void deliver(void* context, std::optional<std::int64_t> byte, Call call) {
    Impl& impl = of(context);
    NSXMLParserEvents* events = impl.receiver();
    if (!events || impl.delegateException)
      return;
    impl.eventByte = byte;
    try {
      call(*events, impl.owner);
    } catch (...) {
      impl.delegateException = std::current_exception();
      xmlStopParser(impl.ctxt);
    }
    impl.eventByte.reset();
  }

  static std::string_view view(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
  }

  static void startDocument(void* context) {
    xmlSAX2StartDocument(context); // keeps entity declarations of the internal subset
    deliver(context, of(context).cursorByte(), [](NSXMLParserEvents& e, NSXMLParser& p) { e.startDocument(p); });
  }

  static void startElement(void* context, const xmlChar* name, const xmlChar** atts) {
    Impl& impl = of(context);
    impl.syncPlaceWithCursor();
    impl.attributes.clear();
    for (const xmlChar** a = atts; a && a[0]; a += 2)
      impl.attributes.push_back({view(a[0]), view(a[1])});
    deliver(context, impl.cursorByte(), [&](NSXMLParserEvents& e, NSXMLParser& p) { e.startElement(p, view(name), impl.attributes); });
  }

  static void endElement(void* context, const xmlChar* name) {
    Impl& impl = of(context);
    impl.syncPlaceWithCursor();
    deliver(context, impl.cursorByte(), [&](NSXMLParserEvents& e, NSXMLParser& p) { e.endElement(p, view(name)); });
  }

  // A name as written from the library's prefix and local part: a name written without a colon has no prefix,
  // and the library keeps any other colon in the local part.
  static std::string_view qualifiedName(std::string& buffer, const xmlChar* localName, const xmlChar* prefix) {
    if (!prefix)
      return view(localName);
    buffer.assign(view(prefix));
    buffer += ':';
    buffer += view(localName);
    return buffer;
  }

  // The events of the library's newer interface, for documents that declare no namespace and no document
  // type (see readsAsWritten): their attributes are then those of the start tag as written, in order, and
  // their values are handed over as views of the bytes where no entity changed them, uncopied.
  static void startElementNs(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*,
                             int, const xmlChar**, int count, int, const xmlChar** attributes) {
    Impl& impl = of(context);
    impl.syncPlaceWithCursor();
    impl.attributes.clear();
    if (impl.prefixedNames.size() < std::size_t(count) + 1)
      impl.prefixedNames.resize(std::size_t(count) + 1);
    for (int i = 0; i < count; ++i) {
      const xmlChar** attribute = attributes + 5 * i;
      const auto name = qualifiedName(impl.prefixedNames[std::size_t(i) + 1], attribute[0], attribute[1]);
      impl.attributes.push_back({name, impl.asBytes(attribute[3], attribute[4])});
    }
    const auto name = qualifiedName(impl.prefixedNames[0], localName, prefix);
    deliver(context, impl.cursorByte(),
            [&](NSXMLParserEvents& e, NSXMLParser& p) { e.startElement(p, name, impl.attributes); });
  }

  static void endElementNs(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*) {
    Impl& impl = of(context);
    impl.syncPlaceWithCursor();
    const auto name = qualifiedName(impl.endName, localName, prefix);
    deliver(context, impl.cursorByte(), [&](NSXMLParserEvents& e, NSXMLParser& p) { e.endElement(p, name); });
  }

  static void characters(void* context, const xmlChar* text, int length) {
    std::string_view run(reinterpret_cast<const char*>(text), std::size_t(length));
    deliver(context, of(context).runEndByte(text, length), [&](NSXMLParserEvents& e, NSXMLParser& p) { e.characters(p, run); });
  }

  static void comment(void* context, const xmlChar* text) {
    deliver(context, of(context).cursorByte(), [&](NSXMLParserEvents& e, NSXMLParser& p) { e.comment(p, view(text)); });
  }

  // The first fatal error is the parse's error and stops it; a lesser error
  // counts only when it left the document not well-formed.
  static void structuredError(void* context, xmlErrorPtr error) {
    if (!error || error->level < XML_ERR_ERROR)
      return;
    Impl& impl = of(context);
    // Prefixes need no declaration here, as for the older interface, which checks none.
    if (error->domain == XML_FROM_NAMESPACE)
      return;
    if (impl.owner.error_)
      return;
    std::string reason = error->message ? error->message : "XML parse error";
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
      reason.pop_back();
    Place at = impl.place();
    if (error->level != XML_ERR_FATAL) {
      if (!impl.lesserError)
        impl.lesserError.emplace(error->code, at.line, at.column, reason);
      return;
    }
    impl.owner.error_.emplace(error->code, at.line, at.column, reason);
    // A conversion error comes from inside the switch of the input's encoding, which goes on using the
    // input that stopping would free; the parser halts by itself after it.
    if (error->domain != XML_FROM_I18N)
      xmlStopParser(impl.ctxt);
  }
};

NSXMLParser::Error::Error(int code, std::int64_t line, std::int64_t column, const std::string& reason)
    : std::runtime_error("XML parser error " + std::to_string(code) + " at line " + std::to_string(line) +
                         ", column " + std::to_string(column) + ": " + reason),
      code_(code), line_(line), column_(column), reason_(reason) {}

NSXMLParser::NSXMLParser(Data data) : data_(std::move(data)), impl_(std::make_unique<Impl>(*this)) {}

NSXMLParser::~NSXMLParser() = default;

bool NSXMLParser::parse() {
  if (hasRun_)
    return false;
  hasRun_ = true;
  installGuardedLoader();
  if (data_.count() > std::size_t(std::numeric_limits<int>::max())) {
    error_.emplace(XML_ERR_NO_MEMORY, 1, 1, "Document too large");
    return false;
  }
  if (data_.isEmpty()) {
    error_.emplace(XML_ERR_DOCUMENT_EMPTY, 1, 1, "Document is empty");
    return false;
  }
  impl_->buildLineTables(data_.view());

  xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(
      data_.view().data(), int(data_.count()));
  if (!ctxt) {
    error_.emplace(XML_ERR_NO_MEMORY, 1, 1, "Unable to create the parser");
    return false;
  }
  // The older element callbacks give names as written, with their prefixes, and
  // keep namespace declarations among the attributes in document order; the newer
  // ones serve documents where both agree. Errors reach the structured handler
  // installed for the thread during the parse.
  xmlSAXHandler sax;
  std::memset(&sax, 0, sizeof sax);
  if (readsAsWritten(data_.view())) {
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &Impl::startElementNs;
    sax.endElementNs = &Impl::endElementNs;
  } else {
    sax.initialized = 1;
    sax.startElement = &Impl::startElement;
    sax.endElement = &Impl::endElement;
  }
  sax.startDocument = &Impl::startDocument;
  sax.characters = &Impl::characters;
  sax.ignorableWhitespace = &Impl::characters;
  sax.comment = &Impl::comment;
  sax.internalSubset = xmlSAX2InternalSubset;
  sax.entityDecl = xmlSAX2EntityDecl;
  sax.getEntity = xmlSAX2GetEntity;
  sax.getParameterEntity = xmlSAX2GetParameterEntity;
  std::memcpy(ctxt->sax, &sax, sizeof sax);
  ctxt->_private = impl_.get();
  xmlCtxtUseOptions(ctxt, XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_IGNORE_ENC);

  xmlGenericErrorFunc oldErrorFunc = xmlGenericError;
  void* oldErrorContext = xmlGenericErrorContext;
  xmlStructuredErrorFunc oldStructuredFunc = xmlStructuredError;
  void* oldStructuredContext = xmlStructuredErrorContext;
  xmlSetGenericErrorFunc(nullptr, silentGenericError);
  xmlSetStructuredErrorFunc(ctxt, &Impl::structuredError);
  ++refusingLoads;
  impl_->ctxt = ctxt;
  xmlParseDocument(ctxt);
  impl_->lastPlace = impl_->place();
  impl_->ctxt = nullptr;
  --refusingLoads;
  xmlSetStructuredErrorFunc(oldStructuredContext, oldStructuredFunc);
  xmlSetGenericErrorFunc(oldErrorContext, oldErrorFunc);

  if (!error_ && !impl_->delegateException && !ctxt->wellFormed) {
    if (impl_->lesserError)
      error_ = impl_->lesserError;
    else
      error_.emplace(ctxt->errNo ? ctxt->errNo : XML_ERR_INTERNAL_ERROR, impl_->lastPlace.line,
                     impl_->lastPlace.column, "XML parse error");
  }
  if (ctxt->myDoc) {
    xmlFreeDoc(ctxt->myDoc);
    ctxt->myDoc = nullptr;
  }
  xmlFreeParserCtxt(ctxt);

  if (impl_->delegateException)
    std::rethrow_exception(impl_->delegateException);
  return !error_;
}

void NSXMLParser::abortParsing() {
  if (!impl_->ctxt)
    return;
  if (!error_) {
    Place at = impl_->place();
    error_.emplace(Error::delegateAbortedParse, at.line, at.column, "The delegate aborted the parse");
  }
  xmlStopParser(impl_->ctxt);
}

NSXMLParser::Place NSXMLParser::currentPlace() const {
  return impl_->place();
}

std::optional<std::int64_t> NSXMLParser::scalarOffset() const {
  return impl_->scalarOffset();
}

std::optional<std::int64_t> NSXMLParser::byteOffset() const {
  return impl_->eventByte;
}

std::int64_t NSXMLParser::lineNumber() const {
  return currentPlace().line;
}

std::int64_t NSXMLParser::columnNumber() const {
  return currentPlace().column;
}
