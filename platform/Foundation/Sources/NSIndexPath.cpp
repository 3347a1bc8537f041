/*
 * Reads index paths with bounds checks and derives longer or shorter ones as new objects, leaving
 * the original unchanged.
 */
#include "Foundation/NSIndexPath.h"

#include "Foundation/NSException.h"

// Needs just one index: a path of length one has a section but no item.
std::int64_t NSIndexPath::section() const { return indexAtPosition(0); }

std::int64_t NSIndexPath::item() const {
    if (mIndexes.size() < 2) NSException::raise(NSRangeException, "Index path of length " + std::to_string(mIndexes.size()) + " has no item");
    return mIndexes[1];
}

std::int64_t NSIndexPath::indexAtPosition(size_t position) const {
    if (position >= mIndexes.size()) {
        NSException::raise(NSRangeException, "Position " + std::to_string(position) + " beyond index path of length " +
                                                 std::to_string(mIndexes.size()));
    }
    return mIndexes[position];
}

NSIndexPath NSIndexPath::indexPathByAddingIndex(std::int64_t index) const {
    auto indexes = mIndexes;
    indexes.push_back(index);
    return NSIndexPath(std::move(indexes));
}

NSIndexPath NSIndexPath::indexPathByRemovingLastIndex() const {
    auto indexes = mIndexes;
    // pop_back on an empty vector is undefined, so an empty path stays empty.
    if (!indexes.empty()) indexes.pop_back();
    return NSIndexPath(std::move(indexes));
}

size_t std::hash<NSIndexPath>::operator()(const NSIndexPath& path) const noexcept {
    size_t hash = path.length();
    // The multiplication comes before the XOR and makes order matter, so {1, 2} and {2, 1}
    // normally differ, while equal paths hash alike.
    for (auto index : path.indexes()) hash = hash * 1000003u ^ std::hash<std::int64_t>()(index);
    return hash;
}
