/*
 * Lays out a clip view, two scrollers, optional rulers and a table's header inside a border, and
 * keeps scrollers and content in step. Changes to the parts go through tile, which places
 * everything and then calls reflectScrolledClipView to set the scrollers from the clip view's
 * position. User input takes the other way: scroller drags and wheel events compute a new origin
 * for scrollToPoint. Both kinds of input share liveScrolling_, which pairs the start and end
 * notifications. The flags tiling_ and retiling_ keep layout from calling itself without end.
 */
#include "AppKitQt/NSScrollView.h"

#include "AppKitQt/NSRulerView.h"

#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSTableView.h"
#include "Foundation/NSNotificationCenter.h"

#include <QTimer>

#include <algorithm>

namespace {

// Without phases a wheel's live scroll ends after this pause.
constexpr int wheelPauseMilliseconds = 300;

} // namespace

NSScrollView::NSScrollView(const CGRect& frame) : NSView(frame), wheelPause_(new QTimer(this))
{
    wheelPause_->setSingleShot(true);
    wheelPause_->setInterval(wheelPauseMilliseconds);
    QObject::connect(wheelPause_, &QTimer::timeout, this, [this] { endLiveScroll(); });
    // The order of these three calls is free: tile does nothing until the clip view and both
    // scrollers exist, so only the last call lays them out.
    setContentView(new NSClipView(CGRect(CGPoint(), frame.size)));
    setVerticalScroller(new NSScroller(CGRect(0, 0, 15, 100)));
    setHorizontalScroller(new NSScroller(CGRect(0, 0, 100, 15)));
}

NSScrollView::~NSScrollView() = default;

void NSScrollView::setContentView(NSClipView* view)
{
    // Null is ignored, so once there is a clip view it can be replaced but not taken away.
    if (!view || view == contentView_) return;
    if (contentView_) contentView_->removeFromSuperview();
    contentView_ = view;
    addSubview(view);
    // Scrollers stay over the content.
    view->lower();
    tile();
}

void NSScrollView::installScroller(NSScroller* scroller, NSScroller*& slot)
{
    // The slot is a reference to vertical_ or horizontal_. It must be set before tile runs, and
    // scrollerScrolled later compares against it to tell the axis.
    if (!scroller || scroller == slot) return;
    if (slot) slot->removeFromSuperview();
    slot = scroller;
    addSubview(scroller);
    scroller->setOnUserScroll({}, [this, scroller](int stage, double value) { scrollerScrolled(*scroller, stage, value); });
    tile();
}

void NSScrollView::setVerticalScroller(NSScroller* scroller) { installScroller(scroller, vertical_); }
void NSScrollView::setHorizontalScroller(NSScroller* scroller) { installScroller(scroller, horizontal_); }

void NSScrollView::setHasVerticalScroller(bool has)
{
    hasVertical_ = has;
    tile();
}

void NSScrollView::setHasHorizontalScroller(bool has)
{
    hasHorizontal_ = has;
    tile();
}

void NSScrollView::setAutohidesScrollers(bool autohides)
{
    autohides_ = autohides;
    tile();
}

void NSScrollView::setScrollerStyle(NSScrollerStyle style)
{
    scrollerStyle_ = style;
    if (vertical_) vertical_->setScrollerStyle(style);
    if (horizontal_) horizontal_->setScrollerStyle(style);
    tile();
}

void NSScrollView::setBorderType(NSBorderType type)
{
    borderType_ = type;
    tile();
    update();
}

CGFloat NSScrollView::borderWidth() const
{
    switch (borderType_) {
    case NSBorderType::noBorder: return 0;
    case NSBorderType::lineBorder:
    case NSBorderType::bezelBorder: return 1;
    case NSBorderType::grooveBorder: return 2;
    }
    return 0;
}

void NSScrollView::setAutomaticallyAdjustsContentInsets(bool adjusts)
{
    if (adjusts == adjustsInsets_) return;
    adjustsInsets_ = adjusts;
    contentInsetsChanged();
}

void NSScrollView::setContentInsets(NSEdgeInsets insets)
{
    if (insets == contentInsets_) return;
    contentInsets_ = insets;
    // While insets are adjusted automatically the new ones are only stored; turning the adjustment
    // off announces the change.
    if (!adjustsInsets_) contentInsetsChanged();
}

void NSScrollView::contentInsetsChanged()
{
    if (!contentView_) return;
    // The document sizes itself to the room between the insets in its next pass.
    if (NSView* document = contentView_->documentView()) document->setNeedsLayout(true);
    contentView_->documentGeometryChanged({});
}

void NSScrollView::layout()
{
    NSView::layout();
    tile();
}

void NSScrollView::setFrameSize(const CGSize& size)
{
    NSView::setFrameSize(size);
    tile();
}

void NSScrollView::tile()
{
    // Placing the clip view can lead back here through the document's own layout. The guard turns
    // such nested calls into nothing, and the loop picks up their effect by checking the scrollers
    // again.
    if (tiling_ || !contentView_ || !vertical_ || !horizontal_) return;
    tiling_ = true;
    // A document that follows the clip view's size (a table filling it, wrapping text) changes with the room
    // the scrollers leave: the scrollers are settled again on what the document became.
    for (int round = 0; round < 3; ++round) {
        placeClipAndScrollers();
        // Without autohiding the scrollers do not depend on the document's size, so one round is
        // enough.
        if (!autohides_ || scrollersMatchDocument()) break;
    }
    // Cleared before the reflection, which may then ask for one more tiling if the scrollers still
    // do not match.
    tiling_ = false;
    reflectScrolledClipView(*contentView_);
}

bool NSScrollView::scrollersMatchDocument() const
{
    const CGRect document = contentView_->scrollableRect();
    const CGRect visible = contentView_->bounds();
    // A document exactly as large as the visible area fits, the same rule as in
    // placeClipAndScrollers. A scroller that is switched off is not checked, since it stays hidden
    // whatever the size.
    const bool fitsVertically = !(document.size.height > visible.size.height);
    const bool fitsHorizontally = !(document.size.width > visible.size.width);
    return !(hasVertical_ && vertical_->isHidden() != fitsVertically) &&
           !(hasHorizontal_ && horizontal_->isHidden() != fitsHorizontally);
}

void NSScrollView::placeClipAndScrollers()
{
    CGFloat border = borderWidth();
    CGRect inner = bounds().insetBy(border, border);
    // A view smaller than its border would otherwise give negative sizes.
    inner.size.width = std::max<CGFloat>(inner.size.width, 0);
    inner.size.height = std::max<CGFloat>(inner.size.height, 0);
    // Gives a scroller's drawn width and the room it takes from the content. Only legacy scrollers
    // take room; the others lie over the content, so theirs is 0.
    auto room = [](NSScroller& scroller) {
        NSScrollerStyle style = scroller.effectiveScrollerStyle();
        CGFloat width = scroller.scrollerWidthForControlSize(scroller.controlSize(), style);
        return std::pair{width, style == NSScrollerStyle::legacy ? width : CGFloat(0)};
    };
    auto [verticalWidth, verticalRoom] = room(*vertical_);
    auto [horizontalWidth, horizontalRoom] = room(*horizontal_);
    CGSize document = contentView_->documentView() ? contentView_->documentView()->frame().size : CGSize();

    // A table's header stands above the clip view and the vertical scroller.
    auto* table = dynamic_cast<NSTableView*>(contentView_->documentView());
    NSTableHeaderView* header = table ? table->headerView() : nullptr;
    // Hides headers left from an earlier table or from a table that has changed its header.
    for (NSView* subview : subviews())
        if (subview != header && dynamic_cast<NSTableHeaderView*>(subview)) subview->setHidden(true);
    CGFloat headerHeight = 0;
    if (header) {
        if (header->superview() != this) addSubview(header);
        header->setHidden(false);
        // A header taller than the view is cut to it, so the height left for the clip view does
        // not go below 0.
        headerHeight = std::min(header->frame().size.height, inner.size.height);
        inner.origin.y += headerHeight;
        inner.size.height -= headerHeight;
    }

    // Whether each scroller shows; a shown legacy scroller narrows the other axis, so settle twice. The
    // document scrolls as far as its content insets past its edges, so they count as the document's.
    const NSEdgeInsets insets = contentView_->contentInsets();
    document.width += insets.left + insets.right;
    document.height += insets.top + insets.bottom;
    bool showsVertical = hasVertical_, showsHorizontal = hasHorizontal_;
    // For example, a 90 by 60 document in a 100 by 100 area with 15 wide legacy scrollers: the
    // first round assumes both scrollers, leaving 85 by 85, and drops only the vertical one. The
    // second has the full width of 100 back and drops the horizontal one too. Without autohiding
    // the loop is skipped and the switches alone decide.
    for (int round = 0; round < 2 && autohides_; ++round) {
        CGFloat width = inner.size.width - (showsVertical ? verticalRoom : 0);
        CGFloat height = inner.size.height - (showsHorizontal ? horizontalRoom : 0);
        showsVertical = hasVertical_ && document.height > height;
        showsHorizontal = hasHorizontal_ && document.width > width;
    }
    CGRect clip = inner;
    if (showsVertical) clip.size.width = std::max<CGFloat>(clip.size.width - verticalRoom, 0);
    if (showsHorizontal) clip.size.height = std::max<CGFloat>(clip.size.height - horizontalRoom, 0);
    bool showsVerticalRuler = rulersVisible_ && hasVerticalRuler_ && verticalRuler_;
    bool showsHorizontalRuler = rulersVisible_ && hasHorizontalRuler_ && horizontalRuler_;
    // Rulers take their room after the scrollers, and no more than is left, so the clip view's
    // size cannot turn negative. Two rulers of thickness 31 turn a 200 by 100 clip at the origin
    // into 169 by 69 at (31, 31).
    CGFloat rulerWidth = showsVerticalRuler ? std::min(verticalRuler_->requiredThickness(), clip.size.width) : 0;
    CGFloat rulerHeight = showsHorizontalRuler ? std::min(horizontalRuler_->requiredThickness(), clip.size.height) : 0;
    clip = CGRect(clip.minX() + rulerWidth, clip.minY() + rulerHeight, clip.size.width - rulerWidth, clip.size.height - rulerHeight);
    if (verticalRuler_) {
        verticalRuler_->setHidden(!showsVerticalRuler);
        verticalRuler_->setFrame(CGRect(inner.minX(), clip.minY(), rulerWidth, clip.size.height));
    }
    if (horizontalRuler_) {
        horizontalRuler_->setHidden(!showsHorizontalRuler);
        horizontalRuler_->setFrame(CGRect(clip.minX(), inner.minY(), clip.size.width, rulerHeight));
    }
    contentView_->setFrame(clip);
    if (header) header->setFrame(CGRect(clip.minX(), clip.minY() - headerHeight, clip.size.width, headerHeight));

    vertical_->setHidden(!showsVertical);
    horizontal_->setHidden(!showsHorizontal);
    // Uses the drawn width rather than the room, so that overlay scrollers also keep out of each
    // other's corner. In a 200 by 100 area with both shown and 15 wide, the vertical one is 85
    // long and the horizontal one 185.
    CGFloat verticalLength = inner.size.height - (showsHorizontal ? horizontalWidth : 0);
    vertical_->setFrame(CGRect(inner.maxX() - verticalWidth, inner.minY(), verticalWidth, std::max<CGFloat>(verticalLength, 0)));
    CGFloat horizontalLength = inner.size.width - (showsVertical ? verticalWidth : 0);
    horizontal_->setFrame(CGRect(inner.minX(), inner.maxY() - horizontalWidth, std::max<CGFloat>(horizontalLength, 0), horizontalWidth));
}

void NSScrollView::setHasHorizontalRuler(bool has)
{
    hasHorizontalRuler_ = has;
    tile();
}

void NSScrollView::setHasVerticalRuler(bool has)
{
    hasVerticalRuler_ = has;
    tile();
}

void NSScrollView::setRulersVisible(bool visible)
{
    rulersVisible_ = visible;
    tile();
}

void NSScrollView::setHorizontalRulerView(NSRulerView* ruler) { installRuler(ruler, horizontalRuler_); }

void NSScrollView::setVerticalRulerView(NSRulerView* ruler) { installRuler(ruler, verticalRuler_); }

void NSScrollView::installRuler(NSRulerView* ruler, NSRulerView*& slot)
{
    if (ruler == slot) return;
    // Holds the old ruler until this method returns, so it outlives both the change of the slot
    // and the tiling. A null ruler simply empties the slot.
    std::unique_ptr<NSView> replaced = slot ? slot->removeFromSuperview() : nullptr;
    slot = ruler;
    if (ruler) {
        addSubview(ruler);
        ruler->setScrollView(this);
    }
    tile();
}

void NSScrollView::reflectScrolledClipView(NSClipView& clipView)
{
    // Calls for a clip view that is not the current one are ignored.
    if (&clipView != contentView_ || !vertical_ || !horizontal_) return;
    // Rulers follow the document.
    if (verticalRuler_) verticalRuler_->setNeedsDisplay(true);
    if (horizontalRuler_) horizontalRuler_->setNeedsDisplay(true);
    CGRect document = clipView.scrollableRect();
    CGRect visible = clipView.bounds();
    CGFloat scrollableX = document.size.width - visible.size.width;
    CGFloat scrollableY = document.size.height - visible.size.height;
    // The position is the part of the scrollable distance already covered: a 500 high document in
    // a 100 high view, scrolled by 100, gives 100 / 400 = 0.25. A document that fits has no such
    // distance and gives 0, which also avoids dividing by zero.
    double x = scrollableX > 0 ? (visible.minX() - document.minX()) / scrollableX : 0;
    double y = scrollableY > 0 ? (visible.minY() - document.minY()) / scrollableY : 0;
    // The scroller's 0 is the document's top.
    if (!clipView.isFlipped() && scrollableY > 0) y = 1 - y;
    horizontal_->setDocumentSpan({}, visible.size.width, document.size.width, x);
    vertical_->setDocumentSpan({}, visible.size.height, document.size.height, y);
    // A document that grew or shrank past its view shows or hides a scroller. Not again from within that
    // tiling: a document that never settles keeps the scrollers the tiling's rounds left.
    if (autohides_ && !tiling_ && !retiling_ && !scrollersMatchDocument()) {
        // The tiling ends in this method again; the flag stops that inner call from starting
        // another, so a mismatch costs at most one extra tiling.
        retiling_ = true;
        tile();
        retiling_ = false;
    }
}

void NSScrollView::scrollerScrolled(NSScroller& scroller, int stage, double value)
{
    // Stage 0 begins a drag and stage 2 ends it; neither moves the content. Any other stage
    // carries a new value.
    if (stage == 0) {
        beginLiveScroll();
        return;
    }
    if (stage == 2) {
        endLiveScroll();
        return;
    }
    CGRect document = contentView_->scrollableRect();
    CGPoint origin = contentView_->bounds().origin;
    CGSize visible = contentView_->bounds().size;
    if (&scroller == vertical_) {
        // The inverse of the sum in reflectScrolledClipView. With 400 to scroll, a value of 0.25
        // gives an offset of 100 in a flipped view and 300 in an unflipped one, where the top has
        // the largest y. The other axis keeps its origin.
        double fromTop = contentView_->isFlipped() ? value : 1 - value;
        origin.y = document.minY() + fromTop * std::max<CGFloat>(document.size.height - visible.height, 0);
    } else {
        origin.x = document.minX() + value * std::max<CGFloat>(document.size.width - visible.width, 0);
    }
    contentView_->scrollToPoint(origin);
    post(NSScrollViewDidLiveScrollNotification);
}

void NSScrollView::scrollWheel(const NSEvent& event)
{
    using Phase = NSEvent::Phase;
    Phase phase = event.phase();
    Phase momentum = event.momentumPhase();
    // The end of the touch and the end of the momentum each close a live scroll, so momentum that
    // moves the content after the touch starts a new one with its own pair of notifications.
    bool ends = phase == Phase::ended || phase == Phase::cancelled || momentum == Phase::ended;
    bool phased = phase != Phase::none || momentum != Phase::none;
    CGFloat dx = event.scrollingDeltaX(), dy = event.scrollingDeltaY();
    if (!event.hasPreciseScrollingDeltas()) {
        // Wheel steps of 15 degrees, three lines each.
        dx = dx / 15 * 3 * horizontalLineScroll_;
        dy = dy / 15 * 3 * verticalLineScroll_;
    }
    // An event that ends a phase does not scroll, even if it carries a delta.
    if (!ends && (dx != 0 || dy != 0)) {
        beginLiveScroll();
        CGPoint origin = contentView_->bounds().origin;
        origin.x -= dx;
        // A positive delta moves towards the top, which is a smaller y in a flipped view and a
        // larger one otherwise.
        origin.y += contentView_->isFlipped() ? -dy : dy;
        contentView_->scrollToPoint(origin);
        post(NSScrollViewDidLiveScrollNotification);
    } else if (phase == Phase::began) {
        beginLiveScroll();
    }
    if (ends) {
        wheelPause_->stop();
        endLiveScroll();
    } else if (!phased && liveScrolling_) {
        // Starting a running timer restarts it, so the live scroll ends only once the wheel has
        // rested for the whole pause.
        wheelPause_->start();
    }
}

void NSScrollView::beginLiveScroll()
{
    if (liveScrolling_) return;
    // Set before posting, so an observer that scrolls in response does not cause a second start
    // notification.
    liveScrolling_ = true;
    post(NSScrollViewWillStartLiveScrollNotification);
}

void NSScrollView::endLiveScroll()
{
    if (!liveScrolling_) return;
    liveScrolling_ = false;
    post(NSScrollViewDidEndLiveScrollNotification);
}

void NSScrollView::post(const NSNotificationName& name)
{
    NSNotificationCenter::defaultCenter()->postNotificationName(name, this);
}

void NSScrollView::drawRect(const CGRect&)
{
    CGFloat border = borderWidth();
    auto* context = NSGraphicsContext::currentContext();
    // There is nothing to paint without a border, and nowhere to paint without a current context.
    if (border <= 0 || !context) return;
    CGRect whole = bounds();
    NSColor::gridColor()->setFill();
    CGContext& cg = context->cgContext();
    // The four strips lie inside the bounds, in the margin placeClipAndScrollers leaves by
    // insetting by the same width, so the subviews do not cover them.
    cg.fillRect(CGRect(whole.minX(), whole.minY(), whole.size.width, border));
    cg.fillRect(CGRect(whole.minX(), whole.maxY() - border, whole.size.width, border));
    cg.fillRect(CGRect(whole.minX(), whole.minY(), border, whole.size.height));
    cg.fillRect(CGRect(whole.maxX() - border, whole.minY(), border, whole.size.height));
}
