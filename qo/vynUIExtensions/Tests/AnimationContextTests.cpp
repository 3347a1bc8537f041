/*
 * Checks running changes inside an animation group and building an animation for a single view.
 * The first test samples the current context from within the closures, the second follows changes
 * and completion through a real event loop, and the last makes animations finish at once so that
 * end states can be read right after starting. That switch is global, so the test puts it back at
 * its end.
 */
#include "vynUIExtensions/AppKit/Views/NSAnimationContext+Implicit.h"
#include "vynUIExtensions/AppKit/Views/NSViewAnimation+Make.h"

#include "AppKitQt/NSView.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qo;

namespace {

struct Seen {
    double duration = 0;
    bool implicit = false;
};

// Reads the context that is current at the moment of the call, so it has to be called inside the
// changes closure to see the group's settings.
Seen current()
{
    NSAnimationContext& context = NSAnimationContext::currentContext();
    return {context.duration(), context.allowsImplicitAnimation()};
}

}  // namespace

TEST(AnimationContextRuns, TheChangesSeeTheDurationAndImplicitAnimationAlreadySet)
{
    Seen seen;
    AnimationContext::implicitAnimations().run(0.15, [&] { seen = current(); });
    EXPECT_EQ(seen.duration, 0.15);
    EXPECT_TRUE(seen.implicit);

    // No duration is given, so the default of 0.25 is expected.
    AnimationContext::implicitAnimations().run([&] { seen = current(); });
    EXPECT_EQ(seen.duration, 0.25);
    EXPECT_TRUE(seen.implicit);

    AnimationContext::run(0.3, [&] { seen = current(); });
    EXPECT_EQ(seen.duration, 0.3);
    EXPECT_FALSE(seen.implicit);

    bool givenIsCurrent = false;
    AnimationContext::run([&](NSAnimationContext& context) {
        // Comparing addresses shows that the closure gets the current context itself and not a
        // copy.
        givenIsCurrent = &context == &NSAnimationContext::currentContext();
        seen = current();
    });
    EXPECT_TRUE(givenIsCurrent);
    EXPECT_FALSE(seen.implicit);
    // Outside a group nothing of it stays.
    EXPECT_FALSE(NSAnimationContext::currentContext().allowsImplicitAnimation());
}

TEST(AnimationContextRuns, TheCompletionRunsOnceWhenTheGroupsAnimationsHaveEnded)
{
    NSView view(CGRect(0, 0, 100, 100));
    std::vector<std::string> events;
    AnimationContext::implicitAnimations().run(
        0.05,
        [&] {
            events.push_back("changes");
            // Going through the animator gives the group an animation to wait for.
            view.animator().setFrame(CGRect(0, 0, 200, 100));
        },
        [&] { events.push_back("completion"); });
    EXPECT_EQ(events, std::vector<std::string>{"changes"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 2; }, 2000));
    // The extra 100 ms would let a second completion call show up.
    QTest::qWait(100);
    EXPECT_EQ(events, (std::vector<std::string>{"changes", "completion"}));
    EXPECT_EQ(view.frame(), CGRect(0, 0, 200, 100));
}

TEST(ViewAnimations, OneViewWithAnEffectOrAnEndFrame)
{
    NSAnimationContext::setFinishesAnimationsImmediately(true);
    NSView view(CGRect(0, 0, 100, 100));

    auto fade = makeViewAnimation(view, NSViewAnimationFadeOutEffect);
    ASSERT_EQ(fade->viewAnimations().size(), 1u);
    const AnyDictionary& entry = fade->viewAnimations()[0];
    EXPECT_EQ(entry.size(), 2u);
    EXPECT_EQ(entry.find(Any(NSViewAnimationTargetKey))->as<NSView*>(), &view);
    EXPECT_EQ(entry.find(Any(NSViewAnimationEffectKey))->as<std::string>(), NSViewAnimationFadeOutEffect);
    fade->startAnimation();
    EXPECT_TRUE(view.isHidden());
    // The faded view ends hidden with its alpha back at 1, so unhiding it is enough to show it
    // fully.
    EXPECT_EQ(view.alphaValue(), 1);

    auto move = makeViewAnimation(view, CGRect(10, 20, 30, 40));
    EXPECT_EQ(move->viewAnimations()[0].find(Any(NSViewAnimationEndFrameKey))->as<CGRect>(), CGRect(10, 20, 30, 40));
    move->startAnimation();
    EXPECT_EQ(view.frame(), CGRect(10, 20, 30, 40));
    NSAnimationContext::setFinishesAnimationsImmediately(false);
}
