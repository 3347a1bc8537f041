#pragma once
// A stable merge sort that is defined for any comparison, even one that is not a strict weak order:
// an element is taken from the right-hand run only when it is strictly less than the left-hand one
// (less one way and not the other), so even a comparison that holds both ways keeps the order.

#include <cstddef>
#include <vector>

namespace ondrix {

template <class T, class Less>
void stableMergeSort(std::vector<T>& items, Less less) {
    const std::size_t count = items.size();
    if (count < 2) return;
    std::vector<T> buffer(count);
    for (std::size_t width = 1; width < count; width *= 2) {
        for (std::size_t start = 0; start < count; start += 2 * width) {
            const std::size_t middle = std::min(start + width, count);
            const std::size_t end = std::min(start + 2 * width, count);
            std::size_t left = start, right = middle, out = start;
            while (left < middle && right < end) {
                if (less(items[right], items[left]) && !less(items[left], items[right])) buffer[out++] = std::move(items[right++]);
                else buffer[out++] = std::move(items[left++]);
            }
            while (left < middle) buffer[out++] = std::move(items[left++]);
            while (right < end) buffer[out++] = std::move(items[right++]);
        }
        items.swap(buffer);
    }
}

}  // namespace ondrix
