#pragma once
// An animation as data: what a layer keeps under an animation key. Running it is the drawing layer's job.

#include "Foundation/Any.h"
#include "QuartzCore/CAMediaTimingFunction.h"

#include <memory>
#include <string>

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

// An animation of one property from one value to another; values are the property's own type.
class CABasicAnimation : public CAAnimation {
public:
    CABasicAnimation() = default;
    explicit CABasicAnimation(std::string keyPath) : mKeyPath(std::move(keyPath)) {}

    static std::shared_ptr<CABasicAnimation> animationWithKeyPath(std::string keyPath)
    {
        return std::make_shared<CABasicAnimation>(std::move(keyPath));
    }

    const std::string& keyPath() const { return mKeyPath; }
    void setKeyPath(std::string keyPath) { mKeyPath = std::move(keyPath); }
    const Any& fromValue() const { return mFromValue; }
    void setFromValue(Any value) { mFromValue = std::move(value); }
    const Any& toValue() const { return mToValue; }
    void setToValue(Any value) { mToValue = std::move(value); }

    std::shared_ptr<CAAnimation> copy() const override { return std::make_shared<CABasicAnimation>(*this); }

private:
    std::string mKeyPath;
    Any mFromValue;
    Any mToValue;
};
