#pragma once
// A set of Unicode scalar values: the standard white-space and line-break sets, or the scalars of a text.

#include <string>

class NSString;

class CharacterSet {
public:
    // Space separators and tab.
    static CharacterSet whitespaces();
    // U+000A to U+000D, U+0085, U+2028 and U+2029.
    static CharacterSet newlines();
    static CharacterSet whitespacesAndNewlines();

    // The scalars of the text.
    explicit CharacterSet(const NSString& charactersIn);

    bool contains(char32_t scalar) const;

private:
    enum class Kind { whitespaces, newlines, whitespacesAndNewlines, scalars };
    explicit CharacterSet(Kind kind) : kind_(kind) {}

    Kind kind_;
    std::u32string scalars_;  // sorted, for Kind::scalars
};
