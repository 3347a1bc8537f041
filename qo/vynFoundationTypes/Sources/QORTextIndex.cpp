/*
 * Carries an offset from one mode to another by way of a string position, so no pair of modes
 * needs arithmetic of its own.
 */
#include "vynFoundationTypes/QORTextIndex.h"

namespace qo {

NSString::Index QORTextIndex::stringIndex(const NSString& string) const { return string.index(mode.view(), location); }

std::optional<NSString::Index> QORTextIndex::stringIndex(const NSString& string, QORTextMode alignedTo) const {
    const NSString::Index index = stringIndex(string);
    if (alignedTo == mode) return index;
    return string.samePosition(index, alignedTo.view());
}

std::optional<NSInteger> QORTextIndex::convert(NSInteger offset, QORTextMode from, QORTextMode to, const NSString& string) {
    if (from == to) return offset;
    // In "\r\n", utf16 offset 1 has no counterpart in characters, because CR LF is one character.
    const auto index = QORTextIndex(from, offset).stringIndex(string, to);
    if (!index) return std::nullopt;
    return string.distance(to.view(), *index);
}

}  // namespace qo
