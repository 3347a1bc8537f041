#pragma once
// Everyday operations on UTF-8 strings, as free functions in namespace qo taking the string first:
// qo::lowercasingFirstLetter(name), qo::escaped(text), qo::padded(text, 5, "0").
//
// Counts and positions are in characters (extended grapheme clusters); comparisons of prefixes and
// suffixes use canonical equivalence. Every operation returns a new value.

#include "Foundation/Data.h"
#include "Foundation/NSString.h"
#include "Foundation/NSStringEncoding.h"
#include "Foundation/URL.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qo {

// A text that cannot be represented in an encoding.
class StringError : public std::runtime_error {
public:
    enum class Kind { unableToEncodeToDataUsingEncoding };

    static StringError unableToEncodeToDataUsingEncoding(NSStringEncoding encoding);

    Kind kind() const { return kind_; }
    NSStringEncoding encoding() const { return encoding_; }

private:
    StringError(Kind kind, NSStringEncoding encoding, const std::string& message)
        : std::runtime_error(message), kind_(kind), encoding_(encoding) {}

    Kind kind_;
    NSStringEncoding encoding_;
};

// Full Unicode case mapping, so one character may become several (ß upper-cases to SS).
std::string uppercasingFirstLetter(std::string_view string);
std::string lowercasingFirstLetter(std::string_view string);
std::string uppercasingPrefix(std::string_view string, NSInteger count);
std::string lowercasingPrefix(std::string_view string, NSInteger count);

// Unchanged when the affix is empty or absent.
std::string removingPrefix(std::string_view string, std::string_view prefix);
std::string removingSuffix(std::string_view string, std::string_view suffix);
// Copies of `with` (one character) in front until the string has `toLength` characters.
std::string padded(std::string_view string, NSInteger toLength, std::string_view with);

std::string replacingFirstOccurrence(std::string_view string, std::string_view of, std::string_view with);
std::string replacingLastOccurrence(std::string_view string, std::string_view of, std::string_view with);
// Every occurrence of each key replaced by its value, one key after the other in the table's order.
template <class Map>
std::string replacingOccurrences(std::string_view string, const Map& from) {
    NSString text(string);
    for (const auto& [key, value] : from) text = text.stringByReplacingOccurrencesOfString(NSString(key), NSString(value));
    return text.utf8();
}
// NUL, tab, LF, CR, double quote and apostrophe become backslash escapes, then each pair of
// backslashes becomes one. Meant for identifiers, not for string literals.
std::string escaped(std::string_view string);

// Shortened to `to` characters with ".." in the middle, when it has at least that many and to >= 4.
std::string truncatedInMiddle(std::string_view string, NSInteger to);
// Its first `to` characters followed by "…" when it has more, so that a long text quoted in a message or
// a log line keeps the line short; the whole string otherwise. Only the start of a long string is read.
std::string shortened(std::string_view string, NSInteger to);
std::string wrapped(std::string_view string, std::string_view in);

struct StringAsWrapping {
    std::string payload;
    std::string with(std::string_view wrapper) const;
};

// Pieces between white-space (or line-break) scalars, empty pieces included.
std::vector<std::string> whitespaceSeparatedComponents(std::string_view string);
std::vector<std::string> newlineSeparatedComponents(std::string_view string);

// Throws StringError when a character cannot be represented in the encoding.
Data encodedData(std::string_view string, NSStringEncoding encoding);
// The last four UTF-8 bytes, the first of them highest; 0 for an empty text.
std::uint32_t fourCharCode(std::string_view string);
std::optional<URL> url(std::string_view string);
NSString asNSString(std::string_view string);

}  // namespace qo
