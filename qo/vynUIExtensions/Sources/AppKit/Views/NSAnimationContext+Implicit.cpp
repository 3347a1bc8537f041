/*
 * Wraps view changes in animation groups, setting up the group's context before the changes run.
 */
#include "vynUIExtensions/AppKit/Views/NSAnimationContext+Implicit.h"

namespace qo {

void NSAnimationContextImplicitAnimations::run(const std::function<void()>& changes) const
{
    // Capturing by reference works because the group calls this block before runAnimationGroup
    // returns.
    NSAnimationContext::runAnimationGroup([&](NSAnimationContext& context) {
        // Must come before the changes: plain property changes made while it is off do not
        // animate.
        context.setAllowsImplicitAnimation(true);
        changes();
    });
}

void NSAnimationContextImplicitAnimations::run(double duration, const std::function<void()>& changes) const
{
    // An empty completion selects the three-argument form. That form is virtual, so a subclass
    // overriding it affects this call too.
    run(duration, changes, {});
}

void NSAnimationContextImplicitAnimations::run(double duration, const std::function<void()>& changes,
                                               std::function<void()> completion) const
{
    NSAnimationContext::runAnimationGroup(
        [&](NSAnimationContext& context) {
            context.setDuration(duration);
            context.setAllowsImplicitAnimation(true);
            changes();
        },
        std::move(completion));
}

void AnimationContext::run(const std::function<void(NSAnimationContext&)>& changes)
{
    NSAnimationContext::runAnimationGroup(changes);
}

void AnimationContext::run(double duration, const std::function<void()>& changes)
{
    NSAnimationContext::runAnimationGroup([&](NSAnimationContext& context) {
        // Only animations started after this line take the duration, hence its place before the
        // changes.
        context.setDuration(duration);
        changes();
    });
}

}  // namespace qo
