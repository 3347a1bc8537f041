#pragma once
// Operations over arrays and sequences, as free functions in namespace qo taking the array first:
// qo::unique(names), qo::duplicates(ids), qo::removeSafeAt(items, 3).

#include "Foundation/NSRange.h"

class NSRegularExpression;

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qo {

// The removed element, or none (and no change) for an index outside the array.
template <class T>
std::optional<T> removeSafeAt(std::vector<T>& array, NSInteger index) {
    if (index < 0 || index >= NSInteger(array.size())) return std::nullopt;
    T element = std::move(array[std::size_t(index)]);
    array.erase(array.begin() + index);
    return element;
}

template <class T>
std::optional<T> subscriptSafe(const std::vector<T>& array, NSInteger index) {
    if (index < 0 || index >= NSInteger(array.size())) return std::nullopt;
    return array[std::size_t(index)];
}

// Consecutive chunks of `size` elements, the last one shorter; a negative size gives none. Size 0 is not allowed.
template <class T>
std::vector<std::vector<T>> chunked(const std::vector<T>& array, NSInteger size) {
    std::vector<std::vector<T>> chunks;
    if (size <= 0) return chunks;
    for (std::size_t start = 0; start < array.size(); start += std::size_t(size))
        chunks.emplace_back(array.begin() + std::ptrdiff_t(start),
                            array.begin() + std::ptrdiff_t(std::min(array.size(), start + std::size_t(size))));
    return chunks;
}

// Each element under its key; of elements with the same key the last wins.
template <class T, class KeyOf>
auto dictionaryKeyedBy(const std::vector<T>& array, KeyOf keyOf) {
    std::unordered_map<std::decay_t<decltype(keyOf(array.front()))>, T> dictionary;
    for (const T& element : array) dictionary.insert_or_assign(keyOf(element), element);
    return dictionary;
}

// First occurrences in their order; a linear search per element, for short lists.
template <class Sequence>
auto unique(const Sequence& sequence) {
    std::vector<std::decay_t<decltype(*std::begin(sequence))>> result;
    for (const auto& element : sequence)
        if (std::find(result.begin(), result.end(), element) == result.end()) result.push_back(element);
    return result;
}

// Elements found in the reference first, in its order; the others after them, in their own order.
template <class T>
std::vector<T> sortedByOrderOf(const std::vector<T>& array, const std::vector<T>& reference) {
    const auto position = [&](const T& element) {
        return std::size_t(std::find(reference.begin(), reference.end(), element) - reference.begin());
    };
    std::vector<std::pair<std::size_t, T>> keyed;
    keyed.reserve(array.size());
    for (const T& element : array) keyed.emplace_back(position(element), element);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> result;
    result.reserve(keyed.size());
    for (auto& entry : keyed) result.push_back(std::move(entry.second));
    return result;
}

// The distinct elements that do not occur in `other`, in the order they first occur.
template <class T>
std::vector<T> subtracting(const std::vector<T>& array, const std::vector<T>& other) {
    std::unordered_set<T> excluded(other.begin(), other.end());
    std::vector<T> result;
    for (const T& element : array)
        if (excluded.insert(element).second) result.push_back(element);
    return result;
}

// Each value that occurs more than once, listed once, in ascending order.
template <class T>
std::vector<T> duplicates(const std::vector<T>& array) {
    std::vector<T> sorted = array;
    std::sort(sorted.begin(), sorted.end());
    std::vector<T> result;
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i] == sorted[i - 1] && (result.empty() || !(result.back() == sorted[i]))) result.push_back(sorted[i]);
    return result;
}

template <class T>
bool hasDuplicates(const std::vector<T>& array) {
    return !duplicates(array).empty();
}

// Keeps the elements for which the predicate is false; when it throws, the array stays unchanged.
template <class T, class Predicate>
void removeWhere(std::vector<T>& array, Predicate predicate) {
    std::vector<T> kept;
    for (const T& element : array)
        if (!predicate(element)) kept.push_back(element);
    array = std::move(kept);
}

// Runs of consecutive values after sorting; a repeated value starts a new run.
template <class T>
std::vector<std::vector<T>> consecutiveRuns(const std::vector<T>& array) {
    std::vector<std::vector<T>> runs;
    std::vector<T> sorted = array;
    std::sort(sorted.begin(), sorted.end());
    std::vector<T> run;
    for (const T& element : sorted) {
        if (!run.empty() && !(run.back() + T(1) == element)) {
            runs.push_back(run);
            run.clear();
        }
        run.push_back(element);
    }
    if (!run.empty()) runs.push_back(std::move(run));
    return runs;
}

// Overlapping and touching half-open ranges merged, by lower bound. The range 0..0 stands for "no
// range" and is dropped; any type with lowerBound and upperBound and a (lower, upper) constructor serves.
template <class Range>
std::vector<Range> mergedRanges(const std::vector<Range>& ranges) {
    std::vector<Range> sorted = ranges;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Range& a, const Range& b) { return a.lowerBound < b.lowerBound; });
    const auto isNone = [](const Range& r) { return r.lowerBound == 0 && r.upperBound == 0; };
    std::vector<Range> result;
    Range current(0, 0);
    for (const Range& r : sorted) {
        if (isNone(current)) {
            current = r;
        } else if (current.upperBound >= r.upperBound) {
            // Inside the current range.
        } else if (current.upperBound >= r.lowerBound) {
            current.upperBound = r.upperBound;
        } else {
            result.push_back(current);
            current = r;
        }
    }
    if (!isNone(current)) result.push_back(current);
    return result;
}

// The texts in which every expression (or, for matchingNone, no expression) has a match over the
// whole text; with no expressions both keep every text.
std::vector<std::string> filterMatchingAll(const std::vector<std::string>& array,
                                           const std::vector<std::shared_ptr<NSRegularExpression>>& expressions,
                                           unsigned options = 0);
std::vector<std::string> filterMatchingNone(const std::vector<std::string>& array,
                                            const std::vector<std::shared_ptr<NSRegularExpression>>& expressions,
                                            unsigned options = 0);

// `count` zero-terminated UTF-8 strings; ill-formed sequences become U+FFFD.
std::vector<std::string> arrayWithCStrings(const char* const* cStrings, NSInteger count);

}  // namespace qo
