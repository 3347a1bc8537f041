/*
 * Shows progress either through a child QProgressBar, for the bar style, or through a pie or ring
 * of spokes that drawRect paints. Setters store their value and mostly end in refresh, which works
 * out the bar's visibility, range and value from the stored state and asks for a repaint. The
 * timer runs between startAnimation and stopAnimation; its ticks move phase_, which only the
 * spokes read. Both styles share isShowing, so a stopped indeterminate indicator can vanish
 * without the view itself being hidden.
 */
#include "AppKitQt/NSProgressIndicator.h"

#include "AppKit/NSColor.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitGui/QtConversions.h"

#include <QPainter>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int spokes = 12;
// With twelve spokes, a full turn takes 12 * 80 = 960 ms.
constexpr int tickMilliseconds = 80;
// The bar's value runs over these steps of the range.
constexpr int barSteps = 10000;

CGFloat spinnerSide(NSControlSize size)
{
    switch (size) {
    case NSControlSize::small: return 16;
    case NSControlSize::mini: return 10;
    case NSControlSize::regular:
    case NSControlSize::large: return 32;
    }
    return 32;
}

CGFloat barHeight(NSControlSize size)
{
    switch (size) {
    case NSControlSize::small: return 12;
    case NSControlSize::mini: return 10;
    case NSControlSize::regular:
    case NSControlSize::large: return 20;
    }
    return 20;
}

} // namespace

NSProgressIndicator::NSProgressIndicator(const CGRect& frame)
    : NSView(frame), bar_(new QProgressBar(this)), timer_(new QTimer(this))
{
    bar_->setTextVisible(false);
    // Mouse events pass through the bar to this view, which would otherwise not see clicks on it.
    bar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar_->setGeometry(rect());
    timer_->setInterval(tickMilliseconds);
    QObject::connect(timer_, &QTimer::timeout, this, [this] {
        phase_ = (phase_ + 1) % spokes;
        update();
    });
    refresh();
}

void NSProgressIndicator::setStyle(Style style)
{
    style_ = style;
    invalidateIntrinsicContentSize();
    refresh();
}

void NSProgressIndicator::setControlSize(NSControlSize size)
{
    controlSize_ = size;
    invalidateIntrinsicContentSize();
    update();
}

void NSProgressIndicator::setIndeterminate(bool indeterminate)
{
    // animating_ is left alone, so an animation that was started shows again if the indicator
    // turns determinate and back.
    indeterminate_ = indeterminate;
    refresh();
}

void NSProgressIndicator::setMinValue(double value)
{
    range_.setMinValue(value);
    refresh();
}

void NSProgressIndicator::setMaxValue(double value)
{
    range_.setMaxValue(value);
    refresh();
}

void NSProgressIndicator::setDoubleValue(double value)
{
    range_.setValue(value);
    refresh();
}

bool NSProgressIndicator::isDisplayedWhenStopped() const
{
    // Until a value is set the answer follows the style, so a later setStyle can change it.
    return displayedWhenStopped_.value_or(style_ == Style::bar);
}

void NSProgressIndicator::setDisplayedWhenStopped(bool displayed)
{
    displayedWhenStopped_ = displayed;
    refresh();
}

void NSProgressIndicator::startAnimation(NSObject*)
{
    // A determinate indicator has nothing to animate, and a second start must not restart the
    // timer's interval.
    if (!indeterminate_ || animating_) return;
    animating_ = true;
    timer_->start();
    refresh();
}

void NSProgressIndicator::stopAnimation(NSObject*)
{
    if (!animating_) return;
    animating_ = false;
    timer_->stop();
    refresh();
}

// A determinate indicator shows whether or not it was started; only a stopped indeterminate one
// depends on the setting.
bool NSProgressIndicator::isShowing() const { return animating_ || !indeterminate_ || isDisplayedWhenStopped(); }

void NSProgressIndicator::refresh()
{
    bool bar = style_ == Style::bar;
    bar_->setVisible(bar && isShowing());
    if (bar && indeterminate_ && animating_) {
        // An empty range is Qt's busy bar.
        bar_->setRange(0, 0);
    } else {
        // The range must be restored before the value is set, because QProgressBar ignores values
        // outside its range. A fraction of 0.25 becomes step 2500; a stopped indeterminate bar
        // stands empty at 0.
        bar_->setRange(0, barSteps);
        double fraction = indeterminate_ ? 0 : range_.fraction();
        bar_->setValue(int(std::lround(fraction * barSteps)));
    }
    update();
}

CGSize NSProgressIndicator::intrinsicContentSize() const
{
    if (style_ == Style::bar) return {noIntrinsicMetric, barHeight(controlSize_)};
    CGFloat side = spinnerSide(controlSize_);
    return {side, side};
}

void NSProgressIndicator::resizeEvent(QResizeEvent* event)
{
    NSView::resizeEvent(event);
    bar_->setGeometry(rect());
}

void NSProgressIndicator::drawRect(const CGRect&)
{
    if (style_ != Style::spinning || !isShowing()) return;
    QPainter& painter = currentPainter();
    CGRect area = bounds();
    // The spinner shrinks to fit but never grows past its control size: a regular one in a 20 by
    // 40 view is 20 across.
    CGFloat side = std::min({area.size.width, area.size.height, spinnerSide(controlSize_)});
    if (side <= 0) return;
    QPointF centre(area.midX(), area.midY());
    auto cg = NSColor::labelColor()->cgColor();
    QColor colour = cg ? toQColor(*cg) : QColor(Qt::black);
    painter.save();
    painter.translate(centre);
    if (!indeterminate_) {
        double fraction = range_.fraction();
        QRectF circle(-side / 2, -side / 2, side, side);
        painter.setPen(QPen(colour, std::max<CGFloat>(1, side / 16)));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        // Qt counts pie angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 90 * 16 puts the edge at twelve o'clock, and the negative span fills
        // clockwise: 0.25 gives -1440, a quarter turn.
        painter.drawPie(circle, 90 * 16, int(-std::lround(fraction * 360 * 16)));
        painter.restore();
        return;
    }
    QPen pen(colour, std::max<CGFloat>(1, side / 10), Qt::SolidLine, Qt::RoundCap);
    CGFloat inner = side * 0.27, outer = side * 0.47;
    for (int i = 0; i < spokes; ++i) {
        // Spokes behind the brightest one fade out.
        int age = (phase_ - i + spokes) % spokes;
        // Adding spokes before the remainder keeps age from going negative. With phase_ 2, spoke 2
        // has age 0 and full opacity, spoke 1 has age 1 and about 0.93 of it, and spoke 3 has age
        // 11 and 0.2.
        QColor spoke = colour;
        spoke.setAlphaF(colour.alphaF() * (1.0 - 0.8 * age / (spokes - 1)));
        pen.setColor(spoke);
        painter.setPen(pen);
        // Spoke 0 points up and the numbers run clockwise, so a growing phase_ turns the spinner
        // clockwise.
        double angle = 2 * std::numbers::pi * i / spokes;
        QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(direction * inner, direction * outer);
    }
    painter.restore();
}
