/*
 * Maps a value from 0 to 1 onto the integer steps of a child Qt scroll bar and keeps the unrounded
 * value beside it. User input runs from the bar's signals into `value_` and then to
 * `onUserScroll_`, in the order begin, step, end. Values set by code run the other way, with the
 * bar's signals blocked.
 */
#include "AppKitQt/NSScroller.h"

#include "AppKitQt/AppearancePalette.h"

#include "AppKit/NSAppearance.h"
#include "AppKit/NSColor.h"
#include "AppKitGui/QtConversions.h"

#include <QApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// The Qt bar runs over these steps of the value.
constexpr int barSteps = 10000;

// A Qt bar drawn in its scroller's appearance: Qt's own palette is always light, so a dark appearance gives the
// bar a palette made from the window background.
class AppearanceScrollBar : public QScrollBar {
public:
    AppearanceScrollBar(NSScroller& scroller) : QScrollBar(&scroller), scroller_(scroller) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Resolved at each paint, so a changed appearance shows at the next one. Setting only a
        // differing palette matters, since `setPalette` itself asks for another repaint.
        QPalette wanted = paletteForAppearance(scroller_.effectiveAppearance(), this);
        if (palette() != wanted) setPalette(wanted);
        QScrollBar::paintEvent(event);
    }

private:
    NSScroller& scroller_;
};

} // namespace

NSScroller::NSScroller(const CGRect& frame) : NSControl(frame), bar_(new AppearanceScrollBar(*this))
{
    bar_->setGeometry(rect());
    bar_->setRange(0, barSteps);
    bar_->setOrientation(frame.size.width > frame.size.height ? Qt::Horizontal : Qt::Vertical);
    QObject::connect(bar_, &QScrollBar::sliderPressed, this, [this] {
        if (onUserScroll_) onUserScroll_(0, value_);
    });
    QObject::connect(bar_, &QScrollBar::actionTriggered, this, [this](int action) {
        // Track and arrow clicks move the bar by themselves; a knob drag reports through sliderMoved.
        if (action == QAbstractSlider::SliderMove || !onUserScroll_) return;
        // Qt has moved `sliderPosition` by now but not yet `value`, so only the position holds the
        // target. One click makes a whole scroll: begin with the old value, then step and end with
        // the new one.
        double value = double(bar_->sliderPosition()) / barSteps;
        onUserScroll_(0, value_);
        value_ = value;
        onUserScroll_(1, value);
        onUserScroll_(2, value);
    });
    QObject::connect(bar_, &QScrollBar::sliderMoved, this, [this](int position) {
        value_ = double(position) / barSteps;
        if (onUserScroll_) onUserScroll_(1, value_);
    });
    QObject::connect(bar_, &QScrollBar::sliderReleased, this, [this] {
        if (onUserScroll_) onUserScroll_(2, value_);
    });
}

CGFloat NSScroller::scrollerWidthForControlSize(NSControlSize size, NSScrollerStyle) const
{
    int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Smaller control sizes take 4 points less, but at least 8: an extent of 16 gives 12, one of
    // 10 gives 8.
    return size == NSControlSize::regular || size == NSControlSize::large ? extent : std::max(extent - 4, 8);
}

bool NSScroller::isCompatibleWithOverlayScrollers() const { return true; }

void NSScroller::setScrollerStyle(NSScrollerStyle style) { style_ = style; }

NSScrollerStyle NSScroller::effectiveScrollerStyle() const
{
    return isCompatibleWithOverlayScrollers() ? style_ : NSScrollerStyle::legacy;
}

void NSScroller::setDoubleValue(double value)
{
    value_ = std::clamp(value, 0.0, 1.0);
    // While the knob is held, Qt reports a changed position as `sliderMoved`; unblocked, this set
    // would come back as a user step.
    QSignalBlocker block(bar_);
    bar_->setValue(int(std::lround(value_ * barSteps)));
}

void NSScroller::setKnobProportion(CGFloat proportion)
{
    // Qt draws the knob as page / (range + page), solved here for the page: 0.25 gives 3333, and
    // 3333 / 13333 is 0.25 again. A proportion of 1 is split off because it would divide by zero.
    proportion_ = std::clamp<CGFloat>(proportion, 0, 1);
    QSignalBlocker block(bar_);
    // Qt sizes the knob by the page step against the range.
    int page = proportion_ >= 1 ? barSteps : int(std::lround(barSteps * proportion_ / (1 - proportion_)));
    bar_->setPageStep(std::max(page, 1));
    bar_->setSingleStep(std::max(page / 10, 1));
}

void NSScroller::setDocumentSpan(CGFloat visible, CGFloat document, double value)
{
    // An empty document counts as wholly visible; 300 points of 1200 give 0.25.
    setKnobProportion(document > 0 ? std::min<CGFloat>(visible / document, 1) : 1);
    setDoubleValue(value);
    bar_->setEnabled(document > visible);
}

void NSScroller::setFrameSize(const CGSize& size)
{
    NSControl::setFrameSize(size);
    // A square or empty frame makes a vertical bar.
    bar_->setOrientation(size.width > size.height ? Qt::Horizontal : Qt::Vertical);
    bar_->setGeometry(rect());
}
