#pragma once
// A stepper: the Qt style's spin-box arrows. A press on the upper arrow adds the increment, on the lower one
// takes it away, and sends the action; held down, it repeats. Past an end the value wraps or stops.

#include "AppKitQt/BoundedValue.h"
#include "AppKitQt/NSControl.h"

class QTimer;

class NSStepper : public NSControl {
public:
    explicit NSStepper(const CGRect& frame = CGRect());

    double minValue() const { return range_.minValue; }
    void setMinValue(double value);
    double maxValue() const { return range_.maxValue; }
    void setMaxValue(double value);
    double increment() const { return increment_; }
    void setIncrement(double increment) { increment_ = increment; }
    // Kept within the range.
    double doubleValue() const { return range_.value; }
    void setDoubleValue(double value);
    bool valueWraps() const { return wraps_; }
    void setValueWraps(bool wraps) { wraps_ = wraps; }
    bool autorepeat() const { return autorepeat_; }
    void setAutorepeat(bool autorepeat) { autorepeat_ = autorepeat; }

    CGSize intrinsicContentSize() const override;
    void drawRect(const CGRect& dirtyRect) override;
    void mouseDown(const NSEvent& event) override;
    void mouseUp(const NSEvent& event) override;

private:
    enum class Arrow { none, up, down };

    void step();
    void setPressed(Arrow arrow);

    BoundedValue range_{0, 100, 0};
    double increment_ = 1;
    bool wraps_ = true;
    bool autorepeat_ = true;
    Arrow pressed_ = Arrow::none;
    QTimer* repeat_;
};
