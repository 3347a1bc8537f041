#pragma once
// A ruler beside a scroll view's clip view: the scroll view tiles it, as thick as it requires, and it is drawn
// again as the clip view scrolls. What it shows is drawn by `drawHashMarksAndLabelsInRect`.

#include "AppKitQt/NSView.h"

class NSScrollView;

enum class NSRulerOrientation { horizontalRuler = 0, verticalRuler = 1 };

class NSRulerView : public NSView {
public:
    NSRulerView(NSScrollView* scrollView, NSRulerOrientation orientation);

    NSScrollView* scrollView() const { return scrollView_; }
    void setScrollView(NSScrollView* scrollView) { scrollView_ = scrollView; }
    NSRulerOrientation orientation() const { return orientation_; }
    void setOrientation(NSRulerOrientation orientation);
    // The view the ruler measures; the scroll view's document view unless set.
    NSView* clientView() const;
    void setClientView(NSView* view) { clientView_ = view; }

    // 16, 15 and 0 unless set; changing them tiles the scroll view again.
    CGFloat ruleThickness() const { return ruleThickness_; }
    void setRuleThickness(CGFloat thickness);
    CGFloat reservedThicknessForMarkers() const { return markersThickness_; }
    void setReservedThicknessForMarkers(CGFloat thickness);
    CGFloat reservedThicknessForAccessoryView() const { return accessoryThickness_; }
    void setReservedThicknessForAccessoryView(CGFloat thickness);
    // The width (or height) the scroll view gives the ruler: the three thicknesses together.
    virtual CGFloat requiredThickness() const;

    // Draws what the ruler shows in the rectangle; nothing here.
    virtual void drawHashMarksAndLabelsInRect(const CGRect& rect);

    bool isFlipped() const override { return true; }
    void drawRect(const CGRect& dirtyRect) override;

private:
    void retile();

    NSScrollView* scrollView_;
    NSRulerOrientation orientation_;
    NSView* clientView_ = nullptr;
    CGFloat ruleThickness_ = 16;
    CGFloat markersThickness_ = 15;
    CGFloat accessoryThickness_ = 0;
};
