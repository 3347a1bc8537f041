/*
 * Splits a text into a table of lines measured in one text mode, then uses the table to translate
 * between absolute offsets and line and column cursors. The constructor picks one of four parsers
 * to fill the table. Ranges from Foundation calls are in UTF-16 and pass through shared helpers
 * that convert them to the mode or throw when an offset has no counterpart. The constructor
 * catches such errors and logs them, so a failed parse shows as an empty table.
 */
#include "vynFoundationTypes/QORTextString.h"

#include "vynFoundationTypes/TextKitLog.h"

#include "vynFoundationExtensions/NSStringExtensions.h"
#include "vynFoundationExtensions/QORScanner.h"

#include "Foundation/CharacterSet.h"
#include "Foundation/NSRegularExpression.h"
#include "Foundation/NSScanner.h"

#include <algorithm>

namespace qo {

std::string QORTextStringMapping::description() const {
  return "c=" + std::to_string(lineNumber) + ":" + std::to_string(lineLength) + "{" + std::to_string(contentLength) +
         "};a=" + std::to_string(absoluteStart) + ":" + std::to_string(absoluteEnd);
}

QORTextStringError QORTextStringError::unableToConvertScannerPosition(QORTextMode mode) {
  return QORTextStringError(Kind::unableToConvertScannerPosition, mode, std::nullopt,
                            "unableToConvertScannerPosition(" + std::string(mode.name()) + ")");
}

QORTextStringError QORTextStringError::unableToConvertNSRange(NSRange range, QORTextMode mode) {
  return QORTextStringError(Kind::unableToConvertNSRange, mode, range,
                            "unableToConvertNSRange({" + std::to_string(range.location) + ", " +
                                std::to_string(range.length) + "}, " + std::string(mode.name()) + ")");
}

QORTextString::QORTextString(NSString string, QORTextMode mode, QORTextStringParsingMode parsingMode)
    : string_(std::move(string)), mode_(mode), length_(mode.length(string_)) {
  try {
    switch (parsingMode) {
    case QORTextStringParsingMode::regexes: mappings_ = regexesMappings(); break;
    case QORTextStringParsingMode::scanner: mappings_ = scannerMappings(); break;
    case QORTextStringParsingMode::nsString: mappings_ = nsStringMappings(); break;
    case QORTextStringParsingMode::nsStringSubstrings: mappings_ = nsStringSubstringsMappings(); break;
    }
  } catch (const std::exception& error) {
    // The object stays usable for its string and length, but without lines cursorAt finds nothing.
    mappings_.clear();
    const std::shared_ptr<Logger>& log = textKitLog();
    log->log(LogLevel::error, log->name(), error.what(), std::nullopt, std::nullopt, std::nullopt,
             "init(string:mode:parsingMode:)", __FILE__, __LINE__, QO_CALLER_IMAGE);
  }
}

std::optional<QORTextStringCursor> QORTextString::cursorAt(NSInteger offset) const {
  if (offset > length_)
    return std::nullopt;
  // The last line starting at or before the offset; lines are in order.
  auto it = std::upper_bound(mappings_.begin(), mappings_.end(), offset,
                             [](NSInteger value, const QORTextStringMapping& m) { return value < m.absoluteStart; });
  if (it == mappings_.begin())
    return std::nullopt;
  const QORTextStringMapping& line = *std::prev(it);
  if (offset > line.absoluteEnd)
    return std::nullopt;
  if (offset == length_ && line.lineLength != line.contentLength)
    return QORTextStringCursor{line.lineNumber + 1, 0};
  return QORTextStringCursor{line.lineNumber, offset - line.absoluteStart};
}

std::optional<NSInteger> QORTextString::absolutePosition(const QORTextStringCursor& cursor) const {
  return absolutePosition(cursor.line, cursor.column);
}

std::optional<NSInteger> QORTextString::absolutePosition(NSInteger line, NSInteger column) const {
  if (line < 0 || line >= lineCount())
    return std::nullopt;
  const QORTextStringMapping& mapping = mappings_[std::size_t(line)];
  if (column > mapping.lineLength)
    return std::nullopt;
  return mapping.absoluteStart + column;
}

std::optional<QORTextRange> QORTextString::textRangeAt(const QORTextStringCursor& cursor, NSInteger length) const {
  std::optional<NSInteger> start = absolutePosition(cursor);
  if (!start)
    return std::nullopt;
  // The length is added as given, so the range may run over several lines.
  return QORTextRange(mode_, *start, *start + length);
}

DebugInfo QORTextString::debugInfo() const {
  DebugInfo info{{"mode", std::string(mode_.name())}, {"length", length_}};
  if (!mappings_.empty()) {
    DebugValue::List lines;
    for (const QORTextStringMapping& mapping : mappings_)
      lines.emplace_back(mapping.description());
    info.emplace("mappings", std::move(lines));
  }
  return info;
}

NSInteger QORTextString::lengthOf(const NSString& string) const {
  return mode_.length(string);
}

// Converts a UTF-16 offset to the mode, or gives none when it lies outside the text or inside an
// element. For "a\r\n" in characters, 1 gives 1, 2 gives none and 3 gives 2.
std::optional<NSInteger> QORTextString::distanceAt(NSInteger utf16Offset) const {
  if (utf16Offset < 0 || utf16Offset > string_.length())
    return std::nullopt;
  NSString::Index index{utf16Offset, 0};
  // The scalar test turns down a position between the halves of a surrogate pair, whatever the
  // mode.
  if (!string_.isBoundary(index, NSString::View::unicodeScalars) || !string_.isBoundary(index, mode_.view()))
    return std::nullopt;
  return string_.distance(mode_.view(), index);
}

NSInteger QORTextString::lengthOfRange(NSRange range) const {
  if (mode_ == QORTextMode::utf16)
    return range.length;
  // This must come before the end is computed below, since adding a length to NSNotFound would
  // overflow.
  if (range.location == NSNotFound || range.length < 0)
    throw QORTextStringError::unableToConvertNSRange(range, mode_);
  std::optional<NSInteger> start = distanceAt(range.location);
  std::optional<NSInteger> end = distanceAt(range.location + range.length);
  if (!start || !end)
    throw QORTextStringError::unableToConvertNSRange(range, mode_);
  return *end - *start;
}

// Only the location is converted and the range's length is ignored, which is why the parsers pass
// zero-length ranges to convert a single offset.
NSInteger QORTextString::locationOfRange(NSRange range) const {
  if (mode_ == QORTextMode::utf16)
    return range.location;
  std::optional<NSInteger> start = range.location == NSNotFound ? std::nullopt : distanceAt(range.location);
  if (!start)
    throw QORTextStringError::unableToConvertNSRange(range, mode_);
  return *start;
}

NSInteger QORTextString::locationOfScanner(const NSScanner& scanner) const {
  std::optional<NSInteger> location = distanceAt(scanner.scanLocation());
  if (!location)
    throw QORTextStringError::unableToConvertScannerPosition(mode_);
  return *location;
}

namespace {

// The line ends "\r\n", "\n" and "\r" of the text, as UTF-16 ranges in order; "\r\n" is one end.
std::vector<NSRange> lineEnds(const std::u16string& units) {
  std::vector<NSRange> ends;
  for (std::size_t i = 0; i < units.size(); ++i) {
    // CR LF is tested before the single ends, and the extra step skips its LF; otherwise "a\r\nb"
    // would yield two ends and an empty line between them.
    if (units[i] == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') {
      ends.emplace_back(NSInteger(i), 2);
      ++i;
    } else if (units[i] == u'\n' || units[i] == u'\r') {
      ends.emplace_back(NSInteger(i), 1);
    }
  }
  return ends;
}

// Counts a text's elements up to UTF-16 offsets given in increasing order, in a mode made of code units
// or scalars; each call goes on from where the last one stopped.
class ForwardCounter {
public:
  // The units are held by reference and must outlive the counter.
  ForwardCounter(const std::u16string& units, QORTextMode mode) : units_(units), mode_(mode) {}

  // Offsets must not exceed the number of units. One smaller than an earlier offset does not move
  // the counter back; it returns the count reached so far.
  NSInteger countTo(NSInteger offset) {
    const std::size_t end = std::max(unit_, std::size_t(offset));
    switch (mode_) {
    case QORTextMode::utf16:
      count_ += NSInteger(end - unit_);
      unit_ = end;
      break;
    case QORTextMode::unicodeScalars:
      // A surrogate pair is counted at its lead, so the trail adds nothing.
      for (; unit_ < end; ++unit_)
        count_ += isTrail(unit_) ? 0 : 1;
      break;
    // This serves utf8, as regexesMappings makes no counter for characters.
    default:
      // A surrogate pair is four bytes, its lead counting three; a lone surrogate is U+FFFD, three bytes.
      for (; unit_ < end; ++unit_) {
        const char16_t c = units_[unit_];
        count_ += isTrail(unit_) ? 1 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
      }
      break;
    }
    return count_;
  }

private:
  // Looking back at the text itself, not at the loop's state, gives the right answer even when the
  // previous call stopped between the two halves. A low surrogate without a high one before it
  // counts as an element of its own.
  bool isTrail(std::size_t unit) const {
    const char16_t c = units_[unit];
    return c >= 0xDC00 && c <= 0xDFFF && unit > 0 && units_[unit - 1] >= 0xD800 && units_[unit - 1] <= 0xDBFF;
  }

  const std::u16string& units_;
  QORTextMode mode_;
  std::size_t unit_ = 0;
  NSInteger count_ = 0;
};

}  // namespace

std::vector<QORTextStringMapping> QORTextString::regexesMappings() const {
  std::vector<QORTextStringMapping> lines;
  if (string_.isEmpty())
    return lines;
  // Line ends are single scalars or CR LF: where the mode counts units or scalars, one pass over the
  // units finds what the expression "(\r\n)|(\n)|(\r)" matches and where it lies in the mode.
  std::vector<NSRange> matches;
  std::optional<ForwardCounter> counter;
  // Characters cannot be counted unit by unit, so this mode takes its matches from the expression
  // and converts them through the throwing helpers.
  if (mode_ == QORTextMode::characters) {
    // Compiled once: matching is thread-safe, compiling is not free.
    static const NSRegularExpression expression("(\\r\\n)|(\\n)|(\\r)");
    for (const NSTextCheckingResult& match : expression.matchesInString(string_, 0, NSRange(0, string_.length())))
      matches.push_back(match.range());
  } else {
    matches = lineEnds(string_.utf16());
    counter.emplace(string_.utf16(), mode_);
  }
  NSInteger p = 0;
  NSInteger k = 0;
  for (const NSRange& match : matches) {
    // The start has to be counted before the end, because the counter runs forward only.
    NSInteger s = counter ? counter->countTo(match.location) : locationOfRange(match);
    NSInteger e = counter ? counter->countTo(NSMaxRange(match)) : s + lengthOfRange(match);
    lines.push_back({k++, e - p, s - p, p, e});
    p = e;
  }
  if (lines.empty())
    return {{0, length_, length_, 0, length_}};
  // A text that finishes with a line end has p equal to the length here and gets no empty last
  // line; cursorAt covers that place itself.
  if (p < length_)
    lines.push_back({k, length_ - p, length_ - p, p, length_});
  return lines;
}

std::vector<QORTextStringMapping> QORTextString::scannerMappings() const {
  std::vector<QORTextStringMapping> lines;
  auto platformScanner = std::make_shared<NSScanner>(string_);
  // By default an NSScanner skips whitespace and newlines, which would swallow the very line ends
  // being measured.
  platformScanner->setCharactersToBeSkipped(std::nullopt);
  const NSScanner& scanner = *platformScanner;
  // Both names act on the same scanner: scan advances it, while scanner reports the location and
  // the end of the text.
  QORScanner scan = ext(platformScanner);
  // This set holds more than CR and LF, U+2028 for example, so a text may split into more lines
  // here than in regexesMappings.
  CharacterSet newlines = CharacterSet::newlines();
  NSInteger p = 0;
  NSInteger i = 0;
  // Adds one line per character of the run of line ends from `start` (CRLF is one character); the
  // first ends the line whose content ends at `contentEnd`.
  auto addRun = [&](NSInteger runStart, NSInteger runEnd, NSInteger contentEnd) {
    NSInteger q = contentEnd;
    NSString::Index at{runStart, 0};
    while (at.utf16 < runEnd) {
      // Stepping by whole characters passes CR LF in one go, where a step of one unit would make
      // two lines of it.
      NSString::Index next = string_.index(NSString::View::characters,
                                           string_.distance(NSString::View::characters, at) + 1);
      NSInteger w = locationOfRange(NSRange(next.utf16, 0)) - locationOfRange(NSRange(at.utf16, 0));
      lines.push_back({i++, q + w - p, q - p, p, q + w});
      p = q + w;
      // Later line ends in the run follow directly on the one before, so their lines have no
      // content.
      q = p;
      at = next;
    }
  };
  while (!scanner.isAtEnd()) {
    if (scan.scanUpToCharacters(newlines)) {
      NSInteger c = locationOfScanner(scanner);
      NSInteger runStart = scanner.scanLocation();
      // No line end after the content means the text is finished, so the last line's length equals
      // its content.
      if (!scan.scanCharacters(newlines)) {
        lines.push_back({i++, c - p, c - p, p, c});
        p = c;
        continue;
      }
      addRun(runStart, scanner.scanLocation(), c);
    } else {
      NSInteger runStart = scanner.scanLocation();
      // Neither scan advanced, so going round again would never end.
      if (!scan.scanCharacters(newlines))
        break;
      // The run begins where the line does, so p serves as the content end and the first line is
      // empty.
      addRun(runStart, scanner.scanLocation(), p);
    }
  }
  return lines;
}

// Asks the string for the line around b, then continues from that line's end. The empty text is
// dealt with first, since the loop body runs at least once.
std::vector<QORTextStringMapping> QORTextString::nsStringMappings() const {
  std::vector<QORTextStringMapping> lines;
  if (string_.isEmpty())
    return lines;
  NSInteger n = string_.length();
  NSInteger b = 0;
  NSInteger i = 0;
  do {
    NSRange r = string_.lineRangeForRange(NSRange(b, 0));
    NSInteger start = 0, end = 0, contentsEnd = 0;
    string_.getLineStart(&start, &end, &contentsEnd, r);
    // The ranges are UTF-16 and each figure is converted separately. In utf8, the first line of
    // "é\nb" with a composed é has range 0..2 but length 3 and content 2.
    lines.push_back({i++, lengthOfRange(r), lengthOfRange(NSRange(start, contentsEnd - start)), locationOfRange(r),
                     locationOfRange(NSRange(NSMaxRange(r), 0))});
    // The end of this line is the start of the next; reaching n ends the loop, so a final line end
    // adds no empty line.
    b = NSMaxRange(r);
  } while (b < n);
  return lines;
}

std::vector<QORTextStringMapping> QORTextString::nsStringSubstringsMappings() const {
  std::vector<QORTextStringMapping> lines;
  if (string_.isEmpty())
    return lines;
  NSInteger i = 0;
  enumerateSubstrings(string_, NSRange(0, string_.length()),
                      NSString::EnumerationOptions::byLines | NSString::EnumerationOptions::substringNotRequired,
                      [&](const std::optional<NSString>&, NSRange s, NSRange r, bool&) {
                        // s is the line without its end and r the line with it, so they supply the
                        // content length and the line length.
                        lines.push_back({i++, lengthOfRange(r), lengthOfRange(s), locationOfRange(r),
                                         locationOfRange(NSRange(NSMaxRange(r), 0))});
                      });
  return lines;
}

} // namespace qo
