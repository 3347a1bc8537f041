/*
 * Holds whole runs of indexes as location and length pairs, so a long selection costs one entry
 * instead of one per index. Single-index calls are wrapped as ranges of length 1 and go through
 * the range methods. Iteration unrolls the runs again, stepping through the vector with an index
 * inside the current run. Iterators and the result of ranges() refer to that vector, so a change
 * to the set can invalidate them.
 */
#pragma once
// A sorted set of unsigned indexes kept as disjoint ranges (row selections, hidden rows).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <vector>

class NSIndexSet {
public:
    // A run of consecutive indexes [location, location + length).
    struct Range {
        std::uint64_t location = 0;
        std::uint64_t length = 0;
        // One past the last index: location 5 and length 3 cover 5, 6 and 7, and end() is 8.
        std::uint64_t end() const { return location + length; }
        friend bool operator==(const Range&, const Range&) = default;
    };

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::uint64_t;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::uint64_t*;
        using reference = std::uint64_t;

        const_iterator() = default;
        std::uint64_t operator*() const { return mIndex; }
        const_iterator& operator++();
        const_iterator operator++(int) { auto copy = *this; ++*this; return copy; }
        // At the end the index is ignored, so end iterators over the same ranges are equal
        // whatever mIndex they hold. Elsewhere both the run and the index inside it must agree.
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.mRange == b.mRange && (a.mRange == a.mEnd || a.mIndex == b.mIndex);
        }

    private:
        friend class NSIndexSet;
        using RangeIterator = std::vector<Range>::const_iterator;
        // The end is passed in because range->location may only be read when a run exists; for an
        // empty set begin() equals end() and the index is 0.
        const_iterator(RangeIterator range, RangeIterator end)
            : mRange(range), mEnd(end), mIndex(range == end ? 0 : range->location) {}
        RangeIterator mRange, mEnd;
        std::uint64_t mIndex = 0;
    };

    NSIndexSet() = default;
    NSIndexSet(std::initializer_list<std::uint64_t> indexes);
    static NSIndexSet indexSetWithIndex(std::uint64_t index) { return {index}; }
    static NSIndexSet indexSetWithIndexesInRange(Range range);

    size_t count() const;
    bool isEmpty() const { return mRanges.empty(); }
    bool containsIndex(std::uint64_t index) const;
    bool containsIndexes(const NSIndexSet& other) const;
    std::optional<std::uint64_t> firstIndex() const;
    std::optional<std::uint64_t> lastIndex() const;
    std::optional<std::uint64_t> indexGreaterThanIndex(std::uint64_t index) const;
    std::optional<std::uint64_t> indexLessThanIndex(std::uint64_t index) const;
    const std::vector<Range>& ranges() const { return mRanges; }

    void addIndex(std::uint64_t index) { addIndexesInRange({index, 1}); }
    void addIndexesInRange(Range range);
    void addIndexes(const NSIndexSet& other);
    void removeIndex(std::uint64_t index) { removeIndexesInRange({index, 1}); }
    void removeIndexesInRange(Range range);
    void removeIndexes(const NSIndexSet& other);
    void removeAllIndexes() { mRanges.clear(); }

    const_iterator begin() const { return {mRanges.begin(), mRanges.end()}; }
    const_iterator end() const { return {mRanges.end(), mRanges.end()}; }

    // Comparing the vectors is enough because equal sets have equal ranges: 1, 2, 3 is stored as
    // {1, 3}, not as {1, 2} and {3, 1}. A change that left adjacent runs unmerged would break
    // this.
    friend bool operator==(const NSIndexSet&, const NSIndexSet&) = default;

private:
    std::vector<Range> mRanges;  // sorted, disjoint, never adjacent, never empty
};

using IndexSet = NSIndexSet;
