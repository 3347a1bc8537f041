#pragma once
// A scanner front end that answers each scan with a value or none (`ext(scanner)`), for tokenizers
// written as chains of attempts. The held scanner is shared with the caller.
#include "Foundation/NSScanner.h"

#include "CoreGraphics/CGGeometry.h"

#include <memory>
#include <optional>
#include <string_view>

namespace qo {

class QORScanner {
public:
  explicit QORScanner(std::shared_ptr<NSScanner> scanner) : scanner(std::move(scanner)) {}
  virtual ~QORScanner() = default;

  std::optional<NSString> scanUpToCharacters(const CharacterSet& from) const;
  std::optional<NSString> scanCharacters(const CharacterSet& from) const;
  std::optional<NSString> scanUpToString(const NSString& string) const;
  std::optional<NSString> scanString(const NSString& string) const;
  std::optional<double> scanDouble() const;
  std::optional<float> scanFloat() const;
  // The single-precision number widened.
  std::optional<CGFloat> scanCGFloat() const;
  std::optional<NSInteger> scanInteger() const;

  const std::shared_ptr<NSScanner> scanner;
};

inline QORScanner ext(const std::shared_ptr<NSScanner>& scanner) { return QORScanner(scanner); }

// The leading decimal number of a text after white space and line ends, read in single precision and
// widened; none when the text does not begin with a number.
std::optional<CGFloat> cgFloatValue(const NSString& string);

} // namespace qo
