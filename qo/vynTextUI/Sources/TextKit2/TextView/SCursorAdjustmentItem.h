#pragma once
// Where the cursors stand after an edit of several ranges at once, computed in one pass from the ranges
// before the edit and what each became, without measuring the text again.

#include "vynFoundationTypes/SUTF16Range.h"

#include <vector>

namespace qo {

// How the ranges of an edit were changed.
enum class ECursorAdjustmentMode : int { replacement = 0, backwardDeletion = 1, forwardDeletion = 2 };

// One edited range.
struct SCursorAdjustmentItem {
    // The range before the edit.
    SUTF16Range selection;
    // For a replacement the UTF-16 length of the inserted text; for a deletion the length deleted there.
    NSInteger replacementContentLength = 0;

    // One cursor per item of an ascending list: after a replacement just after the inserted text, after a
    // backward deletion where the deleted text began, after a forward deletion at the range's start. Each
    // cursor is shifted by every earlier change in length; those outside the document are the caller's to drop.
    static std::vector<NSInteger> cursorOffsets(const std::vector<SCursorAdjustmentItem>& items,
                                                ECursorAdjustmentMode mode, const SUTF16Range& documentRange);

    friend bool operator==(const SCursorAdjustmentItem&, const SCursorAdjustmentItem&) = default;
};

} // namespace qo
