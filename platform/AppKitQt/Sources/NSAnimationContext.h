#pragma once
// Animation groups and the view animator over QVariantAnimation. Changes made through a view's animator
// inside a group run over the group's duration and timing; the completion handler runs once all of the
// group's animations have ended.

#include "CoreGraphics/CGGeometry.h"
#include "QuartzCore/CAMediaTimingFunction.h"

#include <functional>
#include <memory>

class NSView;

class NSAnimationContext {
public:
    using Changes = std::function<void(NSAnimationContext&)>;

    static void runAnimationGroup(const Changes& changes, std::function<void()> completionHandler = {});
    // The innermost group's context, or the default one outside any group.
    static NSAnimationContext& currentContext();

    // Seconds; 0.25 by default.
    double duration() const { return duration_; }
    void setDuration(double duration) { duration_ = duration; }
    // Null means linear.
    const std::shared_ptr<CAMediaTimingFunction>& timingFunction() const { return timingFunction_; }
    void setTimingFunction(std::shared_ptr<CAMediaTimingFunction> function) { timingFunction_ = std::move(function); }
    bool allowsImplicitAnimation() const { return allowsImplicitAnimation_; }
    void setAllowsImplicitAnimation(bool allows) { allowsImplicitAnimation_ = allows; }

    // For tests: animations jump to their end values at once and completions run at the group's end.
    static void setFinishesAnimationsImmediately(bool immediately);
    static bool finishesAnimationsImmediately();

    struct Group;
    // The group the context belongs to; null for the default context.
    const std::shared_ptr<Group>& group() const { return group_; }

private:

    double duration_ = 0.25;
    std::shared_ptr<CAMediaTimingFunction> timingFunction_;
    bool allowsImplicitAnimation_ = false;
    std::shared_ptr<Group> group_;
};

// The `animator` of a view: the same setters, animated in the current context.
class NSViewAnimator {
public:
    explicit NSViewAnimator(NSView& view) : view_(view) {}

    void setFrame(const CGRect& frame);
    void setFrameOrigin(const CGPoint& origin);
    void setFrameSize(const CGSize& size);
    void setBoundsOrigin(const CGPoint& origin);
    void setAlphaValue(CGFloat alpha);
    // Animates a value of the view's own under the key, from 0 to 1; a new one under the key replaces it.
    void animateProgress(const char* key, std::function<void(CGFloat progress)> apply);

private:
    NSView& view_;
};
