/*
 * Keeps a ruler's thicknesses and orientation and has the scroll view lay itself out again when
 * they change, since the room left for the clip view depends on requiredThickness.
 */
#include "AppKitQt/NSRulerView.h"

#include "AppKitQt/NSScrollView.h"

NSRulerView::NSRulerView(NSScrollView* scrollView, NSRulerOrientation orientation)
    : scrollView_(scrollView), orientation_(orientation)
{
}

void NSRulerView::setOrientation(NSRulerOrientation orientation)
{
    orientation_ = orientation;
    retile();
}

NSView* NSRulerView::clientView() const
{
    // An explicit client wins; otherwise the document view is looked up at each call, so a
    // replaced document is followed.
    if (clientView_) return clientView_;
    return scrollView_ ? scrollView_->documentView() : nullptr;
}

void NSRulerView::setRuleThickness(CGFloat thickness)
{
    ruleThickness_ = thickness;
    retile();
}

void NSRulerView::setReservedThicknessForMarkers(CGFloat thickness)
{
    markersThickness_ = thickness;
    retile();
}

void NSRulerView::setReservedThicknessForAccessoryView(CGFloat thickness)
{
    accessoryThickness_ = thickness;
    retile();
}

CGFloat NSRulerView::requiredThickness() const { return ruleThickness_ + markersThickness_ + accessoryThickness_; }

void NSRulerView::drawHashMarksAndLabelsInRect(const CGRect&) {}

void NSRulerView::drawRect(const CGRect& dirtyRect) { drawHashMarksAndLabelsInRect(dirtyRect); }

void NSRulerView::retile()
{
    // A ruler without a scroll view just keeps its new values.
    if (scrollView_) scrollView_->tile();
}
