/*
 * Runs a group of view animations on the Qt event loop and checks the views just after the start
 * and after the end.
 */
#include "AppKitQt/NSViewAnimation.h"

#include "AppKitQt/NSView.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

bool processEventsUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more after the loop, so a condition met in the last pass counts as success even
    // if time ran out.
    return done();
}

} // namespace

TEST(NSViewAnimation, FadesAndFramesRunTogetherUntilTheGroupEnds)
{
    NSView shown(CGRect(0, 0, 50, 50));
    NSView hidden(CGRect(0, 0, 50, 50));
    hidden.setHidden(true);
    NSViewAnimation animation({
        {{NSViewAnimationTargetKey, &shown},
         {NSViewAnimationEffectKey, NSViewAnimationFadeOutEffect},
         {NSViewAnimationEndFrameKey, CGRect(10, 10, 80, 60)}},
        {{NSViewAnimationTargetKey, &hidden}, {NSViewAnimationEffectKey, NSViewAnimationFadeInEffect}},
        // Without a view there is nothing to animate.
        {{NSViewAnimationEffectKey, NSViewAnimationFadeInEffect}},
    });
    animation.setDuration(0.05);
    animation.startAnimation();
    EXPECT_TRUE(animation.isAnimating());
    // Fading in unhides the view at once, with its alpha still below 1.
    EXPECT_FALSE(hidden.isHidden());
    EXPECT_LT(hidden.alphaValue(), 1);

    ASSERT_TRUE(processEventsUntil([&] { return !animation.isAnimating(); }, 2000));
    EXPECT_EQ(shown.frame(), CGRect(10, 10, 80, 60));
    EXPECT_TRUE(shown.isHidden());
    // Fading out ends by hiding the view and setting its alpha back to 1, so it would be opaque
    // when shown again.
    EXPECT_EQ(shown.alphaValue(), 1);
    EXPECT_EQ(hidden.alphaValue(), 1);
}
