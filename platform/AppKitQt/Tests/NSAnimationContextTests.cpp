/*
 * Runs animation groups on views that stand in no window and checks when the values arrive and
 * when the completion runs. Two tests turn the Qt event loop until the completion has run; the
 * other two expect it without turning the loop, one by the switch that finishes animations at
 * once, the other by deleting the view in mid-animation.
 */
#include "AppKitQt/NSView.h"
#include "Dispatch/MainLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// The condition is called again after the loop, so the result reflects the last events handled,
// and a timeout after 3 s gives false unless it has come true by then.
bool spinUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// The switch is static, so it would outlast a test; the destructor turns it off whatever it was
// before, so a nested guard would end the outer one's effect.
struct ImmediateAnimations {
    explicit ImmediateAnimations(bool on) { NSAnimationContext::setFinishesAnimationsImmediately(on); }
    ~ImmediateAnimations() { NSAnimationContext::setFinishesAnimationsImmediately(false); }
};

} // namespace

TEST(NSAnimationContextGroups, AnimatedChangesReachTheirEndsAndThenTheCompletionRuns)
{
    NSView view(CGRect(0, 0, 100, 100));
    int completions = 0;
    NSAnimationContext::runAnimationGroup(
        [&](NSAnimationContext& context) {
            context.setDuration(0.05);
            context.setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseOut));
            view.animator().setBoundsOrigin({0, 40});
            view.animator().setAlphaValue(0.5);
        },
        [&] { ++completions; });
    EXPECT_EQ(completions, 0);
    EXPECT_NE(view.bounds().origin, CGPoint(0, 40));
    ASSERT_TRUE(spinUntil([&] { return completions == 1; }));
    EXPECT_EQ(view.bounds().origin, CGPoint(0, 40));
    EXPECT_DOUBLE_EQ(view.alphaValue(), 0.5);
}

TEST(NSAnimationContextGroups, ACompletionMayDestroyTheAnimatedView)
{
    auto* view = new NSView(CGRect(0, 0, 100, 100));
    bool completed = false;
    NSAnimationContext::runAnimationGroup(
        [&](NSAnimationContext& context) {
            context.setDuration(0.02);
            view->animator().setAlphaValue(0);
        },
        [&] {
            delete view;
            completed = true;
        });
    ASSERT_TRUE(spinUntil([&] { return completed; }));
}

TEST(NSAnimationContextGroups, TheTestSwitchFinishesAtOnce)
{
    ImmediateAnimations immediate(true);
    NSView view(CGRect(0, 0, 100, 100));
    std::vector<std::string> log;
    NSAnimationContext::runAnimationGroup(
        [&](NSAnimationContext& context) {
            context.setDuration(10);
            view.animator().setFrame(CGRect(5, 5, 50, 50));
            NSAnimationContext::runAnimationGroup([&](NSAnimationContext&) { view.animator().setAlphaValue(0); },
                                                  [&] { log.push_back("inner"); });
            // The inner group has ended here, and the outer context with its 10 s is current
            // again.
            EXPECT_DOUBLE_EQ(NSAnimationContext::currentContext().duration(), 10);
        },
        [&] { log.push_back("outer"); });
    EXPECT_EQ(view.frame(), CGRect(5, 5, 50, 50));
    EXPECT_DOUBLE_EQ(view.alphaValue(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
}

TEST(NSAnimationContextGroups, ADestroyedViewStillEndsItsGroup)
{
    auto* view = new NSView(CGRect(0, 0, 100, 100));
    bool completed = false;
    NSAnimationContext::runAnimationGroup(
        [&](NSAnimationContext& context) {
            // Nothing here turns the event loop or waits 5 s, so the completion can come from the
            // deletion alone.
            context.setDuration(5);
            view->animator().setFrameOrigin({20, 20});
        },
        [&] { completed = true; });
    EXPECT_FALSE(completed);
    delete view;
    EXPECT_TRUE(completed);
}
