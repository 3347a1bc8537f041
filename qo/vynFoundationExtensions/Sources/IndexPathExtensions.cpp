/*
 * Builds neighbouring index paths by moving the item one step within its section; nothing checks
 * the result against the section's bounds, so callers must.
 */
#include "vynFoundationExtensions/IndexPathExtensions.h"

namespace qo {

IndexPath IndexPathNext::indexPath() const {
    return IndexPath::indexPathForItem(instance().item() + 1, instance().section());
}

IndexPath IndexPathPrevious::indexPath() const {
    return IndexPath::indexPathForItem(instance().item() - 1, instance().section());
}

std::string compactDescription(const IndexPath& path) {
    return "{" + std::to_string(path.section()) + "," + std::to_string(path.item()) + "}";
}

}  // namespace qo
