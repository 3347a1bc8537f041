#pragma once
// Moves one constraint's constant inside a range: a split position, a collapsing header. The constant is set
// only when it changes. Keeps its constraint alive.

#include "AppKit/Layout/NSLayoutConstraint.h"
#include "Foundation/Mirror.h"

#include <memory>

namespace qo {

class LayoutConstraintDynamics : public CustomReflectable {
public:
    // The range starts at 0 … max(0, constant); a negative constant stays until an operation clamps it.
    explicit LayoutConstraintDynamics(std::shared_ptr<NSLayoutConstraint> constraint);

    const std::shared_ptr<NSLayoutConstraint>& constraint() const { return mConstraint; }
    CGFloat originalValue() const { return mOriginalValue; }
    CGFloat currentValue() const { return mConstraint->constant(); }

    // Changing a bound does not move the constant.
    CGFloat minValue() const { return mMinValue; }
    void setMinValue(CGFloat value) { mMinValue = value; }
    CGFloat maxValue() const { return mMaxValue; }
    void setMaxValue(CGFloat value) { mMaxValue = value; }

    CGFloat valueAboveMin() const { return currentValue() - mMinValue; }
    CGFloat valueBelowMax() const { return mMaxValue - currentValue(); }
    // Not finite when both bounds are equal.
    CGFloat progress() const { return (currentValue() - mMinValue) / (mMaxValue - mMinValue); }
    CGFloat progressPercent() const { return progress() * 100; }

    // How far the constant has moved away from the original one: original − constant. Writing d moves the
    // constant to clamp(original − d), so writing back a value just read leaves the constant where it is.
    CGFloat deltaValue() const { return mOriginalValue - currentValue(); }
    void setDeltaValue(CGFloat delta);

    void increase(CGFloat amount);
    void decrease(CGFloat amount) { increase(-amount); }
    void collapseToMin();
    // To the greater of the two bounds.
    void expandToMax();
    // The bound becomes the largest (or lowest) finite value, then the constant is clamped.
    void removeMaxLimit();
    void removeMinLimit();

    Mirror customMirror() const override;

private:
    // The greater of min and the smaller of max and value; a value that is not a number ends at max.
    CGFloat clamped(CGFloat value) const;
    void setConstant(CGFloat value);

    std::shared_ptr<NSLayoutConstraint> mConstraint;
    CGFloat mOriginalValue;
    CGFloat mMinValue = 0;
    CGFloat mMaxValue = 0;
};

}  // namespace qo
