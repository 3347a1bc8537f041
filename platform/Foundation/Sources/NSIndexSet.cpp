/*
 * Holds a set of indexes as a vector of ranges that are sorted, non-empty and neither overlap nor
 * touch. addIndexesInRange and removeIndexesInRange keep this form, and the whole-set operations
 * go through them. The binary searches and the first, last and neighbour lookups depend on it. A
 * range's end is exclusive.
 */
#include "Foundation/NSIndexSet.h"

#include <algorithm>

NSIndexSet::const_iterator& NSIndexSet::const_iterator::operator++() {
    // With ranges 2-3 and 7, stepping from 3 gives 4, which is the first range's end, so the
    // iterator moves on to 7.
    if (++mIndex >= mRange->end()) {
        ++mRange;
        // At mEnd there is no range to read a location from, so the index becomes 0.
        mIndex = mRange == mEnd ? 0 : mRange->location;
    }
    return *this;
}

NSIndexSet::NSIndexSet(std::initializer_list<std::uint64_t> indexes) {
    for (auto index : indexes) addIndex(index);
}

NSIndexSet NSIndexSet::indexSetWithIndexesInRange(Range range) {
    NSIndexSet set;
    set.addIndexesInRange(range);
    return set;
}

size_t NSIndexSet::count() const {
    size_t total = 0;
    for (const auto& range : mRanges) total += range.length;
    return total;
}

bool NSIndexSet::containsIndex(std::uint64_t index) const {
    // The first range that ends after the index is the only one that can hold it.
    auto found = std::upper_bound(mRanges.begin(), mRanges.end(), index,
                                  [](std::uint64_t i, const Range& range) { return i < range.end(); });
    return found != mRanges.end() && found->location <= index;
}

bool NSIndexSet::containsIndexes(const NSIndexSet& other) const {
    for (const auto& range : other.mRanges) {
        auto found = std::upper_bound(mRanges.begin(), mRanges.end(), range.location,
                                      [](std::uint64_t i, const Range& r) { return i < r.end(); });
        // Ranges here never touch, so each range of the other set must fit inside a single one.
        // Against 1-5, the range 3-7 fails because its end 8 lies past 6. An empty other set is
        // contained.
        if (found == mRanges.end() || found->location > range.location || found->end() < range.end()) return false;
    }
    return true;
}

std::optional<std::uint64_t> NSIndexSet::firstIndex() const {
    if (mRanges.empty()) return std::nullopt;
    return mRanges.front().location;
}

std::optional<std::uint64_t> NSIndexSet::lastIndex() const {
    if (mRanges.empty()) return std::nullopt;
    // Stored ranges are never empty, so the exclusive end minus one is a real member.
    return mRanges.back().end() - 1;
}

std::optional<std::uint64_t> NSIndexSet::indexGreaterThanIndex(std::uint64_t index) const {
    for (const auto& range : mRanges) {
        if (range.end() - 1 <= index) continue;
        // With ranges 2-4 and 8-9, index 2 gives 3 and index 4 gives 8. The test above leaves
        // index below a member, so adding one cannot overflow.
        return std::max(range.location, index + 1);
    }
    return std::nullopt;
}

std::optional<std::uint64_t> NSIndexSet::indexLessThanIndex(std::uint64_t index) const {
    for (auto range = mRanges.rbegin(); range != mRanges.rend(); ++range) {
        if (range->location >= index) continue;
        // With the same kind of ranges, 2-4 and 8-9, index 6 gives min(4, 5) = 4. Index is above a
        // location here, so it is at least 1 and the subtraction cannot wrap.
        return std::min(range->end() - 1, index - 1);
    }
    return std::nullopt;
}

void NSIndexSet::addIndexesInRange(Range range) {
    if (range.length == 0) return;
    std::uint64_t start = range.location, end = range.end();
    // Ranges that overlap or touch the new one merge with it.
    auto first = std::lower_bound(mRanges.begin(), mRanges.end(), start,
                                  [](const Range& r, std::uint64_t s) { return r.end() < s; });
    auto last = first;
    // The `<=` also takes in a range that starts right at the end. Adding 4-5 to 1-3 widens start
    // to 1 and keeps end at 6, which is stored as location 1, length 5.
    while (last != mRanges.end() && last->location <= end) {
        start = std::min(start, last->location);
        end = std::max(end, last->end());
        ++last;
    }
    // erase returns the place of the removed ranges, so inserting there keeps the order.
    first = mRanges.erase(first, last);
    mRanges.insert(first, Range{start, end - start});
}

void NSIndexSet::addIndexes(const NSIndexSet& other) {
    for (const auto& range : other.mRanges) addIndexesInRange(range);
}

void NSIndexSet::removeIndexesInRange(Range range) {
    if (range.length == 0) return;
    std::uint64_t start = range.location, end = range.end();
    std::vector<Range> kept;
    // One removal can split at most one range in two, hence one extra place.
    kept.reserve(mRanges.size() + 1);
    for (const auto& r : mRanges) {
        if (r.end() <= start || r.location >= end) {
            kept.push_back(r);
            continue;
        }
        // Keeps what sticks out on either side: removing 4-6 from 1-9 leaves {1, 3} and {7, 3}. A
        // range wholly inside the removed one leaves nothing.
        if (r.location < start) kept.push_back({r.location, start - r.location});
        if (r.end() > end) kept.push_back({end, r.end() - end});
    }
    mRanges = std::move(kept);
}

void NSIndexSet::removeIndexes(const NSIndexSet& other) {
    for (const auto& range : other.mRanges) removeIndexesInRange(range);
}
