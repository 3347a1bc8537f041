#include "vynTextUI/TextKit2/TextView/SCursorAdjustmentItem.h"

namespace qo {

std::vector<NSInteger> SCursorAdjustmentItem::cursorOffsets(const std::vector<SCursorAdjustmentItem>& items,
                                                            ECursorAdjustmentMode mode, const SUTF16Range&)
{
    std::vector<NSInteger> offsets;
    offsets.reserve(items.size());
    // Every change in length shifts the later cursors, at the document's edges too: a range deleted from the
    // very start, or one reaching past where the shortened text now ends, still moved what follows it.
    NSInteger shift = 0;
    for (const SCursorAdjustmentItem& item : items) {
        const NSInteger lower = item.selection.lowerBound, upper = item.selection.upperBound;
        const NSInteger length = item.replacementContentLength;
        const bool isCaret = lower == upper;
        switch (mode) {
        case ECursorAdjustmentMode::replacement:
            offsets.push_back(lower + length + shift);
            shift += length - (upper - lower);
            break;
        case ECursorAdjustmentMode::backwardDeletion:
            offsets.push_back(isCaret ? lower - length + shift : lower + shift);
            shift -= isCaret ? length : upper - lower;
            break;
        case ECursorAdjustmentMode::forwardDeletion:
            offsets.push_back(lower + shift);
            shift -= isCaret ? length : upper - lower;
            break;
        }
    }
    return offsets;
}

} // namespace qo
