#pragma once
// A progress indicator: a Qt progress bar, or a spinner drawn here and turned by a timer while it animates.
// An indeterminate indicator that does not show when stopped appears only between start and stop.

#include "AppKitQt/BoundedValue.h"
#include "AppKitQt/NSControl.h"

#include <optional>

class QProgressBar;
class QTimer;

class NSProgressIndicator : public NSView {
public:
    enum class Style : unsigned long { bar = 0, spinning = 1 };

    explicit NSProgressIndicator(const CGRect& frame = CGRect());

    bool isFlipped() const override { return true; }

    Style style() const { return style_; }
    void setStyle(Style style);
    NSControlSize controlSize() const { return controlSize_; }
    void setControlSize(NSControlSize size);

    bool isIndeterminate() const { return indeterminate_; }
    void setIndeterminate(bool indeterminate);
    double minValue() const { return range_.minValue; }
    void setMinValue(double value);
    double maxValue() const { return range_.maxValue; }
    void setMaxValue(double value);
    // Kept within the range.
    double doubleValue() const { return range_.value; }
    void setDoubleValue(double value);
    void incrementBy(double delta) { setDoubleValue(range_.value + delta); }

    // Unless set, true for bars and false for spinners.
    bool isDisplayedWhenStopped() const;
    void setDisplayedWhenStopped(bool displayed);

    void startAnimation(NSObject* sender);
    void stopAnimation(NSObject* sender);
    bool isAnimating() const { return animating_; }

    // Bars have a height only; spinners are square.
    CGSize intrinsicContentSize() const override;
    void drawRect(const CGRect& dirtyRect) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isShowing() const;
    void refresh();

    Style style_ = Style::bar;
    NSControlSize controlSize_ = NSControlSize::regular;
    bool indeterminate_ = true;
    BoundedValue range_{0, 100, 0};
    std::optional<bool> displayedWhenStopped_;
    bool animating_ = false;
    // The spoke drawn brightest, turning once a tick.
    int phase_ = 0;
    QProgressBar* bar_;
    QTimer* timer_;
};
