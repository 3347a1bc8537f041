#pragma once
// A path of indexes into nested lists; collection and table views use its section and item form.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class NSIndexPath {
public:
    NSIndexPath() = default;
    NSIndexPath(std::initializer_list<std::int64_t> indexes) : mIndexes(indexes) {}
    explicit NSIndexPath(std::vector<std::int64_t> indexes) : mIndexes(std::move(indexes)) {}

    static NSIndexPath indexPathForItem(std::int64_t item, std::int64_t section) { return {section, item}; }

    // The first and second index; both raise NSRangeException on a path shorter than two.
    std::int64_t section() const;
    std::int64_t item() const;

    size_t length() const { return mIndexes.size(); }
    // Raises NSRangeException past the end.
    std::int64_t indexAtPosition(size_t position) const;
    const std::vector<std::int64_t>& indexes() const { return mIndexes; }

    NSIndexPath indexPathByAddingIndex(std::int64_t index) const;
    NSIndexPath indexPathByRemovingLastIndex() const;

    // Index by index; a path that is a prefix of another orders first.
    friend std::strong_ordering operator<=>(const NSIndexPath&, const NSIndexPath&) = default;
    friend bool operator==(const NSIndexPath&, const NSIndexPath&) = default;

private:
    std::vector<std::int64_t> mIndexes;
};

using IndexPath = NSIndexPath;

template <>
struct std::hash<NSIndexPath> {
    size_t operator()(const NSIndexPath& path) const noexcept;
};
