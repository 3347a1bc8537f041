/*
 * Tests scalars for membership in a set. The standard sets are computed from rules on each call
 * and store nothing, while a set made from a text keeps its scalars in a sorted list.
 */
#include "Foundation/CharacterSet.h"

#include "Foundation/NSString.h"

#include <algorithm>
#include <unicode/uchar.h>

namespace {

bool isNewline(char32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// U+2028 and U+2029 have categories of their own, so they count as newlines but not as white space
// here.
bool isWhitespace(char32_t c) {
    return c == 0x09 || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

}  // namespace

CharacterSet CharacterSet::whitespaces() { return CharacterSet(Kind::whitespaces); }
CharacterSet CharacterSet::newlines() { return CharacterSet(Kind::newlines); }
CharacterSet CharacterSet::whitespacesAndNewlines() { return CharacterSet(Kind::whitespacesAndNewlines); }

CharacterSet::CharacterSet(const NSString& charactersIn) : kind_(Kind::scalars), scalars_(charactersIn.unicodeScalars()) {
    // The binary search in contains() needs this order; duplicates are dropped after it because
    // unique removes only neighbours.
    std::sort(scalars_.begin(), scalars_.end());
    scalars_.erase(std::unique(scalars_.begin(), scalars_.end()), scalars_.end());
}

bool CharacterSet::contains(char32_t scalar) const {
    switch (kind_) {
    case Kind::whitespaces: return isWhitespace(scalar);
    case Kind::newlines: return isNewline(scalar);
    case Kind::whitespacesAndNewlines: return isWhitespace(scalar) || isNewline(scalar);
    case Kind::scalars: return std::binary_search(scalars_.begin(), scalars_.end(), scalar);
    }
    return false;
}
