/*
 * Collects a nib's top-level objects, dropping whatever was gathered if instantiation reports
 * failure.
 */
#include "vynUIExtensions/AppKit/Storyboards/NSStoryboard+Typed.h"

namespace qo {

std::vector<std::shared_ptr<NSObject>> topLevelObjects(const NSNib& nib, const NSObject* owner)
{
    std::vector<std::shared_ptr<NSObject>> objects;
    if (!nib.instantiateWithOwner(owner, &objects)) return {};
    return objects;
}

}  // namespace qo
