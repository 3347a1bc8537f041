#pragma once
// Text locations and ranges of a content storage as offsets: UTF-16 units from the start of the document
// range, or characters of the storage's text.

#include "vynTextExtensions/CNSTextRange.h"

#include "TextKit/NSTextContentStorage.h"
#include "vynFoundationTypes/SCharacterRange.h"
#include "vynFoundationTypes/SUTF16Range.h"

#include <optional>
#include <utility>

namespace qo {

// The offsets of the range's start and end.
std::pair<NSInteger, NSInteger> offsetsOf(const NSTextContentStorage& storage, const CNSTextRange& range);
NSInteger lengthOf(const NSTextContentStorage& storage, const CNSTextRange& range);
SUTF16Range documentOffsets(const NSTextContentStorage& storage);
// None when an end is not a character boundary of the text or lies outside it.
std::optional<SCharacterRange> characterRangeOf(const NSTextContentStorage& storage, const CNSTextRange& range);
// None when an offset lies outside the document or the end comes before the start.
std::optional<NSTextRange> textRangeFromOffset(const NSTextContentStorage& storage, NSInteger fromOffset,
                                               NSInteger toOffset);
// None when the character range does not lie within the text.
std::optional<NSTextRange> textRangeFor(const NSTextContentStorage& storage, const SCharacterRange& range);

}  // namespace qo
