/*
 * Brings an expanded directory's children in line with the disk and reports the difference. The
 * fresh listing is paired with the old children by path first, then the leftovers are paired by
 * persistent id, which turns a delete plus an add into a move. Paired children keep their old
 * objects, so their isExpanded state and subtrees survive. Reported deleted and fromIndex
 * positions refer to the list before the refresh, added and toIndex to the sorted list after it.
 */
#include "vynFS/FileSystemItem.h"

#include <algorithm>
#include <unordered_set>

namespace qo {

namespace {

template <class List>
std::optional<std::size_t> indexOfPath(const List& items, const std::string& path)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->path() == path) return i;
    return std::nullopt;
}

// A move whose target index is unknown until children has been sorted again.
struct MoveRecord {
    std::size_t fromIndex;
    URL from;
    std::shared_ptr<CChildFileSystemItem> item;
};

} // namespace

// Example: children a, b, c become b, d, e on disk, where e has the id of a. Then e is a move from
// 0 to 2, d is added at 1 and c is deleted at 2.
SFileSystemItemChanges CFileSystemItem::refresh()
{
    SFileSystemItemChanges changes;
    changes.parent = shared_from_this();
    if (!isExpanded) return changes;

    auto listed = loadChildren();

    std::vector<std::shared_ptr<CChildFileSystemItem>> addedCandidates;
    for (const auto& item : listed)
        if (!indexOfPath(children, item->path())) addedCandidates.push_back(item);

    std::vector<std::pair<std::size_t, std::shared_ptr<CChildFileSystemItem>>> removedCandidates;
    for (std::size_t position = 0; position < children.size(); ++position) {
        const auto& child = children[position];
        if (auto match = indexOfPath(listed, child->path())) {
            const auto& fresh = listed[*match];
            if (!(child->url == fresh->url) || !(child->attributes == fresh->attributes)) {
                child->url = fresh->url;
                child->attributes = fresh->attributes;
                changes.updated.push_back(child);
            }
        } else {
            removedCandidates.emplace_back(position, child);
        }
    }

    std::vector<MoveRecord> moves;
    for (std::size_t i = 0; i < addedCandidates.size();) {
        auto candidate = addedCandidates[i];
        // Ids without a value never compare equal, so a renamed item without one is reported as
        // deleted and added.
        auto match = std::find_if(removedCandidates.begin(), removedCandidates.end(),
                                  [&](const auto& pair) { return pair.second->id() == candidate->id(); });
        if (match == removedCandidates.end()) {
            ++i;
            continue;
        }
        // Copies, because the erasures below invalidate match.
        auto [position, child] = *match;
        std::erase_if(addedCandidates, [&](const auto& item) { return item->path() == candidate->path(); });
        // Taken before the url changes, since the removed entry is found by its old path.
        auto oldPath = child->path();
        std::erase_if(removedCandidates, [&](const auto& pair) { return pair.second->path() == oldPath; });
        moves.push_back({position, child->url, child});
        child->url = candidate->url;
        child->attributes = candidate->attributes;
        // The candidate at i has gone, so i now names the next one.
    }

    for (const auto& [position, child] : removedCandidates) changes.deletedPaths.push_back(child->path());

    if (!changes.deletedPaths.empty()) {
        std::unordered_set<std::string> gone(changes.deletedPaths.begin(), changes.deletedPaths.end());
        std::erase_if(children, [&](const auto& child) { return gone.contains(child->path()); });
        if (auto owner = root()) {
            std::erase_if(owner->_allFileSystemItems, [&](const auto& reference) {
                auto item = reference.lock();
                return gone.contains(item ? item->path() : std::string());
            });
            owner->_cleanupRegistration();
        }
    }

    if (!addedCandidates.empty()) {
        children.insert(children.end(), addedCandidates.begin(), addedCandidates.end());
        registerWithRoot(addedCandidates);
    }
    // Deletions alone keep the order; additions and new names do not.
    if (!addedCandidates.empty() || !moves.empty())
        sortByName(children, [](const auto& child) { return child->url.lastPathComponent(); });

    // Indexes are looked up only now, after the last change to the order.
    for (const auto& move : moves)
        if (auto at = indexOfPath(children, move.item->path()))
            changes.moved.push_back({children[*at], move.fromIndex, *at, move.from});

    for (const auto& item : addedCandidates)
        if (auto at = indexOfPath(children, item->path())) changes.added.push_back(*at);
    for (const auto& [position, child] : removedCandidates) changes.deleted.push_back(position);
    return changes;
}

} // namespace qo
