/*
 * Mutes or unmutes a whole list of observers by setting each one's flag; entries must not be null,
 * as they are dereferenced unchecked.
 */
#include "vynFoundationObservables/Disposable.h"

namespace qo {

void suspend(const std::vector<std::shared_ptr<Observable>>& observers)
{
    for (const auto& observer : observers)
        observer->setSuspended(true);
}

void resume(const std::vector<std::shared_ptr<Observable>>& observers)
{
    for (const auto& observer : observers)
        observer->setSuspended(false);
}

} // namespace qo
