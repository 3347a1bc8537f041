#pragma once
// Character positions of a string by offset, and distances between them. Made fresh by
// qo::indexes(string) on every use; every resulting position must lie within the string.

#include "Foundation/NSString.h"

namespace qo {

class StringIndexes {
public:
    explicit StringIndexes(NSString instance) : instance(std::move(instance)) {}

    // The position `offset` characters after the start.
    NSString::Index index(NSInteger offset) const;
    // The position `offset` characters from the end: 0 is the end, -1 the last character.
    NSString::Index indexFromEnd(NSInteger offset) const;
    // Characters from the first position to the second, negative when the second comes first.
    NSInteger distance(NSString::Index from, NSString::Index to) const;

    const NSString instance;
};

inline StringIndexes indexes(const NSString& string) { return StringIndexes(string); }

}  // namespace qo
