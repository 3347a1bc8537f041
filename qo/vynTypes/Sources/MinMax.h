#pragma once
// A plain pair of bounds.

#include <algorithm>
#include <concepts>

namespace qo {

template <std::totally_ordered T>
struct MinMax {
    T min;
    T max;

    // Stores both as given.
    MinMax(T min, T max) : min(min), max(max) {}
    // The smaller value becomes min and the larger max.
    static MinMax fromUnordered(T a, T b) { return MinMax(std::min(a, b), std::max(a, b)); }

    T length() const
        requires requires(T a, T b) { a - b; }
    {
        return max - min;
    }
};

}  // namespace qo
