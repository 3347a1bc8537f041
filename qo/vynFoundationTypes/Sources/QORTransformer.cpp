#include "vynFoundationTypes/QORTransformer.h"

#include "vynFoundationTypes/CommentNode.h"
#include "vynFoundationTypes/TagNode.h"
#include "vynFoundationTypes/TextKitLog.h"

#include "vynRuntime/RuntimeInfo.h"

#include "Foundation/UTF8Counting.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_set>

namespace qo {

namespace {

// Walks valid or invalid UTF-8 as runs of ASCII and runs of other bytes, [from, to) each: a scalar's sequence
// never holds an ASCII byte, so each run of other bytes can go through the strict decoder on its own. Stops
// with false at the first run of other bytes that the callback refuses.
template <typename ASCIIRun, typename OtherRun>
bool forEachRun(std::string_view utf8, ASCIIRun asciiRun, OtherRun otherRun) {
  auto s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    const std::size_t start = i;
    while (i < n) {
      std::uint64_t word;
      if (i + 8 <= n && (std::memcpy(&word, s + i, sizeof word), (word & 0x8080808080808080ull) == 0))
        i += 8;
      else if (s[i] < 0x80)
        ++i;
      else
        break;
    }
    if (i > start)
      asciiRun(start, i);
    if (i == n)
      break;
    std::size_t end = i + 1;
    while (end < n && s[end] >= 0x80)
      ++end;
    if (!otherRun(i, end))
      return false;
    i = end;
  }
  return true;
}

// The bytes as UTF-16, or none when they are not UTF-8.
std::optional<NSString> decodedText(std::string_view utf8) {
  // UTF-16 takes at most one unit per byte.
  std::u16string units(utf8.size(), u'\0');
  char16_t* out = units.data();
  const bool valid = forEachRun(
      utf8,
      [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k)
          *out++ = static_cast<unsigned char>(utf8[k]);
      },
      [&](std::size_t from, std::size_t to) {
        const std::optional<NSString> run = NSString::decodingUTF8(utf8.substr(from, to - from));
        if (run)
          out = std::copy(run->utf16().begin(), run->utf16().end(), out);
        return run.has_value();
      });
  if (!valid)
    return std::nullopt;
  units.resize(std::size_t(out - units.data()));
  return NSString(std::move(units));
}

// The nearest occurrence of the lead followed by the name that ends at or before the position and starts at or
// after the lower bound. The lead is not empty.
std::optional<NSRange> searchBackwardIn(std::string_view text, std::string_view lead, std::string_view name,
                                        NSInteger lower, NSInteger position) {
  const auto length = NSInteger(lead.size() + name.size());
  for (NSInteger at = position - length; at >= lower; --at) {
    const void* found = memrchr(text.data() + lower, lead.front(), std::size_t(at - lower + 1));
    if (!found)
      return std::nullopt;
    at = static_cast<const char*>(found) - text.data();
    if (text.substr(std::size_t(at), lead.size()) == lead && text.substr(std::size_t(at) + lead.size(), name.size()) == name)
      return NSRange(at, length);
  }
  return std::nullopt;
}

// Allocates from the reader's store and keeps it alive; giving memory back is left to the store's release.
template <typename T, typename Store>
class StoreAllocator {
public:
  using value_type = T;

  explicit StoreAllocator(std::shared_ptr<Store> store) : store_(std::move(store)) {}
  template <typename U>
  StoreAllocator(const StoreAllocator<U, Store>& other) : store_(other.store()) {}

  T* allocate(std::size_t n) { return static_cast<T*>(store_->allocate(n * sizeof(T), alignof(T))); }
  void deallocate(T*, std::size_t) {}

  const std::shared_ptr<Store>& store() const { return store_; }
  template <typename U>
  bool operator==(const StoreAllocator<U, Store>& other) const { return store_ == other.store(); }

private:
  std::shared_ptr<Store> store_;
};

} // namespace

// Memory handed out in order from blocks of one size (larger requests get a block of their own), all given
// back together: a tree's nodes and texts are made while it is read and go when it goes, so nothing is given
// back one by one, and at most the rest of one block stays unused.
struct QORTransformer::TreeStore : std::pmr::memory_resource {
  explicit TreeStore(Data bytes) : bytes(std::move(bytes)) {}

  // A copy of the text in the store.
  std::string_view copy(std::string_view text) {
    if (text.empty())
      return {};
    auto* to = static_cast<char*>(allocate(text.size(), 1));
    std::memcpy(to, text.data(), text.size());
    return {to, text.size()};
  }
  // The one copy of a name. The parser hands most names over from a table of its own, the same name from the
  // same place each time: the last copy given for a place is tried before the names are searched.
  std::string_view name(std::string_view text) {
    Recent& recent = recentNames[(std::uintptr_t(text.data()) >> 3) % std::size(recentNames)];
    if (recent.from == text.data() && recent.name == text)
      return recent.name;
    const auto found = names.find(text);
    const std::string_view name = found != names.end() ? *found : *names.insert(copy(text)).first;
    recent = {text.data(), name};
    return name;
  }
  // Whether the text is a view of the document's bytes.
  bool holds(std::string_view text) const {
    const std::string_view all = bytes.view();
    return text.data() >= all.data() && text.data() + text.size() <= all.data() + all.size();
  }

  const Data bytes;
  std::unordered_set<std::string_view> names;
  struct Recent {
    const char* from = nullptr;
    std::string_view name;
  };
  Recent recentNames[64];

private:
  static constexpr std::size_t blockSize = 64 * 1024;

  void* do_allocate(std::size_t size, std::size_t alignment) override {
    if (size + alignment > blockSize / 4) {
      // Left uninitialised: the caller writes what it asked for.
      blocks_.emplace_back(new std::byte[size + alignment]);
      void* at = blocks_.back().get();
      std::size_t space = size + alignment;
      return std::align(alignment, size, at, space);
    }
    const std::size_t misalignment = std::size_t(next_) % alignment;
    const std::size_t padding = misalignment ? alignment - misalignment : 0;
    if (!next_ || padding + size > left_) {
      blocks_.emplace_back(new std::byte[blockSize]);
      next_ = blocks_.back().get();
      left_ = blockSize;
      return do_allocate(size, alignment);
    }
    void* at = next_ + padding;
    next_ += padding + size;
    left_ -= padding + size;
    return at;
  }
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
};

QORTransformer::QORTransformer(Data data) : QORTransformer(data, std::make_unique<NSXMLParser>(data)) {}

QORTransformer::QORTransformer(const URL& url) : QORTransformer(Data::contentsOfURL(url)) {}

QORTransformer::QORTransformer(Data data, std::unique_ptr<NSXMLParser> parser)
    : parser_(std::move(parser)), store_(std::make_shared<TreeStore>(data)), data_(std::move(data)) {
  parser_->setDelegate(this);
  parser_->setEvents(this);
}

QORTransformer::~QORTransformer() {
  textKitLog()->traceDeinitIf([] { return !RuntimeInfo::isUnitTesting(); });
}

std::string_view QORTransformer::string() const {
  return textIsBytes_ ? data_.view() : std::string_view();
}

const NSString& QORTransformer::nsString() {
  if (!nsString_)
    nsString_ = textIsBytes_ ? *decodedText(data_.view()) : NSString();
  return *nsString_;
}

const QORTextString& QORTransformer::textString() {
  if (!textString_)
    textString_ = std::make_unique<QORTextString>(nsString(), QORTextMode::unicodeScalars, QORTextStringParsingMode::regexes);
  return *textString_;
}

std::shared_ptr<Node> QORTransformer::transform() {
  if (!offsets_.read(data_.view()))
    throw Data::Error::unableToEncodeToStringUsingEncoding(NSStringEncoding::utf8);
  textIsBytes_ = true;
  parser_->parse();
  if (transformerError_)
    throw *transformerError_;
  if (const std::optional<NSXMLParser::Error>& error = parser_->parserError())
    throw *error;
  if (stack_.empty() && tree_)
    return tree_;
  throw QORTransformerError::invalidState();
}

void QORTransformer::record(QORTransformerError error) {
  if (!transformerError_)
    transformerError_ = std::move(error);
  parser_->abortParsing();
}

bool QORTransformer::TextOffsets::read(std::string_view bytes) {
  auto s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  // Offsets past what the parser accepts are never asked for.
  const bool tabled = n <= std::size_t(INT32_MAX);
  wide.clear();
  scalarHint_ = byteHint_ = 0;
  // Bytes so far less scalars so far, and less UTF-16 units.
  std::size_t lessScalars = 0;
  std::size_t lessUnits = 0;
  const bool valid = forEachRun(
      bytes, [](std::size_t, std::size_t) {},
      [&](std::size_t from, std::size_t to) {
        if (!NSString::decodingUTF8(bytes.substr(from, to - from)))
          return false;
        // The scalars' lengths follow from their lead bytes.
        for (std::size_t k = from; k < to;) {
          const std::size_t length = s[k] >= 0xF0 ? 4 : s[k] >= 0xE0 ? 3 : 2;
          k += length;
          lessScalars += length - 1;
          lessUnits += length - (length == 4 ? 2 : 1);
          if (tabled)
            wide.push_back({std::uint32_t(k), std::uint32_t(k - lessScalars), std::uint32_t(k - lessUnits)});
        }
        return true;
      });
  if (!valid)
    return false;
  scalars = NSInteger(n - lessScalars);
  endsWithLineEnd = n > 0 && (bytes.back() == '\n' || bytes.back() == '\r');
  return true;
}

std::size_t QORTransformer::TextOffsets::endedBefore(NSInteger offset, std::uint32_t Wide::*count,
                                                     std::size_t& hint) const {
  return utf8::countBefore(wide, hint, [&](const Wide& w) { return NSInteger(w.*count) <= offset; });
}

NSInteger QORTransformer::TextOffsets::byteOfScalar(NSInteger scalar) const {
  const std::size_t k = endedBefore(scalar, &Wide::scalarEnd, scalarHint_);
  return k == 0 ? scalar : NSInteger(wide[k - 1].byteEnd) + scalar - NSInteger(wide[k - 1].scalarEnd);
}

NSInteger QORTransformer::TextOffsets::unitOfScalar(NSInteger scalar) const {
  const std::size_t k = endedBefore(scalar, &Wide::scalarEnd, scalarHint_);
  return k == 0 ? scalar : NSInteger(wide[k - 1].unitEnd) + scalar - NSInteger(wide[k - 1].scalarEnd);
}

NSInteger QORTransformer::TextOffsets::unitOfByte(NSInteger byte) const {
  const std::size_t k = endedBefore(byte, &Wide::byteEnd, byteHint_);
  return k == 0 ? byte : NSInteger(wide[k - 1].unitEnd) + byte - NSInteger(wide[k - 1].byteEnd);
}

QORTransformer::ScalarLines::ScalarLines(std::string_view utf8) {
  auto s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  NSInteger scalar = 0;
  std::size_t i = 0;
  // The next CR at or after i, or none left.
  const unsigned char* cr = static_cast<const unsigned char*>(std::memchr(s, '\r', n));
  while (i < n) {
    // Up to and with the next line end.
    if (cr && cr < s + i)
      cr = static_cast<const unsigned char*>(std::memchr(s + i, '\r', n - i));
    const auto lf = static_cast<const unsigned char*>(std::memchr(s + i, '\n', std::size_t((cr ? cr : s + n) - (s + i))));
    const unsigned char* end = lf ? lf : cr;
    std::size_t stop = end ? std::size_t(end - s) + 1 : n;
    if (end == cr && cr && stop < n && s[stop] == '\n')
      ++stop;
    scalar += utf8::leadBytes(s + i, s + stop);
    i = stop;
    if (end)
      endLine(scalar);
  }
  finish(scalar, n == 0);
}

void QORTransformer::ScalarLines::endLine(NSInteger scalar) {
  const NSInteger start = starts.empty() ? 0 : starts.back() + lengths.back();
  starts.push_back(start);
  lengths.push_back(scalar - start);
}

void QORTransformer::ScalarLines::finish(NSInteger scalar, bool empty) {
  scalars = scalar;
  if (empty)
    return;
  const NSInteger start = starts.empty() ? 0 : starts.back() + lengths.back();
  if (starts.empty() || start < scalars)
    endLine(scalar);
}

std::optional<NSInteger> QORTransformer::ScalarLines::absolutePosition(NSInteger line, NSInteger column) const {
  if (line < 0 || line >= NSInteger(starts.size()))
    return std::nullopt;
  if (column > lengths[std::size_t(line)])
    return std::nullopt;
  return starts[std::size_t(line)] + column;
}

const QORTransformer::ScalarLines& QORTransformer::scalarLines() {
  if (!scalarLines_)
    scalarLines_ = std::make_unique<ScalarLines>(string());
  return *scalarLines_;
}

std::optional<NSInteger> QORTransformer::currentScalar() {
  if (transformerError_)
    return std::nullopt;
  NSInteger line = parser_->lineNumber();
  NSInteger column = parser_->columnNumber();
  const ScalarLines& lines = scalarLines();
  std::optional<NSInteger> scalar = lines.absolutePosition(line - 1, column - 1);
  if (!scalar) {
    record(QORTransformerError::unableToResolveAbsolutePosition(line, column));
    return std::nullopt;
  }
  // A negative column gives an offset before the text, which no view can place.
  if (*scalar < 0 || *scalar > lines.scalars) {
    record(QORTransformerError::unableToConvertAbsolutePositionToUtf16Representation(line, column));
    return std::nullopt;
  }
  return scalar;
}

NSInteger QORTransformer::currentPosition() {
  const std::optional<NSInteger> scalar = currentScalar();
  return scalar ? offsets_.unitOfScalar(*scalar) : -1;
}

// The checks are those the line table gives the same place as a line and a column: one past the text's last
// line (which ends before a final line end) cannot be resolved, and one before the text cannot be converted.
NSInteger QORTransformer::bytePosition(NSXMLParser& parser, std::optional<std::int64_t> scalar) {
  if (transformerError_)
    return -1;
  if (!scalar) {
    scalar = currentScalar();
    return scalar ? offsets_.byteOfScalar(*scalar) : -1;
  }
  if (*scalar > offsets_.scalars || (*scalar == offsets_.scalars && offsets_.endsWithLineEnd)) {
    record(QORTransformerError::unableToResolveAbsolutePosition(parser.lineNumber(), parser.columnNumber()));
    return -1;
  }
  if (*scalar < 0) {
    record(QORTransformerError::unableToConvertAbsolutePositionToUtf16Representation(parser.lineNumber(),
                                                                                     parser.columnNumber()));
    return -1;
  }
  return offsets_.byteOfScalar(*scalar);
}

// Searches compare bytes: a name as the parser reports it (as written, valid UTF-8) matches exactly where
// its UTF-16 form matches the text's, and the nearest match is the same in both.
std::optional<NSRange> QORTransformer::searchBackward(std::string_view lead, std::string_view name, NSInteger position) {
  return searchBackwardIn(string(), lead, name, std::min(elementSearchLowerBound_, position), position);
}

std::optional<NSRange> QORTransformer::searchForward(std::string_view target, NSInteger position) {
  const std::size_t found = string().substr(std::size_t(position)).find(target);
  if (found == std::string_view::npos)
    return std::nullopt;
  return NSRange(position + NSInteger(found), NSInteger(target.size()));
}

void QORTransformer::parserDidStartDocument(NSXMLParser& parser) { startDocumentAt(bytePosition(parser, {})); }

void QORTransformer::didStartElement(NSXMLParser& parser, const std::string& elementName, const Attributes& attributes) {
  std::vector<Attribute> views;
  views.reserve(attributes.size());
  for (const auto& [name, value] : attributes)
    views.push_back({name, value});
  startElementAt(bytePosition(parser, {}), parser, elementName, views, false);
}

void QORTransformer::didEndElement(NSXMLParser& parser, const std::string& elementName) {
  endElementAt(bytePosition(parser, {}), parser, elementName);
}

void QORTransformer::foundCharacters(NSXMLParser& parser, const std::string& string) {
  charactersAt(bytePosition(parser, {}), string);
}

void QORTransformer::foundComment(NSXMLParser& parser, const std::string& comment) {
  commentAt(bytePosition(parser, {}), parser, comment);
}

NSInteger QORTransformer::eventPosition(NSXMLParser& parser) {
  const std::optional<std::int64_t> byte = parser.byteOffset();
  if (!byte)
    return bytePosition(parser, parser.scalarOffset());
  if (transformerError_)
    return -1;
  const auto length = NSInteger(data_.count());
  if (*byte > length || (*byte == length && offsets_.endsWithLineEnd)) {
    record(QORTransformerError::unableToResolveAbsolutePosition(parser.lineNumber(), parser.columnNumber()));
    return -1;
  }
  return *byte;
}

void QORTransformer::startDocument(NSXMLParser& parser) { startDocumentAt(eventPosition(parser)); }

void QORTransformer::startElement(NSXMLParser& parser, std::string_view name, std::span<const Attribute> attributes) {
  startElementAt(eventPosition(parser), parser, name, attributes, true);
}

void QORTransformer::endElement(NSXMLParser& parser, std::string_view name) {
  endElementAt(eventPosition(parser), parser, name);
}

void QORTransformer::characters(NSXMLParser& parser, std::string_view text) {
  charactersAt(eventPosition(parser), text);
}

void QORTransformer::comment(NSXMLParser& parser, std::string_view text) {
  commentAt(eventPosition(parser), parser, text);
}

void QORTransformer::startDocumentAt(NSInteger position) {
  if (position < 0)
    return;
  elementSearchLowerBound_ = position;
}

void QORTransformer::startElementAt(NSInteger position, NSXMLParser& parser, std::string_view elementName,
                                    std::span<const Attribute> attributes, bool uniqueNames) {
  if (position < 0)
    return;
  std::optional<NSRange> start = searchBackward("<", elementName, position);
  if (!start)
    return record(QORTransformerError::unableToFindOpeningTagStartLocation(std::string(elementName), parser.lineNumber(),
                                                                          parser.columnNumber()));
  std::optional<NSRange> close = searchForward(">", position);
  if (!close)
    return record(QORTransformerError::unableToFindOpeningTagEndLocation(std::string(elementName), parser.lineNumber(),
                                                                        parser.columnNumber()));
  NSInteger end = NSMaxRange(*close);
  elementSearchLowerBound_ = end;
  NodeAttributes nodeAttributes(store_.get());
  nodeAttributes.reserve(attributes.size());
  // The parser refuses a repeated name, so each is added once; names from a parser of the caller's may repeat.
  for (const Attribute& attribute : attributes) {
    const std::string_view name = store_->name(attribute.name);
    if (uniqueNames)
      nodeAttributes.appendView(name, kept(attribute.value));
    else
      nodeAttributes.setView(name, kept(attribute.value));
  }
  stack_.push_back(std::allocate_shared<TagNode>(StoreAllocator<TagNode, TreeStore>(store_), std::string(elementName),
                                                 std::move(nodeAttributes), NodeLocalion{unit(start->location), unit(end)}));
  childrenStarts_.push_back(openChildren_.size());
  resetCharacters();
}

void QORTransformer::charactersAt(NSInteger position, std::string_view text) {
  if (position < 0)
    return;
  elementSearchLowerBound_ = position;
  // A run that is the text as written just before its place, alone or right after such a run, is kept as a
  // stretch of the text (the parser hands line ends over as LF, and entities replaced, so not every run is).
  const NSInteger start = position - NSInteger(text.size());
  if (!characters_ && (!charactersInText_ || charactersInText_->end == start) && start >= 0 &&
      string().substr(std::size_t(start), text.size()) == text) {
    charactersInText_ = Stretch{charactersInText_ ? charactersInText_->start : start, position};
    return;
  }
  characters();
  if (characters_)
    characters_->append(text);
  else
    characters_.emplace(text);
}

const std::optional<std::string>& QORTransformer::characters() const {
  if (charactersInText_) {
    characters_.emplace(string().substr(std::size_t(charactersInText_->start),
                                        std::size_t(charactersInText_->end - charactersInText_->start)));
    charactersInText_.reset();
  }
  return characters_;
}

std::string_view QORTransformer::kept(std::string_view text) {
  return store_->holds(text) ? text : store_->copy(text);
}

std::optional<std::string_view> QORTransformer::keptCharacters() {
  if (charactersInText_)
    return string().substr(std::size_t(charactersInText_->start),
                           std::size_t(charactersInText_->end - charactersInText_->start));
  if (characters_)
    return store_->copy(*characters_);
  return std::nullopt;
}

void QORTransformer::resetCharacters() {
  characters_.reset();
  charactersInText_.reset();
}

void QORTransformer::commentAt(NSInteger position, NSXMLParser& parser, std::string_view text) {
  if (position < 0)
    return;
  std::optional<NSRange> start = searchBackward("<!--", {}, position);
  if (!start)
    return record(QORTransformerError::unableToFindCommentStartLocation(parser.lineNumber(), parser.columnNumber()));
  if (!stack_.empty()) {
    auto node = std::allocate_shared<CommentNode>(StoreAllocator<CommentNode, TreeStore>(store_), std::string(text),
                                                  NodeLocalion{unit(start->location), unit(position)});
    node->setParent(stack_.back());
    openChildren_.push_back(std::move(node));
  }
  resetCharacters();
  elementSearchLowerBound_ = position;
}

void QORTransformer::endElementAt(NSInteger position, NSXMLParser& parser, std::string_view elementName) {
  if (position < 0 || stack_.empty())
    return;
  std::shared_ptr<Node> element = std::move(stack_.back());
  const auto firstChild = openChildren_.begin() + std::ptrdiff_t(childrenStarts_.back());
  std::vector<std::shared_ptr<Node>> children(std::make_move_iterator(firstChild),
                                              std::make_move_iterator(openChildren_.end()));
  openChildren_.erase(firstChild, openChildren_.end());
  stack_.pop_back();
  childrenStarts_.pop_back();
  const NSInteger end = unit(position);
  if (end != element->locationStart().end) {
    std::optional<NSRange> start = searchBackward("</", elementName, position);
    if (!start)
      return record(QORTransformerError::unableToFindClosingTagStartLocation(std::string(elementName), parser.lineNumber(),
                                                                            parser.columnNumber()));
    element->setLocationEnd(NodeLocalion{unit(start->location), end});
  }
  elementSearchLowerBound_ = position;
  if (children.empty())
    static_cast<TagNode&>(*element).setTextView(keptCharacters());
  else
    element->setNodes(std::move(children));
  resetCharacters();
  if (stack_.empty()) {
    tree_ = std::move(element);
    return;
  }
  element->setParent(stack_.back());
  openChildren_.push_back(std::move(element));
}

} // namespace qo
