/*
 * Operations work out a target from a bound or from the original or current constant, then pass it
 * to setConstant. The current value is read back from the constraint each time, so changes made to
 * it elsewhere are picked up; only the original is remembered here.
 */
#include "vynUI/Extensions/LayoutConstraintDynamics.h"

#include <limits>

namespace qo {

// mConstraint is declared before mOriginalValue, so it is already filled when the constant is read
// through it.
LayoutConstraintDynamics::LayoutConstraintDynamics(std::shared_ptr<NSLayoutConstraint> constraint)
    : mConstraint(std::move(constraint)), mOriginalValue(mConstraint->constant()) {
    if (mOriginalValue > mMaxValue) mMaxValue = mOriginalValue;
}

CGFloat LayoutConstraintDynamics::clamped(CGFloat value) const {
    // The lower bound is applied last and wins when the bounds cross: min 50, max 30 and value 40
    // give 30 here, then 50.
    CGFloat belowMax = value < mMaxValue ? value : mMaxValue;
    return mMinValue < belowMax ? belowMax : mMinValue;
}

void LayoutConstraintDynamics::setConstant(CGFloat value) {
    if (value != mConstraint->constant()) mConstraint->setConstant(value);
}

// With original 200 and range 0 to 200, delta 50 gives 150, while delta -30 gives 230 and is
// clamped to 200.
void LayoutConstraintDynamics::setDeltaValue(CGFloat delta) { setConstant(clamped(mOriginalValue - delta)); }

void LayoutConstraintDynamics::increase(CGFloat amount) { setConstant(clamped(currentValue() + amount)); }

void LayoutConstraintDynamics::collapseToMin() { setConstant(mMinValue); }

void LayoutConstraintDynamics::expandToMax() { setConstant(mMaxValue > mMinValue ? mMaxValue : mMinValue); }

void LayoutConstraintDynamics::removeMaxLimit() {
    mMaxValue = std::numeric_limits<CGFloat>::max();
    setConstant(clamped(currentValue()));
}

void LayoutConstraintDynamics::removeMinLimit() {
    mMinValue = std::numeric_limits<CGFloat>::lowest();
    setConstant(clamped(currentValue()));
}

Mirror LayoutConstraintDynamics::customMirror() const {
    return Mirror("LayoutConstraintDynamics",
                  {{"currentValue", currentValue()},
                   {"originalValue", mOriginalValue},
                   {"minValue", mMinValue},
                   {"maxValue", mMaxValue},
                   {"deltaValue", deltaValue()}},
                  Mirror::DisplayStyle::class_);
}

}  // namespace qo
