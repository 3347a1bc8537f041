#pragma once
// A scroll view: a clip view over a document, with a vertical and a horizontal scroller. Legacy scrollers
// take their width beside the clip view; overlay ones lie over it. A wheel gesture or a drag of a
// scroller is a live scroll: will-start is posted once, did-live after each step and did-end once at the
// end (a wheel without phases ends 0.3 s after its last step). The scroll view is flipped.

#include "AppKitQt/NSClipView.h"
#include "AppKitQt/NSCollectionViewLayout.h"
#include "AppKitQt/NSScroller.h"

#include <memory>

class NSRulerView;
class QTimer;

inline const NSNotificationName NSScrollViewWillStartLiveScrollNotification = "NSScrollViewWillStartLiveScrollNotification";
inline const NSNotificationName NSScrollViewDidLiveScrollNotification = "NSScrollViewDidLiveScrollNotification";
inline const NSNotificationName NSScrollViewDidEndLiveScrollNotification = "NSScrollViewDidEndLiveScrollNotification";

enum class NSBorderType { noBorder = 0, lineBorder = 1, bezelBorder = 2, grooveBorder = 3 };
enum class NSScrollElasticity { automatic = 0, none = 1, allowed = 2 };

class NSScrollView : public NSView {
public:
    explicit NSScrollView(const CGRect& frame = CGRect());
    ~NSScrollView() override;

    bool isFlipped() const override { return true; }

    // Owned by the scroll view; the one it replaces is destroyed with its document view.
    NSClipView* contentView() const { return contentView_; }
    void setContentView(NSClipView* view);
    NSView* documentView() const { return contentView_->documentView(); }
    void setDocumentView(NSView* view) { contentView_->setDocumentView(view); }
    // The size of the clip view.
    CGSize contentSize() const { return contentView_->frame().size; }
    CGRect documentVisibleRect() const { return contentView_->documentVisibleRect(); }

    bool hasVerticalScroller() const { return hasVertical_; }
    void setHasVerticalScroller(bool has);
    bool hasHorizontalScroller() const { return hasHorizontal_; }
    void setHasHorizontalScroller(bool has);
    // Owned by the scroll view; the one they replace is destroyed. Never null.
    NSScroller* verticalScroller() const { return vertical_; }
    void setVerticalScroller(NSScroller* scroller);
    NSScroller* horizontalScroller() const { return horizontal_; }
    void setHorizontalScroller(NSScroller* scroller);
    // Hides a scroller while the document fits.
    bool autohidesScrollers() const { return autohides_; }
    void setAutohidesScrollers(bool autohides);
    // Given to both scrollers.
    NSScrollerStyle scrollerStyle() const { return scrollerStyle_; }
    void setScrollerStyle(NSScrollerStyle style);

    NSBorderType borderType() const { return borderType_; }
    void setBorderType(NSBorderType type);
    // The clip view's.
    const NSColor::Ptr& backgroundColor() const { return contentView_->backgroundColor(); }
    void setBackgroundColor(NSColor::Ptr color) { contentView_->setBackgroundColor(std::move(color)); }
    bool drawsBackground() const { return contentView_->drawsBackground(); }
    void setDrawsBackground(bool draws) { contentView_->setDrawsBackground(draws); }

    // Kept for the owner; scrolling stops at the document's edges in every case.
    NSScrollElasticity horizontalScrollElasticity() const { return horizontalElasticity_; }
    void setHorizontalScrollElasticity(NSScrollElasticity elasticity) { horizontalElasticity_ = elasticity; }
    NSScrollElasticity verticalScrollElasticity() const { return verticalElasticity_; }
    void setVerticalScrollElasticity(NSScrollElasticity elasticity) { verticalElasticity_ = elasticity; }
    // The clip view and the scrollers fill the scroll view whatever they hold. While the scroll view adjusts
    // its content insets itself (it finds none to make), the insets set are only kept; after that they let
    // the document scroll that far past its edges.
    bool automaticallyAdjustsContentInsets() const { return adjustsInsets_; }
    void setAutomaticallyAdjustsContentInsets(bool adjusts);
    NSEdgeInsets contentInsets() const { return contentInsets_; }
    void setContentInsets(NSEdgeInsets insets);
    NSEdgeInsets scrollerInsets() const { return scrollerInsets_; }
    void setScrollerInsets(NSEdgeInsets insets) { scrollerInsets_ = insets; }
    // A ruler shows, left of or above the clip view, when the scroll view has it and rulers are visible.
    bool hasHorizontalRuler() const { return hasHorizontalRuler_; }
    void setHasHorizontalRuler(bool has);
    bool hasVerticalRuler() const { return hasVerticalRuler_; }
    void setHasVerticalRuler(bool has);
    bool rulersVisible() const { return rulersVisible_; }
    void setRulersVisible(bool visible);
    // Owned by the scroll view; the one they replace is destroyed. Null unless set.
    NSRulerView* horizontalRulerView() const { return horizontalRuler_; }
    void setHorizontalRulerView(NSRulerView* ruler);
    NSRulerView* verticalRulerView() const { return verticalRuler_; }
    void setVerticalRulerView(NSRulerView* ruler);

    // Points scrolled per line of a wheel step.
    CGFloat verticalLineScroll() const { return verticalLineScroll_; }
    void setVerticalLineScroll(CGFloat points) { verticalLineScroll_ = points; }
    CGFloat horizontalLineScroll() const { return horizontalLineScroll_; }
    void setHorizontalLineScroll(CGFloat points) { horizontalLineScroll_ = points; }

    // Places the clip view and the scrollers.
    void tile();
    // Sets the scrollers from the clip view's position over its document.
    void reflectScrolledClipView(NSClipView& clipView);

    void setFrameSize(const CGSize& size) override;
    // Tiles after the pass: the clip view and the scrollers sit where `tile` puts them, whatever their
    // autoresizing masks made of them.
    void layout() override;
    void scrollWheel(const NSEvent& event) override;
    void drawRect(const CGRect& dirtyRect) override;

private:
    CGFloat borderWidth() const;
    // One placement of the clip view, rulers and scrollers, for the document's size as it is.
    void placeClipAndScrollers();
    // Whether each autohidden scroller shows exactly while the document overflows the clip view that way.
    bool scrollersMatchDocument() const;
    void installScroller(NSScroller* scroller, NSScroller*& slot);
    // Keeps the clip view within the new scrollable range.
    void contentInsetsChanged();
    void installRuler(NSRulerView* ruler, NSRulerView*& slot);
    // A scroller moved by the user: stage 0 begins, 1 is a step to the value, 2 ends.
    void scrollerScrolled(NSScroller& scroller, int stage, double value);
    void beginLiveScroll();
    void endLiveScroll();
    void post(const NSNotificationName& name);

    NSClipView* contentView_ = nullptr;
    NSScroller* vertical_ = nullptr;
    NSScroller* horizontal_ = nullptr;
    bool hasVertical_ = false;
    bool hasHorizontal_ = false;
    bool autohides_ = false;
    NSScrollerStyle scrollerStyle_ = NSScroller::preferredScrollerStyle();
    NSBorderType borderType_ = NSBorderType::noBorder;
    NSScrollElasticity horizontalElasticity_ = NSScrollElasticity::automatic;
    NSScrollElasticity verticalElasticity_ = NSScrollElasticity::automatic;
    bool adjustsInsets_ = true;
    NSEdgeInsets contentInsets_;
    NSEdgeInsets scrollerInsets_;
    bool hasHorizontalRuler_ = false;
    bool hasVerticalRuler_ = false;
    bool rulersVisible_ = false;
    NSRulerView* horizontalRuler_ = nullptr;
    NSRulerView* verticalRuler_ = nullptr;
    CGFloat verticalLineScroll_ = 10;
    CGFloat horizontalLineScroll_ = 10;
    bool tiling_ = false;
    // Within the tiling a scrolled clip view asked for.
    bool retiling_ = false;
    bool liveScrolling_ = false;
    // Ends a live scroll of a wheel that sends no phases.
    QTimer* wheelPause_;
};
