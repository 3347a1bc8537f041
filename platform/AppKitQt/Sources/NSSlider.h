#pragma once
// A slider over a Qt slider: a value between a minimum and a maximum, optionally held to its tick marks.
// Moving it sends the action, while it moves when continuous, else when it is let go.

#include "AppKitQt/BoundedValue.h"
#include "AppKitQt/NSControl.h"

class QSlider;

class NSSlider : public NSControl {
public:
    explicit NSSlider(const CGRect& frame = CGRect());

    // A horizontal slider of its natural height; the caller owns it until it is added to a view.
    static NSSlider* sliderWithValue(double value, double minValue, double maxValue, ActionTarget* target,
                                     std::optional<Selector> action);

    double minValue() const { return range_.minValue; }
    void setMinValue(double value);
    double maxValue() const { return range_.maxValue; }
    void setMaxValue(double value);
    // Kept within the range, and on a tick mark when only those are allowed.
    double doubleValue() const { return range_.value; }
    void setDoubleValue(double value);

    bool isVertical() const { return vertical_; }
    void setVertical(bool vertical);
    long numberOfTickMarks() const { return tickMarks_; }
    void setNumberOfTickMarks(long count);
    bool allowsTickMarkValuesOnly() const { return tickValuesOnly_; }
    void setAllowsTickMarkValuesOnly(bool only);
    // The value of tick mark `index`, the first at the minimum and the last at the maximum.
    double tickMarkValueAtIndex(long index) const;
    double closestTickMarkValueToValue(double value) const;
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }

    // The Qt slider's natural thickness across its direction.
    CGSize intrinsicContentSize() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double clamped(double value) const;
    // Puts the value into the Qt slider without sending the action.
    void showValue();
    void userMoved(int position);

    BoundedValue range_;
    bool vertical_ = false;
    long tickMarks_ = 0;
    bool tickValuesOnly_ = false;
    bool continuous_ = true;
    bool showing_ = false;
    QSlider* slider_;
};
