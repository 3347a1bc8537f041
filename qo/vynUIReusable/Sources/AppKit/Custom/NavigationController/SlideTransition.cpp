/*
 * Runs a caller's view changes as one animation group with a given duration and timing curve; the
 * group also receives the completion.
 */
#include "vynUIReusable/AppKit/Custom/NavigationController/SlideTransition.h"

#include "AppKitQt/NSAnimationContext.h"

namespace qo::navigation_detail {

void runTransition(double duration, std::shared_ptr<CAMediaTimingFunction> timing, const std::function<void()>& changes,
                   std::function<void()> completion)
{
    NSAnimationContext::runAnimationGroup(
        [&](NSAnimationContext& context) {
            // The context is configured before changes() runs, so the changes happen under these
            // settings.
            context.setDuration(duration);
            context.setTimingFunction(std::move(timing));
            context.setAllowsImplicitAnimation(true);
            changes();
        },
        std::move(completion));
}

}  // namespace qo::navigation_detail
