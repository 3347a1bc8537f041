#pragma once
// Animations of views described by dictionaries: each names its view under the target key, and a frame to
// end at, an effect to fade in or out, or both. Starting runs them together in one animation group, through
// the views' animators.

#include "Foundation/Any.h"

#include <memory>
#include <string>
#include <vector>

class NSView;

// The view, an `NSView*`.
inline const std::string NSViewAnimationTargetKey = "NSViewAnimationTargetKey";
// The frame the view ends at, a `CGRect`.
inline const std::string NSViewAnimationEndFrameKey = "NSViewAnimationEndFrameKey";
// One of the effect names, a `std::string`.
inline const std::string NSViewAnimationEffectKey = "NSViewAnimationEffectKey";

// Shows a hidden view and raises its alpha from 0 to 1.
inline const std::string NSViewAnimationFadeInEffect = "NSViewAnimationFadeInEffect";
// Lowers the view's alpha to 0, then hides the view and gives it its alpha back.
inline const std::string NSViewAnimationFadeOutEffect = "NSViewAnimationFadeOutEffect";

class NSViewAnimation {
public:
    explicit NSViewAnimation(std::vector<AnyDictionary> viewAnimations);
    ~NSViewAnimation();

    const std::vector<AnyDictionary>& viewAnimations() const { return viewAnimations_; }

    // Seconds; 0.5 by default.
    double duration() const { return duration_; }
    void setDuration(double duration) { duration_ = duration; }

    // Dictionaries without a view are skipped. Does nothing while running.
    void startAnimation();
    // From the start until every animation of the group has ended.
    bool isAnimating() const { return *running_; }

private:
    std::vector<AnyDictionary> viewAnimations_;
    double duration_ = 0.5;
    // Shared with the group's completion, which may outlive the animation object.
    std::shared_ptr<bool> running_ = std::make_shared<bool>(false);
};
