/*
 * Wraps NSString searches, replacement and enumeration for C++ callers, turning NSNotFound into an
 * empty optional and carrying exceptions around the enumeration.
 */
#include "vynFoundationExtensions/NSStringExtensions.h"

#include <exception>

namespace qo {

std::vector<std::uint16_t> utf16Characters(const NSString& string) {
    const std::u16string& units = string.utf16();
    return std::vector<std::uint16_t>(units.begin(), units.end());
}

std::optional<NSRange> optionalRange(const NSString& string, const NSString& of, NSString::CompareOptions options, NSRange range) {
    const NSRange found = string.rangeOfString(of, options, range);
    if (found.location == NSNotFound) return std::nullopt;
    return found;
}

std::optional<NSRange> optionalRange(const NSString& string, const NSString& of, NSString::CompareOptions options) {
    // The length is in UTF-16 units, so this range covers the whole string.
    return optionalRange(string, of, options, NSRange(0, string.length()));
}

void enumerateSubstrings(const NSString& string, NSRange in, NSString::EnumerationOptions options,
                         const ThrowingEnumerationBlock& throwing) {
    // Holds the closure's exception until the enumeration has returned, so that it never unwinds
    // through NSString's own code.
    std::exception_ptr error;
    string.enumerateSubstringsInRange(in, options, [&](const std::optional<NSString>& substring, NSRange range, NSRange enclosing, bool& stop) {
        try {
            throwing(substring, range, enclosing, stop);
        } catch (...) {
            error = std::current_exception();
            // Set after the throw, so it overrides whatever the closure had stored in stop.
            stop = true;
        }
    });
    // Stays null when the closure never threw, and the function then returns normally.
    if (error) std::rethrow_exception(error);
}

NSRange nsRange(const NSString& string, const NSString& of) { return string.rangeOfString(of); }

NSString replacingCharacters(const NSString& string, NSRange in, const NSString& with) {
    return string.stringByReplacingCharactersInRange(in, with);
}

}  // namespace qo
