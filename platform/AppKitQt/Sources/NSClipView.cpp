/*
 * Scrolls a document view by moving its own bounds origin, held within the document's rectangle
 * widened by the insets. A new document, a change of its frame and a new clip size lead to
 * documentGeometryChanged(), which corrects the origin, tells the scroll view and then has content
 * prepared. scrollToPoint() takes the same steps from a given point.
 */
#include "AppKitQt/NSClipView.h"

#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSScrollView.h"

#include <algorithm>

NSClipView::NSClipView(const CGRect& frame) : NSView(frame) {}

void NSClipView::setDocumentView(NSView* view)
{
    if (view == documentView_) return;
    if (documentView_) documentView_->removeFromSuperview();
    documentView_ = view;
    if (view) addSubview(view);
    setBoundsOrigin(constrainBoundsRect(bounds()).origin);
    documentGeometryChanged();
}

bool NSClipView::isFlipped() const { return documentView_ && documentView_->isFlipped(); }

CGRect NSClipView::documentRect() const
{
    // Without a document the range is the present bounds, so there is nowhere to scroll to.
    if (!documentView_) return bounds();
    const NSEdgeInsets insets = contentInsets();
    CGRect document = documentView_->frame();
    // A small document counts as filling the clip view: one 50 high in a clip of 200 with a top
    // inset of 20 counts as 180.
    document.size.width = std::max(document.size.width, bounds().size.width - insets.left - insets.right);
    document.size.height = std::max(document.size.height, bounds().size.height - insets.top - insets.bottom);
    return document;
}

NSEdgeInsets NSClipView::contentInsets() const
{
    NSScrollView* scroll = scrollView();
    // A clip view that is not its scroll view's content view gets no insets from it.
    if (!scroll || scroll->contentView() != this || scroll->automaticallyAdjustsContentInsets()) return {};
    return scroll->contentInsets();
}

CGRect NSClipView::scrollableRect() const
{
    const NSEdgeInsets insets = contentInsets();
    CGRect document = documentRect();
    // The top inset lies before the document's minimum y in a flipped view, after its maximum otherwise.
    const CGFloat below = isFlipped() ? insets.top : insets.bottom;
    // In a flipped view, a document from 0 to 500 with a top inset of 20 and a bottom inset of 10
    // scrolls over -20 to 510.
    return CGRect(document.minX() - insets.left, document.minY() - below,
                  document.size.width + insets.left + insets.right, document.size.height + insets.top + insets.bottom);
}

CGRect NSClipView::documentVisibleRect() const
{
    if (!documentView_) return CGRect();
    return documentView_->convertRectFromView(bounds(), this).intersection(documentView_->bounds());
}

CGRect NSClipView::constrainBoundsRect(const CGRect& proposed) const
{
    CGRect document = scrollableRect();
    CGRect result = proposed;
    // The inner maximum keeps the upper limit from falling below the lower one, which std::clamp
    // does not allow. A 200 wide view over 0 to 500 may start from 0 to 300; over a range narrower
    // than the view it is held at the minimum.
    result.origin.x = std::clamp(proposed.origin.x, document.minX(), std::max(document.minX(), document.maxX() - proposed.size.width));
    result.origin.y = std::clamp(proposed.origin.y, document.minY(), std::max(document.minY(), document.maxY() - proposed.size.height));
    return result;
}

void NSClipView::scrollToPoint(const CGPoint& point)
{
    setBoundsOrigin(constrainBoundsRect(CGRect(point, bounds().size)).origin);
    if (NSScrollView* scroll = scrollView()) scroll->reflectScrolledClipView(*this);
    prepareDocumentContent();
}

void NSClipView::setFrameSize(const CGSize& size)
{
    // The document follows by its autoresizing mask inside.
    NSView::setFrameSize(size);
    // A document that sizes itself to the clip view (a collection view) does so in the next pass.
    if (documentView_) documentView_->setNeedsLayout(true);
    documentGeometryChanged();
}

void NSClipView::subviewFrameDidChange(NSView& subview)
{
    if (&subview == documentView_) documentGeometryChanged();
}

void NSClipView::documentGeometryChanged()
{
    CGRect constrained = constrainBoundsRect(bounds());
    // An origin that is already in range is not set again.
    if (!(constrained.origin == bounds().origin)) setBoundsOrigin(constrained.origin);
    if (NSScrollView* scroll = scrollView()) scroll->reflectScrolledClipView(*this);
    prepareDocumentContent();
}

void NSClipView::prepareDocumentContent()
{
    if (!documentView_ || !documentView_->isCompatibleWithResponsiveScrolling()) return;
    // A visible rectangle's extent again on each side, within the document.
    CGRect visible = documentVisibleRect();
    // A visible part from 100 to 300 asks for -100 to 500, which is then cut to the document's
    // bounds.
    CGRect around(visible.origin.x - visible.size.width, visible.origin.y - visible.size.height,
                  visible.size.width * 3, visible.size.height * 3);
    documentView_->prepareContentInRect(around.intersection(documentView_->bounds()));
}

// Null when the superview is not a scroll view, so callers test it.
NSScrollView* NSClipView::scrollView() const { return dynamic_cast<NSScrollView*>(superview()); }

void NSClipView::setDrawsBackground(bool draws)
{
    drawsBackground_ = draws;
    update();
}

void NSClipView::setBackgroundColor(NSColor::Ptr color)
{
    backgroundColor_ = std::move(color);
    update();
}

void NSClipView::drawRect(const CGRect& dirtyRect)
{
    if (!drawsBackground_ || !backgroundColor_) return;
    backgroundColor_->setFill();
    if (auto* context = NSGraphicsContext::currentContext()) context->cgContext().fillRect(dirtyRect);
}
