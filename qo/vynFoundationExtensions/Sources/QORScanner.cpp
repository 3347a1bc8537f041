/*
 * Passes each scan to the shared NSScanner, which moves its location forward on success and leaves
 * it in place on failure, so the order of the attempts decides what each one sees.
 */
#include "vynFoundationExtensions/QORScanner.h"

namespace qo {

std::optional<NSString> QORScanner::scanUpToCharacters(const CharacterSet& from) const {
  return scanner->scanUpToCharactersFromSet(from);
}

std::optional<NSString> QORScanner::scanCharacters(const CharacterSet& from) const {
  return scanner->scanCharactersFromSet(from);
}

std::optional<NSString> QORScanner::scanUpToString(const NSString& string) const {
  return scanner->scanUpToString(string);
}

std::optional<NSString> QORScanner::scanString(const NSString& string) const {
  return scanner->scanString(string);
}

std::optional<double> QORScanner::scanDouble() const {
  return scanner->scanDouble();
}

std::optional<float> QORScanner::scanFloat() const {
  return scanner->scanFloat();
}

std::optional<CGFloat> QORScanner::scanCGFloat() const {
  // Read as a float first, so "0.1" comes back as the float nearest to 0.1.
  if (std::optional<float> value = scanner->scanFloat())
    return CGFloat(*value);
  return std::nullopt;
}

std::optional<NSInteger> QORScanner::scanInteger() const {
  return scanner->scanInteger();
}

// A new scanner starts at the beginning, and whatever follows the number is ignored: "12px" gives
// 12.
std::optional<CGFloat> cgFloatValue(const NSString& string) {
  return QORScanner(std::make_shared<NSScanner>(string)).scanCGFloat();
}

} // namespace qo
