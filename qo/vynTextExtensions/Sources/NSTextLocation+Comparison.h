/*
 * Names the outcomes of comparing two text locations, each function testing the result of one
 * compare call.
 */
#pragma once
// Orders of text locations, in the words callers use.

#include "TextKit/NSTextRange.h"

namespace qo {

inline bool isBefore(const NSTextLocation& location, const NSTextLocation& other)
{
    return location.compare(other) == NSOrderedAscending;
}
inline bool isAfter(const NSTextLocation& location, const NSTextLocation& other)
{
    return location.compare(other) == NSOrderedDescending;
}
inline bool isSame(const NSTextLocation& location, const NSTextLocation& other)
{
    return location.compare(other) == NSOrderedSame;
}
// Testing for "not ascending" covers both equal and later locations, so this is the exact opposite
// of isBefore.
inline bool isAfterOrSame(const NSTextLocation& location, const NSTextLocation& other)
{
    return location.compare(other) != NSOrderedAscending;
}

}  // namespace qo
