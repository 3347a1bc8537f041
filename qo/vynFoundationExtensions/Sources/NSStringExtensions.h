#pragma once
// Helpers on NSString and the string bridges through it, all in UTF-16 offsets.

#include "Foundation/NSString.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qo {

// The code units in order.
std::vector<std::uint16_t> utf16Characters(const NSString& string);

// The found range, or none where the search reports NSNotFound.
std::optional<NSRange> optionalRange(const NSString& string, const NSString& of, NSString::CompareOptions options, NSRange range);
std::optional<NSRange> optionalRange(const NSString& string, const NSString& of,
                                     NSString::CompareOptions options = NSString::CompareOptions::none);

// Enumerates like NSString's enumeration; the first error the closure throws stops the enumeration
// and is thrown once it has returned.
using ThrowingEnumerationBlock =
    std::function<void(const std::optional<NSString>& substring, NSRange substringRange, NSRange enclosingRange, bool& stop)>;
void enumerateSubstrings(const NSString& string, NSRange in, NSString::EnumerationOptions options,
                         const ThrowingEnumerationBlock& throwing);

// The first occurrence, with location NSNotFound when there is none.
NSRange nsRange(const NSString& string, const NSString& of);
NSString replacingCharacters(const NSString& string, NSRange in, const NSString& with);

}  // namespace qo
