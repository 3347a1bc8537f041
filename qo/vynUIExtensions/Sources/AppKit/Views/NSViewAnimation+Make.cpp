/*
 * Both overloads put the view's plain pointer and one setting, an effect name or an end frame,
 * into a dictionary, and return a new animation with that single entry, which the caller starts.
 */
#include "vynUIExtensions/AppKit/Views/NSViewAnimation+Make.h"

#include "AppKitQt/NSView.h"

namespace qo {

std::shared_ptr<NSViewAnimation> makeViewAnimation(NSView& view, const std::string& effect)
{
    AnyDictionary animation{{NSViewAnimationTargetKey, &view}, {NSViewAnimationEffectKey, effect}};
    return std::make_shared<NSViewAnimation>(std::vector<AnyDictionary>{animation});
}

std::shared_ptr<NSViewAnimation> makeViewAnimation(NSView& view, const CGRect& endFrame)
{
    AnyDictionary animation{{NSViewAnimationTargetKey, &view}, {NSViewAnimationEndFrameKey, endFrame}};
    return std::make_shared<NSViewAnimation>(std::vector<AnyDictionary>{animation});
}

}  // namespace qo
