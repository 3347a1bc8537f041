/*
 * Keeps the value in `range_` as a double and mirrors it into a child QSlider that counts whole
 * steps. Setters go through `setDoubleValue`, which clamps the value and then shows it; a move by
 * the user comes back through `userMoved`, which turns the step into a value and decides whether
 * to send the action now. `showing_` separates the two directions, because Qt reports programmatic
 * changes too.
 */
#include "AppKitQt/NSSlider.h"

#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

// The Qt slider runs over these steps of the range.
constexpr int sliderSteps = 10000;

} // namespace

NSSlider::NSSlider(const CGRect& frame) : NSControl(frame), slider_(new QSlider(Qt::Horizontal, this))
{
    slider_->setRange(0, sliderSteps);
    slider_->setGeometry(rect());
    QObject::connect(slider_, &QSlider::valueChanged, this, [this](int position) { userMoved(position); });
    QObject::connect(slider_, &QSlider::sliderReleased, this, [this] {
        if (!continuous_) sendAction(action(), target());
    });
}

NSSlider* NSSlider::sliderWithValue(double value, double minValue, double maxValue, ActionTarget* target,
                                    std::optional<Selector> action)
{
    auto* slider = new NSSlider;
    // The range is set before the value, which would otherwise be clamped to the default range.
    slider->setMinValue(minValue);
    slider->setMaxValue(maxValue);
    slider->setDoubleValue(value);
    slider->setTarget(target);
    slider->setAction(std::move(action));
    slider->setFrameSize({100, slider->intrinsicContentSize().height});
    return slider;
}

double NSSlider::clamped(double value) const
{
    // The range comes first, then the tick marks: with 5 marks over 0 to 100, 130 becomes 100 and
    // 60 becomes 50.
    value = range_.clamped(value);
    return tickValuesOnly_ && tickMarks_ > 0 ? closestTickMarkValueToValue(value) : value;
}

void NSSlider::setMinValue(double value)
{
    range_.minValue = value;
    // Setting the present value again clamps it to the new range and moves the knob.
    setDoubleValue(range_.value);
}

void NSSlider::setMaxValue(double value)
{
    range_.maxValue = value;
    setDoubleValue(range_.value);
}

void NSSlider::setDoubleValue(double value)
{
    range_.value = clamped(value);
    showValue();
}

void NSSlider::showValue()
{
    // `setValue` emits `valueChanged` before it returns, so the flag must be up during the call or
    // `userMoved` would send the action.
    showing_ = true;
    slider_->setValue(int(std::lround(range_.fraction() * sliderSteps)));
    showing_ = false;
}

void NSSlider::userMoved(int position)
{
    if (showing_) return;
    double value = clamped(range_.valueAtFraction(double(position) / sliderSteps));
    bool changed = value != range_.value;
    range_.value = value;
    // The knob snaps to the tick mark it was held to.
    showValue();
    if (!changed) return;
    // When not continuous, a drag waits for `sliderReleased`; a change without the knob held, as
    // from the keyboard, is sent at once.
    if (continuous_ || !slider_->isSliderDown()) sendAction(action(), target());
}

void NSSlider::setVertical(bool vertical)
{
    vertical_ = vertical;
    slider_->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    invalidateIntrinsicContentSize();
}

void NSSlider::setNumberOfTickMarks(long count)
{
    tickMarks_ = std::max(0L, count);
    slider_->setTickPosition(tickMarks_ > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
    // Five marks leave four gaps, so the interval is 10000 / 4 = 2500 steps.
    if (tickMarks_ > 1) slider_->setTickInterval(std::max(1, int(sliderSteps / (tickMarks_ - 1))));
    invalidateIntrinsicContentSize();
    setDoubleValue(range_.value);
}

void NSSlider::setAllowsTickMarkValuesOnly(bool only)
{
    tickValuesOnly_ = only;
    setDoubleValue(range_.value);
}

double NSSlider::tickMarkValueAtIndex(long index) const
{
    if (tickMarks_ <= 1) return range_.minValue;
    return range_.valueAtFraction(double(index) / double(tickMarks_ - 1));
}

double NSSlider::closestTickMarkValueToValue(double value) const
{
    if (tickMarks_ <= 0) return value;
    // One mark or an empty range would make the divisions below divide by zero.
    if (tickMarks_ == 1 || range_.maxValue == range_.minValue) return range_.minValue;
    double step = (range_.maxValue - range_.minValue) / double(tickMarks_ - 1);
    long index = std::clamp(long(std::lround((value - range_.minValue) / step)), 0L, tickMarks_ - 1);
    return tickMarkValueAtIndex(index);
}

CGSize NSSlider::intrinsicContentSize() const
{
    QSize hint = slider_->sizeHint();
    if (vertical_) return {CGFloat(hint.width()), noIntrinsicMetric};
    return {noIntrinsicMetric, CGFloat(hint.height())};
}

void NSSlider::resizeEvent(QResizeEvent* event)
{
    NSControl::resizeEvent(event);
    slider_->setGeometry(rect());
}
