#pragma once
// An animation as data: what a layer keeps under an animation key. Running it is the drawing layer's job.

#include "QuartzCore/CAMediaTimingFunction.h"

#include <memory>

using CFTimeInterval = double;

class CAAnimation : public NSObject {
public:
    CAAnimation() = default;
    // A new animation with the same timing.
    CAAnimation(const CAAnimation& animation)
        : NSObject(animation), mDuration(animation.mDuration), mTimingFunction(animation.mTimingFunction) {}

    static std::shared_ptr<CAAnimation> animation() { return std::make_shared<CAAnimation>(); }

    CFTimeInterval duration() const { return mDuration; }
    void setDuration(CFTimeInterval duration) { mDuration = duration; }
    const std::shared_ptr<CAMediaTimingFunction>& timingFunction() const { return mTimingFunction; }
    void setTimingFunction(std::shared_ptr<CAMediaTimingFunction> function) { mTimingFunction = std::move(function); }

    // A copy, as a layer takes when an animation is added.
    virtual std::shared_ptr<CAAnimation> copy() const { return std::make_shared<CAAnimation>(*this); }

private:
    CFTimeInterval mDuration = 0;
    std::shared_ptr<CAMediaTimingFunction> mTimingFunction;
};
