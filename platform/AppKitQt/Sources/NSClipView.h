#pragma once
// The view that a scroll view scrolls: it shows a part of its document view, and scrolling moves its bounds
// origin. It is flipped when its document view is. A document view that is compatible with responsive
// scrolling is asked to prepare a rectangle around the visible one after each change. The content insets of
// its scroll view let the document scroll that far past its edges, clear of views laid over the clip view.

#include "AppKit/NSColor.h"
#include "AppKitQt/NSView.h"
#include "CoreGraphics/NSGeometry.h"
#include "Foundation/Badge.h"

class NSScrollView;

class NSClipView : public NSView {
public:
    explicit NSClipView(const CGRect& frame = CGRect());

    // Owned by the clip view; the one it replaces is destroyed.
    NSView* documentView() const { return documentView_; }
    void setDocumentView(NSView* view);

    bool isFlipped() const override;

    // Moves the bounds origin to the point, constrained by `constrainBoundsRect`.
    virtual void scrollToPoint(const CGPoint& point);
    // The bounds rectangle a proposed one is moved to so that it stays over the document.
    virtual CGRect constrainBoundsRect(const CGRect& proposed) const;
    // The document's frame, at least as large as the clip view less its content insets.
    CGRect documentRect() const;
    // The scroll view's content insets once it no longer adjusts them itself; none otherwise.
    NSEdgeInsets contentInsets() const;
    // The document rectangle widened by the content insets: the range the bounds scroll over.
    CGRect scrollableRect() const;
    // The visible part of the document, in the document's coordinates.
    CGRect documentVisibleRect() const;

    bool drawsBackground() const { return drawsBackground_; }
    void setDrawsBackground(bool draws);
    const NSColor::Ptr& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(NSColor::Ptr color);

    void setFrameSize(const CGSize& size) override;
    void drawRect(const CGRect& dirtyRect) override;

    // For the scroll view, after its content insets changed.
    void documentGeometryChanged(Badge<NSScrollView>) { documentGeometryChanged(); }

protected:
    void subviewFrameDidChange(NSView& subview) override;

private:
    // Keeps the origin over the document, tells the scroll view and prepares the document's content.
    void documentGeometryChanged();
    void prepareDocumentContent();
    NSScrollView* scrollView() const;

    NSView* documentView_ = nullptr;
    bool drawsBackground_ = true;
    NSColor::Ptr backgroundColor_ = NSColor::windowBackgroundColor();
};
