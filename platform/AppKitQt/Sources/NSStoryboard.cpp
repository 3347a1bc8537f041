/*
 * Makes storyboards that carry nothing but a name; loading a nib fails and empties the caller's
 * list.
 */
#include "AppKitQt/NSStoryboard.h"

std::shared_ptr<NSStoryboard> NSStoryboard::storyboardWithName(std::string name, const void*)
{
    return std::make_shared<NSStoryboard>(std::move(name));
}

bool NSNib::instantiateWithOwner(const NSObject*, std::vector<std::shared_ptr<NSObject>>* topLevelObjects) const
{
    if (topLevelObjects) topLevelObjects->clear();
    return false;
}
