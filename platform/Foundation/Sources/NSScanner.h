#pragma once
// A scanner over a text: a current UTF-16 location and a set of characters skipped before each scan.
// By default it skips white space and line ends and compares case-insensitively. A scan that fails
// leaves the location where it was.
#include "Foundation/CharacterSet.h"
#include "Foundation/NSString.h"

#include <cstdint>
#include <optional>

class NSScanner {
public:
  explicit NSScanner(NSString string);

  const NSString& string() const { return string_; }
  NSInteger scanLocation() const { return location_; }
  void setScanLocation(NSInteger location);
  NSString::Index currentIndex() const { return {location_, 0}; }
  bool isAtEnd() const;

  const std::optional<CharacterSet>& charactersToBeSkipped() const { return skipped_; }
  void setCharactersToBeSkipped(std::optional<CharacterSet> set) { skipped_ = std::move(set); }
  bool caseSensitive() const { return caseSensitive_; }
  void setCaseSensitive(bool caseSensitive) { caseSensitive_ = caseSensitive; }

  std::optional<NSString> scanUpToCharactersFromSet(const CharacterSet& set);
  std::optional<NSString> scanCharactersFromSet(const CharacterSet& set);
  std::optional<NSString> scanUpToString(const NSString& string);
  std::optional<NSString> scanString(const NSString& string);
  // Decimal numbers, independent of the locale: sign, digits, a "." fraction and an exponent.
  std::optional<double> scanDouble();
  std::optional<float> scanFloat();
  // Sign and digits; a value beyond the integer's range gives its largest or smallest value.
  std::optional<NSInteger> scanInteger();
  // Hexadecimal digits after an optional "0x" or "0X"; a value beyond the type's range gives its largest value.
  std::optional<std::uint32_t> scanHexInt();
  std::optional<std::uint64_t> scanHexLongLong();

private:
  template <class T>
  std::optional<T> scanHex();
  NSInteger skipped() const;
  char32_t scalarAt(NSInteger index, NSInteger* length) const;
  // The end of the run from `start` whose scalars are (or are not) in the set.
  NSInteger runEnd(NSInteger start, const CharacterSet& set, bool inSet) const;
  // The length of the decimal number at `start` (0 when there is none).
  NSInteger numberLength(NSInteger start, bool withFraction) const;

  NSString string_;
  NSInteger location_ = 0;
  std::optional<CharacterSet> skipped_ = CharacterSet::whitespacesAndNewlines();
  bool caseSensitive_ = false;
};
