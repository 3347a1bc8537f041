#include "vynFoundationTypes/QORTransformer.h"

#include "vynFoundationTypes/CommentNode.h"
#include "vynFoundationTypes/TagNode.h"
#include "vynFoundationTypes/TextKitLog.h"

#include "vynRuntime/RuntimeInfo.h"

#include "Foundation/UTF8Counting.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qo {

namespace {

// Whether a byte of the text starts a scalar of four bytes (is 0xF0 or above).
bool hasFourByteScalars(const unsigned char* from, const unsigned char* to) {
  std::uint64_t seen = 0;
  for (; to - from >= 8; from += 8) {
    std::uint64_t word;
    std::memcpy(&word, from, sizeof word);
    seen |= word & (word << 1) & (word << 2) & (word << 3);
  }
  for (; from < to; ++from)
    seen |= *from >= 0xF0 ? 0x80 : 0;
  return (seen & 0x8080808080808080ull) != 0;
}

// The bytes as UTF-16, or none when they are not UTF-8. A scalar's sequence never holds an ASCII byte, so
// runs of ASCII are widened here, eight bytes at a time where they can be, and each run of other bytes goes
// through the strict decoder on its own.
std::optional<NSString> decodedText(std::string_view utf8) {
  auto s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  // UTF-16 takes at most one unit per byte.
  std::u16string units(n, u'\0');
  char16_t* out = units.data();
  std::size_t i = 0;
  while (i < n) {
    if (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, s + i, sizeof word);
      if ((word & 0x8080808080808080ull) == 0) {
        for (std::size_t k = 0; k < 8; ++k)
          out[k] = s[i + k];
        out += 8;
        i += 8;
        continue;
      }
    }
    if (s[i] < 0x80) {
      *out++ = s[i++];
      continue;
    }
    std::size_t end = i + 1;
    while (end < n && s[end] >= 0x80)
      ++end;
    const std::optional<NSString> run = NSString::decodingUTF8(utf8.substr(i, end - i));
    if (!run)
      return std::nullopt;
    out = std::copy(run->utf16().begin(), run->utf16().end(), out);
    i = end;
  }
  units.resize(std::size_t(out - units.data()));
  return NSString(std::move(units));
}

} // namespace

QORTransformer::QORTransformer(Data data) : QORTransformer(data, std::make_unique<NSXMLParser>(data)) {}

QORTransformer::QORTransformer(const URL& url) : QORTransformer(Data::contentsOfURL(url)) {}

QORTransformer::QORTransformer(Data data, std::unique_ptr<NSXMLParser> parser)
    : parser_(std::move(parser)), data_(std::move(data)) {
  parser_->setDelegate(this);
}

QORTransformer::~QORTransformer() {
  textKitLog()->traceDeinitIf([] { return !RuntimeInfo::isUnitTesting(); });
}

const NSString& QORTransformer::nsString() {
  if (!nsString_)
    nsString_ = NSString(string_);
  return *nsString_;
}

const QORTextString& QORTransformer::textString() {
  if (!textString_)
    textString_ = std::make_unique<QORTextString>(nsString(), QORTextMode::unicodeScalars, QORTextStringParsingMode::regexes);
  return *textString_;
}

std::shared_ptr<Node> QORTransformer::transform() {
  std::optional<NSString> text = decodedText(data_.view());
  if (!text)
    throw Data::Error::unableToEncodeToStringUsingEncoding(NSStringEncoding::utf8);
  string_ = std::string(data_.view());
  nsString_ = std::move(text);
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

QORTransformer::ScalarLines::ScalarLines(std::u16string_view units) {
  const auto isLead = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
  const auto isTrail = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
  const std::size_t n = units.size();
  NSInteger scalar = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = units[i];
    if (c >= 0xD800) {
      if (isTrail(c) && i > 0 && isLead(units[i - 1]))
        pairs.push_back(scalar - 1);
      else
        ++scalar;
      continue;
    }
    ++scalar;
    if (c == u'\r' && i + 1 < n && units[i + 1] == u'\n') {
      ++scalar;
      ++i;
      endLine(scalar);
    } else if (c == u'\n' || c == u'\r') {
      endLine(scalar);
    }
  }
  finish(scalar, n == 0);
}

QORTransformer::ScalarLines::ScalarLines(std::string_view utf8) {
  auto s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  const bool fourByteScalars = hasFourByteScalars(s, s + n);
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
    if (fourByteScalars) {
      for (std::size_t k = i; k < stop; ++k) {
        if ((s[k] & 0xC0) == 0x80)
          continue;
        if (s[k] >= 0xF0)
          pairs.push_back(scalar);
        ++scalar;
      }
    } else {
      scalar += utf8::leadBytes(s + i, s + stop);
    }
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

NSInteger QORTransformer::ScalarLines::utf16Offset(NSInteger scalar) const {
  return scalar + NSInteger(std::lower_bound(pairs.begin(), pairs.end(), scalar) - pairs.begin());
}

const QORTransformer::ScalarLines& QORTransformer::scalarLines() {
  if (!scalarLines_)
    scalarLines_ = textIsBytes_ ? std::make_unique<ScalarLines>(std::string_view(string_))
                                : std::make_unique<ScalarLines>(nsString().utf16());
  return *scalarLines_;
}

std::u16string_view QORTransformer::tagOpening(const std::string& elementName, bool closing) {
  auto& made = closing ? closings_ : openings_;
  auto found = made.find(elementName);
  if (found == made.end())
    found = made.emplace(elementName, NSString((closing ? "</" : "<") + elementName).utf16()).first;
  return found->second;
}

NSInteger QORTransformer::currentPosition() {
  if (transformerError_)
    return -1;
  NSInteger line = parser_->lineNumber();
  NSInteger column = parser_->columnNumber();
  const ScalarLines& lines = scalarLines();
  std::optional<NSInteger> scalar = lines.absolutePosition(line - 1, column - 1);
  if (!scalar) {
    record(QORTransformerError::unableToResolveAbsolutePosition(line, column));
    return -1;
  }
  // A negative column gives an offset before the text, which no view can place.
  if (*scalar < 0 || *scalar > lines.scalars) {
    record(QORTransformerError::unableToConvertAbsolutePositionToUtf16Representation(line, column));
    return -1;
  }
  return lines.utf16Offset(*scalar);
}

// Searches compare UTF-16 code units, which for names as the parser reports them (as written)
// finds exactly the written tag.
std::optional<NSRange> QORTransformer::searchBackward(std::u16string_view target, NSInteger position) {
  NSInteger lower = std::min(elementSearchLowerBound_, position);
  const char16_t* units = nsString().utf16().data();
  const auto length = NSInteger(target.size());
  for (NSInteger at = position - length; at >= lower; --at) {
    if (units[at] == target.front() && std::u16string_view(units + at, target.size()) == target)
      return NSRange(at, length);
  }
  return std::nullopt;
}

std::optional<NSRange> QORTransformer::searchForward(std::u16string_view target, NSInteger position) {
  const std::u16string_view text = std::u16string_view(nsString().utf16()).substr(std::size_t(position));
  const std::size_t found = text.find(target);
  if (found == std::u16string_view::npos)
    return std::nullopt;
  return NSRange(position + NSInteger(found), NSInteger(target.size()));
}

void QORTransformer::parserDidStartDocument(NSXMLParser&) {
  NSInteger position = currentPosition();
  if (position < 0)
    return;
  elementSearchLowerBound_ = position;
}

void QORTransformer::didStartElement(NSXMLParser& parser, const std::string& elementName, const Attributes& attributes) {
  NSInteger position = currentPosition();
  if (position < 0)
    return;
  std::optional<NSRange> start = searchBackward(tagOpening(elementName, false), position);
  if (!start)
    return record(QORTransformerError::unableToFindOpeningTagStartLocation(elementName, parser.lineNumber(),
                                                                          parser.columnNumber()));
  std::optional<NSRange> close = searchForward(u">", position);
  if (!close)
    return record(QORTransformerError::unableToFindOpeningTagEndLocation(elementName, parser.lineNumber(),
                                                                        parser.columnNumber()));
  NSInteger end = NSMaxRange(*close);
  elementSearchLowerBound_ = end;
  NodeAttributes nodeAttributes;
  nodeAttributes.reserve(attributes.size());
  for (const auto& [name, value] : attributes)
    nodeAttributes.set(name, value);
  stack_.push_back(std::make_shared<TagNode>(elementName, std::move(nodeAttributes), NodeLocalion{start->location, end}));
  openChildren_.emplace_back();
  characters_.reset();
}

void QORTransformer::foundCharacters(NSXMLParser&, const std::string& string) {
  NSInteger position = currentPosition();
  if (position < 0)
    return;
  elementSearchLowerBound_ = position;
  if (characters_)
    characters_->append(string);
  else
    characters_ = string;
}

void QORTransformer::foundComment(NSXMLParser& parser, const std::string& comment) {
  NSInteger position = currentPosition();
  if (position < 0)
    return;
  std::optional<NSRange> start = searchBackward(u"<!--", position);
  if (!start)
    return record(QORTransformerError::unableToFindCommentStartLocation(parser.lineNumber(), parser.columnNumber()));
  auto node = std::make_shared<CommentNode>(comment, NodeLocalion{start->location, position});
  if (!stack_.empty()) {
    node->setParent(stack_.back());
    openChildren_.back().push_back(node);
  }
  characters_.reset();
  elementSearchLowerBound_ = position;
}

void QORTransformer::didEndElement(NSXMLParser& parser, const std::string& elementName) {
  NSInteger position = currentPosition();
  if (position < 0 || stack_.empty())
    return;
  std::shared_ptr<Node> element = stack_.back();
  std::vector<std::shared_ptr<Node>> children = std::move(openChildren_.back());
  stack_.pop_back();
  openChildren_.pop_back();
  if (position != element->locationStart().end) {
    std::optional<NSRange> start = searchBackward(tagOpening(elementName, true), position);
    if (!start)
      return record(QORTransformerError::unableToFindClosingTagStartLocation(elementName, parser.lineNumber(),
                                                                            parser.columnNumber()));
    element->setLocationEnd(NodeLocalion{start->location, position});
  }
  elementSearchLowerBound_ = position;
  if (children.empty())
    static_cast<TagNode&>(*element).setText(characters_);
  else
    element->setNodes(std::move(children));
  characters_.reset();
  if (stack_.empty()) {
    tree_ = element;
    return;
  }
  element->setParent(stack_.back());
  openChildren_.back().push_back(element);
}

} // namespace qo
