#pragma once
// A scroll view's scroller over a QScrollBar. Its value runs from 0 (the top or the left) to 1, and its knob
// proportion is the visible share of the document. A legacy scroller takes `scrollerWidthForControlSize`
// of room beside the clip view; an overlay one lies over the content and takes none.

#include "AppKitQt/NSControl.h"
#include "Foundation/Badge.h"

#include <functional>
#include <utility>

class NSScrollView;
class QScrollBar;

enum class NSScrollerStyle { legacy = 0, overlay = 1 };

class NSScroller : public NSControl {
public:
    explicit NSScroller(const CGRect& frame = CGRect());

    // The class's width for a size and style; subclasses answer their own (a near-zero width takes no room).
    virtual CGFloat scrollerWidthForControlSize(NSControlSize size, NSScrollerStyle style) const;
    // Whether the class may be shown as an overlay scroller; false keeps it legacy.
    virtual bool isCompatibleWithOverlayScrollers() const;
    // The style the system prefers: legacy under Qt.
    static NSScrollerStyle preferredScrollerStyle() { return NSScrollerStyle::legacy; }

    NSScrollerStyle scrollerStyle() const { return style_; }
    void setScrollerStyle(NSScrollerStyle style);
    // The style the scroll view lays this scroller out by.
    NSScrollerStyle effectiveScrollerStyle() const;

    double doubleValue() const { return value_; }
    void setDoubleValue(double value);
    CGFloat knobProportion() const { return proportion_; }
    void setKnobProportion(CGFloat proportion);

    void setFrameSize(const CGSize& size) override;

    // The Qt scroll bar.
    QScrollBar& scrollBar() const { return *bar_; }

    // For the scroll view that holds the scroller: the spans it shows, and whom the user's scrolling is told.
    void setDocumentSpan(Badge<NSScrollView>, CGFloat visible, CGFloat document, double value)
    {
        setDocumentSpan(visible, document, value);
    }
    void setOnUserScroll(Badge<NSScrollView>, std::function<void(int stage, double value)> onUserScroll)
    {
        onUserScroll_ = std::move(onUserScroll);
    }

private:
    void setDocumentSpan(CGFloat visible, CGFloat document, double value);

    QScrollBar* bar_;
    NSScrollerStyle style_ = preferredScrollerStyle();
    double value_ = 0;
    CGFloat proportion_ = 0;
    // Told while the user drags the knob or clicks the track: began, each value, ended.
    std::function<void(int stage, double value)> onUserScroll_;
};
