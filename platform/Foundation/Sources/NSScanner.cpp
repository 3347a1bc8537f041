/*
 * Reads tokens from a string, starting at a stored UTF-16 location. Each scan first asks skipped()
 * where the token would begin, then measures the token, and writes location_ only on success, so a
 * failed scan does not even consume the skipped characters. Set scans measure with runEnd, decimal
 * scans with numberLength before converting the digits with from_chars, and hexadecimal scans with
 * a loop of their own.
 */
#include "Foundation/NSScanner.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

NSScanner::NSScanner(NSString string) : string_(std::move(string)) {}

// Out-of-range locations are pulled to the nearest end, which keeps the later index arithmetic
// within the string.
void NSScanner::setScanLocation(NSInteger location) {
  location_ = std::clamp<NSInteger>(location, 0, string_.length());
}

// True also when only skippable characters remain; the location itself does not move.
bool NSScanner::isAtEnd() const {
  return skipped() >= string_.length();
}

// Needs an index inside the string. A surrogate pair is joined and reports length 2: D83D DE00
// gives 0x10000 + 0xF400 + 0x200 = U+1F600. An unpaired surrogate is returned as its own value
// with length 1.
char32_t NSScanner::scalarAt(NSInteger index, NSInteger* length) const {
  const std::u16string& units = string_.utf16();
  char16_t u = units[std::size_t(index)];
  *length = 1;
  if (u >= 0xD800 && u <= 0xDBFF && index + 1 < NSInteger(units.size())) {
    char16_t low = units[std::size_t(index) + 1];
    if (low >= 0xDC00 && low <= 0xDFFF) {
      *length = 2;
      return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
    }
  }
  return u;
}

// Steps by whole scalars, so a run starting on a scalar never ends between the halves of a pair.
// Returns `start` itself for an empty run, which the callers treat as failure.
NSInteger NSScanner::runEnd(NSInteger start, const CharacterSet& set, bool inSet) const {
  NSInteger i = start;
  NSInteger n = string_.length();
  while (i < n) {
    NSInteger length = 0;
    if (set.contains(scalarAt(i, &length)) != inSet)
      break;
    i += length;
  }
  return i;
}

NSInteger NSScanner::skipped() const {
  return skipped_ ? runEnd(location_, *skipped_, true) : location_;
}

std::optional<NSString> NSScanner::scanUpToCharactersFromSet(const CharacterSet& set) {
  NSInteger start = skipped();
  NSInteger end = runEnd(start, set, false);
  if (end == start)
    return std::nullopt;
  location_ = end;
  return string_.substringWithRange({start, end - start});
}

std::optional<NSString> NSScanner::scanCharactersFromSet(const CharacterSet& set) {
  NSInteger start = skipped();
  NSInteger end = runEnd(start, set, true);
  if (end == start)
    return std::nullopt;
  location_ = end;
  return string_.substringWithRange({start, end - start});
}

std::optional<NSString> NSScanner::scanUpToString(const NSString& target) {
  NSInteger start = skipped();
  NSInteger n = string_.length();
  auto options = caseSensitive_ ? NSString::CompareOptions::literal : NSString::CompareOptions::caseInsensitive;
  // An empty target counts as not found, and a target not found lets the scan take the rest of the
  // string.
  NSRange found = target.isEmpty() ? NSRange(NSNotFound, 0) : string_.rangeOfString(target, options, NSRange(start, n - start));
  NSInteger end = found.location == NSNotFound ? n : found.location;
  if (end == start)
    return std::nullopt;
  location_ = end;
  return string_.substringWithRange({start, end - start});
}

std::optional<NSString> NSScanner::scanString(const NSString& target) {
  NSInteger start = skipped();
  if (target.isEmpty() || start >= string_.length())
    return std::nullopt;
  auto options = NSString::CompareOptions::anchored |
                 (caseSensitive_ ? NSString::CompareOptions::literal : NSString::CompareOptions::caseInsensitive);
  NSRange found = string_.rangeOfString(target, options, NSRange(start, string_.length() - start));
  // Covers both a missing match and the end-of-search value NSNotFound, since `start` is a valid
  // location here.
  if (found.location != start)
    return std::nullopt;
  // Location and result come from the matched span, so a case-insensitive scan returns the
  // string's own spelling, not the target's.
  location_ = NSMaxRange(found);
  return string_.substringWithRange(found);
}

// Only measures the number; conversion is left to the callers. Digits are counted on both sides of
// the point, so "5." and ".5" are accepted, while a lone sign or "." gives 0.
NSInteger NSScanner::numberLength(NSInteger start, bool withFraction) const {
  const std::u16string& u = string_.utf16();
  NSInteger n = NSInteger(u.size());
  auto digit = [&](NSInteger i) { return i < n && u[std::size_t(i)] >= u'0' && u[std::size_t(i)] <= u'9'; };
  NSInteger i = start;
  if (i < n && (u[std::size_t(i)] == u'+' || u[std::size_t(i)] == u'-'))
    ++i;
  NSInteger digits = 0;
  for (; digit(i); ++i)
    ++digits;
  if (withFraction && i < n && u[std::size_t(i)] == u'.') {
    NSInteger j = i + 1;
    for (; digit(j); ++j)
      ++digits;
    if (digits > 0)
      i = j;
  }
  if (digits == 0)
    return 0;
  if (withFraction && i < n && (u[std::size_t(i)] == u'e' || u[std::size_t(i)] == u'E')) {
    NSInteger j = i + 1;
    if (j < n && (u[std::size_t(j)] == u'+' || u[std::size_t(j)] == u'-'))
      ++j;
    // The exponent belongs to the number only if a digit follows it: "3em" has length 1 and the
    // scan stops before the "e".
    if (digit(j)) {
      while (digit(j))
        ++j;
      i = j;
    }
  }
  return i - start;
}

namespace {

// Narrowing to char loses nothing because numberLength lets through only ASCII signs, digits, "."
// and "e".
std::string ascii(const std::u16string& units, NSInteger start, NSInteger length) {
  std::string text;
  for (NSInteger i = start; i < start + length; ++i)
    text += char(units[std::size_t(i)]);
  // from_chars accepts a leading minus but not a leading plus.
  if (!text.empty() && text.front() == '+')
    text.erase(0, 1);
  return text;
}

template <class T>
T parseReal(const std::string& text) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  // from_chars leaves the value untouched when the result is out of range, so the limit is chosen
  // from the text: "1e-999" gives 0 and "-1e999" gives negative infinity.
  if (error == std::errc::result_out_of_range) {
    bool negative = !text.empty() && text.front() == '-';
    std::size_t e = text.find_first_of("eE");
    bool tiny = e != std::string::npos && text.find('-', e) != std::string::npos;
    if (tiny)
      return negative ? -T(0) : T(0);
    return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  }
  return value;
}

} // namespace

std::optional<double> NSScanner::scanDouble() {
  NSInteger start = skipped();
  NSInteger length = numberLength(start, true);
  if (length == 0)
    return std::nullopt;
  location_ = start + length;
  return parseReal<double>(ascii(string_.utf16(), start, length));
}

std::optional<float> NSScanner::scanFloat() {
  NSInteger start = skipped();
  NSInteger length = numberLength(start, true);
  if (length == 0)
    return std::nullopt;
  location_ = start + length;
  // Parsed directly as float, so the value is rounded once and the float's own range applies:
  // "1e39" gives infinity here but a finite value in scanDouble.
  return parseReal<float>(ascii(string_.utf16(), start, length));
}

std::optional<NSInteger> NSScanner::scanInteger() {
  NSInteger start = skipped();
  // Without a fraction the scan of "12.5" returns 12 and leaves ".5" unread.
  NSInteger length = numberLength(start, false);
  if (length == 0)
    return std::nullopt;
  location_ = start + length;
  std::string text = ascii(string_.utf16(), start, length);
  NSInteger value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range)
    return text.front() == '-' ? std::numeric_limits<NSInteger>::min() : std::numeric_limits<NSInteger>::max();
  return value;
}

template <class T>
std::optional<T> NSScanner::scanHex() {
  NSInteger start = skipped();
  const std::u16string& u = string_.utf16();
  NSInteger n = NSInteger(u.size());
  auto value = [&](NSInteger i) -> int {
    if (i >= n)
      return -1;
    char16_t c = u[std::size_t(i)];
    if (c >= u'0' && c <= u'9')
      return c - u'0';
    if (c >= u'a' && c <= u'f')
      return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
      return c - u'A' + 10;
    return -1;
  };
  NSInteger i = start;
  // The prefix is skipped only when a hexadecimal digit follows it. In "0xg" the scan reads the
  // "0" and stops at the "x".
  if (value(i) == 0 && i + 1 < n && (u[std::size_t(i + 1)] == u'x' || u[std::size_t(i + 1)] == u'X') &&
      value(i + 2) >= 0)
    i += 2;
  if (value(i) < 0)
    return std::nullopt;
  T result = 0;
  bool overflow = false;
  for (; value(i) >= 0; ++i) {
    // Checked before the shift, which would push the top four bits out. For 32 bits the limit is
    // 0x0FFFFFFF, so the ninth digit of "123456789" meets 0x12345678 and sets the flag. The loop
    // still runs on, so the location ends after all the digits.
    if (result > (std::numeric_limits<T>::max() >> 4))
      overflow = true;
    result = T(result << 4) | T(value(i));
  }
  location_ = i;
  return overflow ? std::numeric_limits<T>::max() : result;
}

std::optional<std::uint32_t> NSScanner::scanHexInt() { return scanHex<std::uint32_t>(); }

std::optional<std::uint64_t> NSScanner::scanHexLongLong() { return scanHex<std::uint64_t>(); }
