#pragma once
// Immutable text stored as UTF-16, with UTF-8, Unicode-scalar and character (extended grapheme cluster)
// views over the same storage. Copies share the storage and its position index, which is built once on
// first use, so converting a position between views costs constant time, however far into the text.
//
// Equality (==) compares code units, as the platform's NSString does; the Swift string comparisons
// (isCanonicallyEquivalent, hasPrefix, hasSuffix) compare characters under canonical equivalence.

#include "Foundation/NSRange.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CharacterSet;

using unichar = char16_t;

class NSString {
public:
    // The four ways of counting positions in a text.
    enum class View { utf8, utf16, unicodeScalars, characters };

    // A position in the text. `utf16` is the UTF-16 offset at which the position lies; a position of the
    // UTF-8 view inside a multi-byte sequence lies `utf8Tail` bytes past the start of the scalar at `utf16`.
    struct Index {
        NSInteger utf16 = 0;
        NSInteger utf8Tail = 0;
        friend auto operator<=>(const Index&, const Index&) = default;
    };

    // Positions from `lowerBound` up to, not including, `upperBound`.
    struct IndexRange {
        Index lowerBound;
        Index upperBound;
        friend bool operator==(const IndexRange&, const IndexRange&) = default;
    };

    enum class CompareOptions : unsigned {
        none = 0,
        caseInsensitive = 1,
        literal = 2,
        backwards = 4,
        anchored = 8,
    };

    enum class EnumerationOptions : unsigned {
        byLines = 0,
        substringNotRequired = 1u << 9,
    };

    using EnumerationBlock =
        std::function<void(const std::optional<NSString>& substring, NSRange substringRange, NSRange enclosingRange, bool& stop)>;

    NSString();
    // From UTF-8; an ill-formed sequence becomes U+FFFD.
    NSString(const char* utf8);
    NSString(std::string_view utf8);
    NSString(const std::string& utf8);
    NSString(std::u16string units);
    NSString(const char16_t* units);

    // From UTF-8, or none when the bytes are not well-formed UTF-8.
    static std::optional<NSString> decodingUTF8(std::string_view bytes);

    const std::u16string& utf16() const;
    // The text as UTF-8; an unpaired surrogate becomes U+FFFD.
    std::string utf8() const;
    std::u32string unicodeScalars() const;

    NSInteger length() const;
    bool isEmpty() const { return length() == 0; }
    unichar characterAtIndex(NSInteger index) const;

    friend bool operator==(const NSString& a, const NSString& b);
    friend NSString operator+(const NSString& a, const NSString& b);

    // Views. An offset k of a view is the position after its first k elements.
    NSInteger count(View view) const;
    Index startIndex() const { return {}; }
    Index endIndex() const { return {length(), 0}; }
    // The position at `offset` of the view; an offset outside 0...count(view) stops the process.
    Index index(View view, NSInteger offset) const;
    // Whether an element of the view starts at the position, or it is the end of the text.
    bool isBoundary(Index index, View view) const;
    // The position as one of the view's, or none when it is not on a boundary of the view.
    std::optional<Index> samePosition(Index index, View view) const;
    // The number of the view's elements before the position; the position must be on a boundary of the view.
    NSInteger distance(View view, Index index) const;
    // The text between two positions on Unicode-scalar boundaries.
    NSString substring(IndexRange range) const;
    NSString replacingSubrange(IndexRange range, const NSString& replacement) const;

    // Character comparisons under canonical equivalence.
    bool isCanonicallyEquivalent(const NSString& other) const;
    bool hasPrefix(const NSString& prefix) const;
    bool hasSuffix(const NSString& suffix) const;

    // Full Unicode case mapping, independent of any locale (ß upper-cases to SS).
    NSString uppercased() const;
    NSString lowercased() const;
    // Normalization Form C: canonically equivalent texts come out the same.
    NSString precomposedStringWithCanonicalMapping() const;

    // Searches over UTF-16 ranges. Without `literal`, a match starts and ends on character boundaries and
    // canonically equivalent sequences match; `caseInsensitive` compares full case foldings. A text that is
    // not found gives location NSNotFound. An absent range means the whole text.
    NSRange rangeOfString(const NSString& target, CompareOptions options = CompareOptions::none,
                          std::optional<NSRange> range = std::nullopt) const;
    NSRange rangeOfCharacterFromSet(const CharacterSet& set, CompareOptions options = CompareOptions::none,
                                    std::optional<NSRange> range = std::nullopt) const;
    NSString stringByReplacingOccurrencesOfString(const NSString& target, const NSString& replacement,
                                                  CompareOptions options = CompareOptions::none,
                                                  std::optional<NSRange> range = std::nullopt) const;

    NSString substringWithRange(NSRange range) const;
    NSString stringByReplacingCharactersInRange(NSRange range, const NSString& replacement) const;
    NSString stringByTrimmingCharactersInSet(const CharacterSet& set) const;
    std::vector<NSString> componentsSeparatedByCharactersInSet(const CharacterSet& set) const;

    // Lines end at LF, CR, CR LF, U+0085, U+2028 or U+2029.
    NSRange lineRangeForRange(NSRange range) const;
    void getLineStart(NSInteger* startIndex, NSInteger* lineEndIndex, NSInteger* contentsEndIndex, NSRange range) const;
    void enumerateSubstringsInRange(NSRange range, EnumerationOptions options, const EnumerationBlock& block) const;

    struct Storage;

private:
    explicit NSString(std::shared_ptr<const Storage> storage);
    const std::u16string& units() const;

    std::shared_ptr<const Storage> storage_;
};

constexpr NSString::CompareOptions operator|(NSString::CompareOptions a, NSString::CompareOptions b) {
    return static_cast<NSString::CompareOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool operator&(NSString::CompareOptions a, NSString::CompareOptions b) {
    return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}
constexpr NSString::EnumerationOptions operator|(NSString::EnumerationOptions a, NSString::EnumerationOptions b) {
    return static_cast<NSString::EnumerationOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool operator&(NSString::EnumerationOptions a, NSString::EnumerationOptions b) {
    return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}

template <>
struct std::hash<NSString> {
    std::size_t operator()(const NSString& text) const noexcept { return std::hash<std::u16string>()(text.utf16()); }
};
