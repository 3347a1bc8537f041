#pragma once
// A text with the list of its lines, all counted in one text mode, to turn a line and column into an
// absolute offset and back. Lookups cost constant or logarithmic time, so a whole document's
// positions convert in time linear in its size.
#include "vynFoundationTypes/DebugInfo.h"
#include "vynFoundationTypes/QORTextRange.h"

#include "Foundation/NSRange.h"
#include "Foundation/NSString.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class NSScanner;

namespace qo {

// One line: its number from 0, its length with and without its terminator, and where it starts and
// ends (just past the terminator) in the whole text.
struct QORTextStringMapping {
  NSInteger lineNumber = 0;
  NSInteger lineLength = 0;
  NSInteger contentLength = 0;
  NSInteger absoluteStart = 0;
  NSInteger absoluteEnd = 0;

  // "c=3:10{9};a=40:50".
  std::string description() const;
  friend bool operator==(const QORTextStringMapping&, const QORTextStringMapping&) = default;
};

struct QORTextStringCursor {
  NSInteger line = 0;
  NSInteger column = 0;
  friend bool operator==(const QORTextStringCursor&, const QORTextStringCursor&) = default;
};

// What ends a line: the expression "(\r\n)|(\n)|(\r)", the scanner's newline set, or NSString's lines.
enum class QORTextStringParsingMode { regexes = 0, scanner = 1, nsString = 2, nsStringSubstrings = 3 };

class QORTextStringError : public std::runtime_error {
public:
  enum class Kind { unableToConvertScannerPosition, unableToConvertNSRange };

  static QORTextStringError unableToConvertScannerPosition(QORTextMode mode);
  static QORTextStringError unableToConvertNSRange(NSRange range, QORTextMode mode);

  Kind kind() const { return kind_; }
  QORTextMode mode() const { return mode_; }
  // The range that could not be converted (unableToConvertNSRange only).
  std::optional<NSRange> range() const { return range_; }

private:
  QORTextStringError(Kind kind, QORTextMode mode, std::optional<NSRange> range, const std::string& message)
      : std::runtime_error(message), kind_(kind), mode_(mode), range_(range) {}

  Kind kind_;
  QORTextMode mode_;
  std::optional<NSRange> range_;
};

class QORTextString {
public:
  // Never fails: a build error is logged through "textKit" and leaves the mappings empty.
  QORTextString(NSString string, QORTextMode mode, QORTextStringParsingMode parsingMode);
  virtual ~QORTextString() = default;

  const NSString& string() const { return string_; }
  QORTextMode mode() const { return mode_; }
  // Lines in order, each starting where the previous one ends.
  const std::vector<QORTextStringMapping>& mappings() const { return mappings_; }
  void setMappings(std::vector<QORTextStringMapping> mappings) { mappings_ = std::move(mappings); }
  NSInteger length() const { return length_; }
  void setLength(NSInteger length) { length_ = length; }

  NSInteger lineCount() const { return NSInteger(mappings_.size()); }
  // The line holding the offset; an offset that ends one line and starts the next belongs to the next,
  // and the end of a text that ends with a terminator is (last line + 1, 0).
  std::optional<QORTextStringCursor> cursorAt(NSInteger offset) const;
  // The line's start plus the column, for an existing line and a column up to the line's length.
  std::optional<NSInteger> absolutePosition(const QORTextStringCursor& cursor) const;
  std::optional<NSInteger> absolutePosition(NSInteger line, NSInteger column) const;
  std::optional<QORTextRange> textRangeAt(const QORTextStringCursor& cursor, NSInteger length) const;
  DebugInfo debugInfo() const;

  NSInteger lengthOf(const NSString& string) const;
  // Length and start of an NSRange of the text, counted in the text's mode; throw
  // unableToConvertNSRange when the range's ends are not boundaries the mode can count.
  NSInteger lengthOfRange(NSRange range) const;
  NSInteger locationOfRange(NSRange range) const;
  // The scanner's place counted in the text's mode; throws unableToConvertScannerPosition off a boundary.
  NSInteger locationOfScanner(const NSScanner& scanner) const;

private:
  std::vector<QORTextStringMapping> regexesMappings() const;
  std::vector<QORTextStringMapping> scannerMappings() const;
  std::vector<QORTextStringMapping> nsStringMappings() const;
  std::vector<QORTextStringMapping> nsStringSubstringsMappings() const;

  // The distance in the mode of a UTF-16 offset that must be a boundary of the mode's view.
  std::optional<NSInteger> distanceAt(NSInteger utf16Offset) const;

  NSString string_;
  std::vector<QORTextStringMapping> mappings_;
  QORTextMode mode_;
  NSInteger length_ = 0;
};

} // namespace qo
