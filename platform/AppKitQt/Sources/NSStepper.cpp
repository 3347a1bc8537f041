/*
 * Shows the two arrows of the Qt style's spin box and steps a ranged value while one is pressed.
 * mouseDown() records the arrow, takes one step and starts the timer; each timeout steps again
 * until mouseUp() stops it. Size and drawing both rest on an imagined spin box of fixed width, of
 * which only the arrows' end is used.
 */
#include "AppKitQt/NSStepper.h"

#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitGui/QtConversions.h"

#include <QPainter>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// With autorepeat, a press held for one second steps at 0, 400 and 480 ms, then every 80 ms up to
// 960: nine steps.
constexpr int firstRepeatMilliseconds = 400;
constexpr int repeatMilliseconds = 80;
// A spin box this wide is laid out to find where the style puts its arrows.
constexpr int probeWidth = 100;

QStyleOptionSpinBox spinBoxOption(const QWidget& widget, int height)
{
    QStyleOptionSpinBox option;
    option.initFrom(&widget);
    option.rect = QRect(0, 0, probeWidth, height);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    // Both directions are marked enabled, so the arrows look the same at the ends of the range.
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = true;
    return option;
}

int naturalHeight()
{
    static const int height = QSpinBox().sizeHint().height();
    return height;
}

// The part of a spin box of that height that its arrows take, from the right edge.
QRect arrowsRect(const QWidget& widget, int height)
{
    QStyleOptionSpinBox option = spinBoxOption(widget, height);
    QStyle* style = widget.style();
    QRect up = style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &widget);
    QRect down = style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, &widget);
    return up.united(down);
}

} // namespace

NSStepper::NSStepper(const CGRect& frame) : NSControl(frame), repeat_(new QTimer(this))
{
    QObject::connect(repeat_, &QTimer::timeout, this, [this] {
        // Shortens the long first delay; the next press sets it again through start().
        repeat_->setInterval(repeatMilliseconds);
        step();
    });
}

void NSStepper::setMinValue(double value)
{
    range_.setMinValue(value);
    update();
}

void NSStepper::setMaxValue(double value)
{
    range_.setMaxValue(value);
    update();
}

void NSStepper::setDoubleValue(double value)
{
    range_.setValue(value);
    update();
}

CGSize NSStepper::intrinsicContentSize() const
{
    int height = naturalHeight();
    // The arrows and the frame around them.
    int frame = probeWidth - arrowsRect(*this, height).right() - 1;
    // The frame is taken as equally thick on both sides. Arrows 18 wide whose right edge is at 97
    // leave a frame of 2, so the width is 22.
    return {CGFloat(arrowsRect(*this, height).width() + 2 * frame), CGFloat(height)};
}

void NSStepper::step()
{
    if (pressed_ == Arrow::none) return;
    double next = pressed_ == Arrow::up ? range_.value + increment_ : range_.value - increment_;
    // Overshoot is not carried over when wrapping: in a range of 0 to 10, stepping 9 up by 3 gives
    // 0, or 10 without wrapping.
    if (next > range_.maxValue) next = wraps_ ? range_.minValue : range_.maxValue;
    else if (next < range_.minValue) next = wraps_ ? range_.maxValue : range_.minValue;
    range_.setValue(next);
    update();
    // Sent after the value is stored, so the target reads the new one.
    sendAction(action(), target());
}

void NSStepper::setPressed(Arrow arrow)
{
    pressed_ = arrow;
    update();
}

void NSStepper::mouseDown(const NSEvent& event)
{
    if (!isEnabled()) return;
    CGPoint point = convertPointFromView(event.locationInWindow(), nullptr);
    // Flipped: the upper arrow has the smaller y.
    setPressed(point.y < bounds().midY() ? Arrow::up : Arrow::down);
    // Needs the arrow set just above, as step() does nothing without one.
    step();
    if (autorepeat_) repeat_->start(firstRepeatMilliseconds);
}

void NSStepper::mouseUp(const NSEvent&)
{
    repeat_->stop();
    setPressed(Arrow::none);
}

void NSStepper::drawRect(const CGRect&)
{
    QPainter& painter = currentPainter();
    QRect area = toQRect(bounds());
    int height = std::max(1, area.height());
    QStyleOptionSpinBox option = spinBoxOption(*this, height);
    // Only the arrows end of the spin box lands in the bounds.
    option.rect.moveRight(area.right());
    if (pressed_ == Arrow::up) option.activeSubControls = QStyle::SC_SpinBoxUp;
    if (pressed_ == Arrow::down) option.activeSubControls = QStyle::SC_SpinBoxDown;
    if (pressed_ != Arrow::none) option.state |= QStyle::State_Sunken;
    painter.save();
    // In bounds 22 wide, the 100-wide box starts at x = -78; the clip keeps that part from being
    // painted.
    painter.setClipRect(area);
    style()->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, this);
    painter.restore();
}
