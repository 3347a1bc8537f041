#pragma once
// The TextKit objects the text-stack views draw from: one content storage with its text storage, one layout
// manager and one container, sized either to a wrapping width or without limit. It answers the views'
// questions about the selections and keeps no reference back to any view.

#include "TextKit/NSTextContentStorage.h"
#include "TextKit/NSTextLayoutManager.h"
#include "vynFoundationTypes/SUTF16Range.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace qo {

// By start; of two equal starts the shorter range first. Descending is that order reversed.
enum class ETextRangeSortOrder : int { ascending = 0, descending = 1 };

class CTextStack {
public:
    using Direction = NSTextSelectionNavigation::Direction;
    using Destination = NSTextSelectionNavigation::Destination;

    // The greatest finite CGFloat: the container's height, and its width when lines do not wrap.
    static constexpr CGFloat unlimitedSize = std::numeric_limits<CGFloat>::max();

    explicit CTextStack(std::shared_ptr<NSTextLayoutManager> textLayoutManager);
    virtual ~CTextStack();
    CTextStack(const CTextStack&) = delete;
    CTextStack& operator=(const CTextStack&) = delete;

    const std::shared_ptr<NSTextContentStorage> textContentStorage;
    // The content storage's own.
    NSTextStorage* const textStorage;
    const std::shared_ptr<NSTextLayoutManager> textLayoutManager;
    const std::shared_ptr<NSTextContainer> textContainer;

    // Only stores the flag; applyLineWrapping also sizes the container.
    virtual bool shouldWrapLines() const { return shouldWrapLines_; }
    virtual void setShouldWrapLines(bool wrap) { shouldWrapLines_ = wrap; }

    virtual NSTextSelectionNavigation& textSelectionNavigation() const;
    virtual void applyLineWrapping(bool wrap);
    virtual void setContainerSize(CGSize size);
    // Only the width is used: wrapping takes it, not wrapping makes the width unlimited.
    virtual void __setContainerSize(CGSize size, bool shouldWrap);

    // What deleting from each selection removes, sorted ascending; by word it is the extended destination.
    virtual std::vector<SUTF16Range> deletionOffsetRanges(const std::vector<NSTextSelection>& selections,
                                                          Direction direction, Destination destination,
                                                          bool allowsDecomposition) const;
    virtual std::vector<NSTextRange> deletionTextRanges(const std::vector<NSTextSelection>& selections,
                                                        Direction direction, Destination destination,
                                                        bool allowsDecomposition) const;
    // Every range of the layout manager's selections, sorted.
    virtual std::vector<NSTextRange> selectedTextRanges(ETextRangeSortOrder order) const;
    // The same; the selections given are not read.
    virtual std::vector<NSTextRange> selectedTextRanges(const std::vector<NSTextSelection>& selections,
                                                        ETextRangeSortOrder order) const;
    virtual std::vector<SUTF16Range> offsetRanges(const std::vector<NSTextSelection>& selections,
                                                  ETextRangeSortOrder order) const;
    virtual std::vector<NSTextRange> sortedTextRanges(std::vector<NSTextRange> ranges, ETextRangeSortOrder order) const;
    virtual std::vector<SUTF16Range> sortedOffsetRanges(std::vector<SUTF16Range> ranges, ETextRangeSortOrder order) const;
    // The text of the range; a character sequence that straddles its end is taken whole.
    virtual NSString string(const NSTextRange& range) const;
    virtual std::vector<NSString> strings(const std::vector<NSTextRange>& ranges) const;
    // Replaces the general pasteboard's contents with the string as plain text.
    virtual void copyToPasteboard(const NSString& string) const;

    // The location that many UTF-16 units after the document's start, or none outside the text.
    std::optional<NSTextLocation> location(NSInteger offset) const;

private:
    SUTF16Range offsetRange(const NSTextRange& range) const;

    bool shouldWrapLines_ = true;
};

} // namespace qo
