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
    double low = std::min(minValue_, maxValue_), high = std::max(minValue_, maxValue_);
    if (std::isnan(value)) value = low;
    value = std::clamp(value, low, high);
    return tickValuesOnly_ && tickMarks_ > 0 ? closestTickMarkValueToValue(value) : value;
}

void NSSlider::setMinValue(double value)
{
    minValue_ = value;
    setDoubleValue(value_);
}

void NSSlider::setMaxValue(double value)
{
    maxValue_ = value;
    setDoubleValue(value_);
}

void NSSlider::setDoubleValue(double value)
{
    value_ = clamped(value);
    showValue();
}

void NSSlider::showValue()
{
    double span = maxValue_ - minValue_;
    double fraction = span != 0 ? (value_ - minValue_) / span : 0;
    showing_ = true;
    slider_->setValue(int(std::lround(fraction * sliderSteps)));
    showing_ = false;
}

void NSSlider::userMoved(int position)
{
    if (showing_) return;
    double value = clamped(minValue_ + (maxValue_ - minValue_) * position / sliderSteps);
    bool changed = value != value_;
    value_ = value;
    // The knob snaps to the tick mark it was held to.
    showValue();
    if (!changed) return;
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
    if (tickMarks_ > 1) slider_->setTickInterval(std::max(1, int(sliderSteps / (tickMarks_ - 1))));
    invalidateIntrinsicContentSize();
    setDoubleValue(value_);
}

void NSSlider::setAllowsTickMarkValuesOnly(bool only)
{
    tickValuesOnly_ = only;
    setDoubleValue(value_);
}

double NSSlider::tickMarkValueAtIndex(long index) const
{
    if (tickMarks_ <= 1) return minValue_;
    return minValue_ + (maxValue_ - minValue_) * double(index) / double(tickMarks_ - 1);
}

double NSSlider::closestTickMarkValueToValue(double value) const
{
    if (tickMarks_ <= 0) return value;
    if (tickMarks_ == 1 || maxValue_ == minValue_) return minValue_;
    double step = (maxValue_ - minValue_) / double(tickMarks_ - 1);
    long index = std::clamp(long(std::lround((value - minValue_) / step)), 0L, tickMarks_ - 1);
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
