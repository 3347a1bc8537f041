#pragma once
// A selection of a text layout manager: its ranges, in order, with the affinity and granularity of the
// caret.

#include "TextKit/NSTextRange.h"

#include <vector>

enum class NSTextSelectionAffinity { upstream = 0, downstream = 1 };
enum class NSTextSelectionGranularity { character = 0, word = 1, paragraph = 2, line = 3, sentence = 4 };

class NSTextSelection {
public:
    NSTextSelection(std::vector<NSTextRange> textRanges, NSTextSelectionAffinity affinity,
                    NSTextSelectionGranularity granularity)
        : textRanges_(std::move(textRanges)), affinity_(affinity), granularity_(granularity) {}
    // A caret at the location.
    NSTextSelection(NSTextLocation location, NSTextSelectionAffinity affinity)
        : NSTextSelection({NSTextRange(location)}, affinity, NSTextSelectionGranularity::character) {}

    const std::vector<NSTextRange>& textRanges() const { return textRanges_; }
    NSTextSelectionAffinity affinity() const { return affinity_; }
    NSTextSelectionGranularity granularity() const { return granularity_; }
    bool isLogical() const { return isLogical_; }
    void setLogical(bool logical) { isLogical_ = logical; }
    // Kept while a caret moves up or down.
    std::optional<double> anchorPositionOffset() const { return anchorPositionOffset_; }
    void setAnchorPositionOffset(std::optional<double> offset) { anchorPositionOffset_ = offset; }
    // The end that stays while the selection is extended; none for selections made as they are.
    std::optional<NSTextLocation> anchorLocation() const { return anchorLocation_; }
    void setAnchorLocation(std::optional<NSTextLocation> location) { anchorLocation_ = location; }

    friend bool operator==(const NSTextSelection&, const NSTextSelection&) = default;

private:
    std::vector<NSTextRange> textRanges_;
    NSTextSelectionAffinity affinity_;
    NSTextSelectionGranularity granularity_;
    bool isLogical_ = true;
    std::optional<double> anchorPositionOffset_;
    std::optional<NSTextLocation> anchorLocation_;
};
