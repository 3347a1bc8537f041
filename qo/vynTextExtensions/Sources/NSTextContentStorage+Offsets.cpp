/*
 * Converts between text locations, UTF-16 offsets and character ranges. Offsets are measured from
 * the start of the document range, and the character conversions also need the storage's text, so
 * they give none when no text storage is set. Going back, a character range becomes UTF-16 offsets
 * first and then locations.
 */
#include "vynTextExtensions/NSTextContentStorage+Offsets.h"

namespace qo {

namespace {

// The distance is signed: a location before the document start gives a negative offset, which
// characterRangeOf rejects.
NSInteger offsetOf(const NSTextContentStorage& storage, NSTextLocation location)
{
    return storage.offsetFromLocation(storage.documentRange().location(), location);
}

}  // namespace

std::pair<NSInteger, NSInteger> offsetsOf(const NSTextContentStorage& storage, const CNSTextRange& range)
{
    return {offsetOf(storage, range.textRange.location()), offsetOf(storage, range.textRange.endLocation())};
}

// Measured directly between the two ends, so the document start plays no part.
NSInteger lengthOf(const NSTextContentStorage& storage, const CNSTextRange& range)
{
    return storage.offsetFromLocation(range.textRange.location(), range.textRange.endLocation());
}

SUTF16Range documentOffsets(const NSTextContentStorage& storage)
{
    NSTextRange document = storage.documentRange();
    return SUTF16Range(offsetOf(storage, document.location()), offsetOf(storage, document.endLocation()));
}

std::optional<SCharacterRange> characterRangeOf(const NSTextContentStorage& storage, const CNSTextRange& range)
{
    const NSTextStorage* text = storage.textStorage();
    if (!text) return std::nullopt;
    auto [start, end] = offsetsOf(storage, range);
    // Bounds and order are checked before the offsets are used on the string. An end equal to the
    // length is valid, being the position after the last unit.
    if (start < 0 || end < start || end > text->length()) return std::nullopt;
    return SUTF16Range(start, end).characterRange(text->string());
}

std::optional<NSTextRange> textRangeFromOffset(const NSTextContentStorage& storage, NSInteger fromOffset,
                                               NSInteger toOffset)
{
    NSTextLocation start = storage.documentRange().location();
    auto from = storage.locationFromLocation(start, fromOffset);
    auto to = storage.locationFromLocation(start, toOffset);
    // Equal ends pass and give an empty range; reversed ends are refused before a range is built.
    if (!from || !to || *to < *from) return std::nullopt;
    return NSTextRange(*from, *to);
}

std::optional<NSTextRange> textRangeFor(const NSTextContentStorage& storage, const SCharacterRange& range)
{
    const NSTextStorage* text = storage.textStorage();
    if (!text) return std::nullopt;
    const NSString& string = text->string();
    // The limit is in characters, not UTF-16 units: "a\r\n" has length 3 but two characters, so an
    // upper bound of 3 is refused here.
    if (range.lowerBound < 0 || range.upperBound < range.lowerBound ||
        range.upperBound > string.count(NSString::View::characters))
        return std::nullopt;
    auto utf16 = range.utf16Range(string);
    if (!utf16) return std::nullopt;
    return textRangeFromOffset(storage, utf16->lowerBound, utf16->upperBound);
}

}  // namespace qo
