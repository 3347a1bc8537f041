#pragma once
// An offset counted in one text mode, and conversions of offsets between modes.
//
// Conversions go through the string's position index, so each costs constant time; converting every
// offset of a whole document is linear in its length.

#include "vynFoundationTypes/QORTextMode.h"

namespace qo {

struct QORTextIndex {
    QORTextMode mode;
    NSInteger location = 0;

    QORTextIndex(QORTextMode mode, NSInteger location) : mode(mode), location(location) {}

    // The position at `location` of the mode's view; an offset outside the string stops the process.
    NSString::Index stringIndex(const NSString& string) const;
    // The same position as one of the target mode's positions, or none when it is not a boundary there.
    std::optional<NSString::Index> stringIndex(const NSString& string, QORTextMode alignedTo) const;

    // The offset counted in the target mode, or none when it falls off the target's boundaries. The same
    // mode gives the offset back unchecked; an offset outside the string stops the process.
    static std::optional<NSInteger> convert(NSInteger offset, QORTextMode from, QORTextMode to, const NSString& string);
};

}  // namespace qo
