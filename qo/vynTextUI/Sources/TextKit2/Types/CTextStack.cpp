/*
 * Wires the TextKit objects together and turns selections into sorted ranges, UTF-16 offsets and
 * strings. The range queries gather the ranges of every selection into one list and sort it;
 * overlapping or equal ranges are kept, not merged. Offsets count from the start of the document,
 * and both directions of the conversion go through the content storage. Container sizing runs
 * through __setContainerSize, which looks at the width alone to decide whether anything changed.
 */
#include "vynTextUI/TextKit2/Types/CTextStack.h"

#include "AppKitGui/NSGeneralPasteboard.h"
#include "vynRuntime/Abort.h"
#include "vynTextExtensions/NSTextContentStorage+Offsets.h"
#include "vynTextUI/AppKitLogger.h"

#include <algorithm>

namespace qo {

namespace {

// Stops the program when there is no text storage, so the stack's raw pointer is never null. The
// content storage keeps ownership.
NSTextStorage* requiredTextStorage(const NSTextContentStorage& storage)
{
    if (!storage.textStorage()) fatalError("Fatal error");
    return storage.textStorage();
}

// Ascending by start, equal starts shorter first; the length is measured by the caller.
template <class Range, class Start, class Length>
void sortRanges(std::vector<Range>& ranges, ETextRangeSortOrder order, Start start, Length length)
{
    // The length is asked for only when two starts are equal, which matters where measuring it has
    // to go through the text.
    std::stable_sort(ranges.begin(), ranges.end(), [&](const Range& a, const Range& b) {
        if (start(a) != start(b)) return start(a) < start(b);
        return length(a) < length(b);
    });
    // Reversing also turns round the ties: [5,9), [2,4), [5,6) sorts to [2,4), [5,6), [5,9), and
    // descending gives [5,9), [5,6), [2,4).
    if (order == ETextRangeSortOrder::descending) std::reverse(ranges.begin(), ranges.end());
}

} // namespace

// The initializers rely on the members' declaration order: the content storage must exist before
// its text storage is read from it.
CTextStack::CTextStack(std::shared_ptr<NSTextLayoutManager> textLayoutManager)
    : textContentStorage(std::make_shared<NSTextContentStorage>()),
      textStorage(requiredTextStorage(*textContentStorage)),
      textLayoutManager(std::move(textLayoutManager)),
      textContainer(std::make_shared<NSTextContainer>(CGSize(100, unlimitedSize)))
{
    // The parameter of the same name has been moved from and is null here, hence the explicit
    // this.
    textContentStorage->addTextLayoutManager(this->textLayoutManager);
    this->textLayoutManager->setTextContainer(textContainer);
    textContainer->setLineFragmentPadding(0);
    // The container already has this width, so the call returns early. Virtual calls made in a
    // constructor reach this class's versions, not an override.
    __setContainerSize(CGSize(100, unlimitedSize), shouldWrapLines());
    applyLineWrapping(true);
}

CTextStack::~CTextStack() = default;

NSTextSelectionNavigation& CTextStack::textSelectionNavigation() const { return textLayoutManager->textSelectionNavigation(); }

void CTextStack::applyLineWrapping(bool wrap)
{
    setShouldWrapLines(wrap);
    textContainer->setWidthTracksTextView(wrap);
    // Turning wrapping off makes the width unlimited. Turning it on passes the container's present
    // width, so a new width comes only from setContainerSize.
    __setContainerSize(textContainer->size(), wrap);
}

void CTextStack::setContainerSize(CGSize size) { __setContainerSize(size, shouldWrapLines()); }

void CTextStack::__setContainerSize(CGSize size, bool shouldWrap)
{
    if (shouldWrap) {
        // A size that differs only in height is ignored, since the height stays unlimited. The
        // early return also spares a needless new layout and log entry.
        if (textContainer->size().width == size.width) return;
        textContainer->setSize(CGSize(size.width, unlimitedSize));
    } else {
        if (textContainer->size().width == unlimitedSize) return;
        textContainer->setSize(CGSize(unlimitedSize, unlimitedSize));
    }
    appKitLogger().verbose("Container size changed", LogDetails{{"size", toString(textContainer->size())}});
}

// The ranges of different selections may overlap, and a caller that deletes them one by one has to
// allow for that.
std::vector<NSTextRange> CTextStack::deletionTextRanges(const std::vector<NSTextSelection>& selections, Direction direction,
                                                        Destination destination, bool allowsDecomposition) const
{
    NSTextSelectionNavigation& navigation = textSelectionNavigation();
    std::vector<NSTextRange> ranges;
    for (const auto& selection : selections) {
        if (destination == Destination::word) {
            // The selection is extended to the word's edge, and what it then covers is what gets
            // deleted. Decomposition plays no part here, and a selection with no destination adds
            // nothing.
            auto extended = navigation.destinationSelectionForTextSelection(selection, direction, destination, true, false);
            if (extended) ranges.insert(ranges.end(), extended->textRanges().begin(), extended->textRanges().end());
            continue;
        }
        auto deletion = navigation.deletionRangesForTextSelection(selection, direction, destination, allowsDecomposition);
        ranges.insert(ranges.end(), deletion.begin(), deletion.end());
    }
    return sortedTextRanges(std::move(ranges), ETextRangeSortOrder::ascending);
}

std::vector<SUTF16Range> CTextStack::deletionOffsetRanges(const std::vector<NSTextSelection>& selections, Direction direction,
                                                          Destination destination, bool allowsDecomposition) const
{
    std::vector<SUTF16Range> result;
    // The ranges arrive in ascending order and are converted one for one, so no second sort is
    // needed.
    for (const auto& range : deletionTextRanges(selections, direction, destination, allowsDecomposition))
        result.push_back(offsetRange(range));
    return result;
}

std::vector<NSTextRange> CTextStack::selectedTextRanges(ETextRangeSortOrder order) const
{
    std::vector<NSTextRange> ranges;
    for (const auto& selection : textLayoutManager->textSelections())
        ranges.insert(ranges.end(), selection.textRanges().begin(), selection.textRanges().end());
    return sortedTextRanges(std::move(ranges), order);
}

std::vector<NSTextRange> CTextStack::selectedTextRanges(const std::vector<NSTextSelection>&, ETextRangeSortOrder order) const
{
    return selectedTextRanges(order);
}

std::vector<SUTF16Range> CTextStack::offsetRanges(const std::vector<NSTextSelection>& selections, ETextRangeSortOrder order) const
{
    std::vector<SUTF16Range> ranges;
    for (const auto& selection : selections) {
        // Converted before sorting, so the comparison works on plain numbers and need not measure
        // the text.
        for (const auto& range : selection.textRanges()) ranges.push_back(offsetRange(range));
    }
    return sortedOffsetRanges(std::move(ranges), order);
}

std::vector<NSTextRange> CTextStack::sortedTextRanges(std::vector<NSTextRange> ranges, ETextRangeSortOrder order) const
{
    const NSTextContentStorage& storage = *textContentStorage;
    // Locations can be compared directly, but a length in UTF-16 units has to be measured through
    // the content storage.
    sortRanges(
        ranges, order, [](const NSTextRange& range) { return range.location(); },
        [&](const NSTextRange& range) { return lengthOf(storage, CNSTextRange(range)); });
    return ranges;
}

std::vector<SUTF16Range> CTextStack::sortedOffsetRanges(std::vector<SUTF16Range> ranges, ETextRangeSortOrder order) const
{
    sortRanges(
        ranges, order, [](const SUTF16Range& range) { return range.lowerBound; },
        [](const SUTF16Range& range) { return range.upperBound - range.lowerBound; });
    return ranges;
}

// Collects whole composed character sequences from the range's start until one reaches its end. A
// range ending between the two units of a surrogate pair therefore yields both units, and the
// result can be longer than the range.
NSString CTextStack::string(const NSTextRange& range) const
{
    std::u16string text;
    // An empty range has no text, though the sequence after it would straddle its end.
    if (range.isEmpty()) return NSString(text);
    text.reserve(128);
    textLayoutManager->enumerateSubstringsFromLocation(
        range.location(), NSStringEnumerationOptions::byComposedCharacterSequences,
        [&](const std::optional<NSString>& substring, NSTextRange substringRange, NSTextRange, bool& stop) {
            if (substring) text += substring->utf16();
            // Checked even when a sequence has no substring; without the stop the enumeration
            // would run on past the range.
            if (substringRange.endLocation() >= range.endLocation()) stop = true;
        });
    return NSString(text);
}

// The result has one string per range in the given order, with an empty string for an empty range.
std::vector<NSString> CTextStack::strings(const std::vector<NSTextRange>& ranges) const
{
    std::vector<NSString> result;
    result.reserve(ranges.size());
    for (const auto& range : ranges) result.push_back(string(range));
    return result;
}

void CTextStack::copyToPasteboard(const NSString& string) const
{
    NSGeneralPasteboard& pasteboard = NSGeneralPasteboard::general();
    // The pasteboard must be cleared before writing, which also removes other types left from an
    // earlier copy.
    pasteboard.clearContents();
    pasteboard.setStringForType(string.utf8(), NSPasteboardTypeString);
}

std::optional<NSTextLocation> CTextStack::location(NSInteger offset) const
{
    // Offset 0 is the document's start.
    return textContentStorage->locationFromLocation(textLayoutManager->documentRange().location(), offset);
}

SUTF16Range CTextStack::offsetRange(const NSTextRange& range) const
{
    auto [start, end] = offsetsOf(*textContentStorage, CNSTextRange(range));
    return SUTF16Range(start, end);
}

} // namespace qo
