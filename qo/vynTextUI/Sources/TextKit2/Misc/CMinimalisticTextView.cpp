/*
 * Draws text straight from TextKit layout fragments gathered during viewport layout. A frame
 * change resizes the container and lays out the viewport, whose controller calls back in order:
 * the fragment list is emptied, filled fragment by fragment, and then the selection rectangles are
 * rebuilt and a redraw is requested. Drawing reads just these two lists and starts no layout of
 * its own. Mouse events take a shorter path: they change the layout manager's selections and
 * rebuild the rectangles, leaving the fragments as they are.
 */
#include "vynTextUI/TextKit2/Misc/CMinimalisticTextView.h"

#include "AppKit/NSColor.h"
#include "AppKit/NSGraphicsContext.h"
#include "CoreGraphics/CGContext.h"
#include "TextKit/NSTextContentStorage.h"
#include "vynRuntime/Abort.h"
#include "vynTextUI/AppKitLogger.h"
#include "vynTextUI/TextKit2/TextStackLogText.h"

namespace qo {

CMinimalisticTextView::CMinimalisticTextView(std::shared_ptr<CTextStack> textStack, const CGRect& frame)
    : NSView(frame), textStack_(std::move(textStack))
{
    textStack_->textLayoutManager->textViewportLayoutController().setDelegate(this);
    // Called for its side effect: the observer is made on first use, and without this call frame
    // changes would go unnoticed.
    _frameChangeObserver();
    setWantsLayer(true);
    textStack_->setContainerSize(visibleRect().size);
}

CMinimalisticTextView::CMinimalisticTextView(NSCoder&) { fatalError("init(coder:) has not been implemented"); }

CMinimalisticTextView::~CMinimalisticTextView()
{
    if (!textStack_) return;
    auto& controller = textStack_->textLayoutManager->textViewportLayoutController();
    // Another object may have become the delegate since; its registration must be left alone.
    if (controller.delegate() == this) controller.setDelegate(nullptr);
}

// Later calls return the same observer, so one frame change runs the handler once. It hears this
// view's notifications alone, on the main queue.
const std::shared_ptr<NotificationObserver>& CMinimalisticTextView::_frameChangeObserver()
{
    // The view owns the observer, so the handler never outlives the view it calls.
    if (!frameChangeObserver_)
        frameChangeObserver_ = std::make_shared<NotificationObserver>(
            NSViewFrameDidChangeNotification, static_cast<const NSView*>(this), NSOperationQueue::mainQueue(),
            [this](const NSNotification&) { frameDidChange(); });
    return frameChangeObserver_;
}

void CMinimalisticTextView::frameDidChange()
{
    appKitLogger().verbose("View frame did changed", LogDetails{{"bounds", toString(bounds())}});
    // The size must be set before the layout, or the lines would be broken for the old width.
    textStack_->setContainerSize(bounds().size);
    textStack_->textLayoutManager->textViewportLayoutController().layoutViewport();
}

void CMinimalisticTextView::drawLineFragment(const NSTextLineFragment& lineFragment, CGPoint point, CGContext& context)
{
    lineFragment.drawAtPoint(point, context);
}

CTLine CMinimalisticTextView::makeLine(const NSTextLineFragment& lineFragment)
{
    // The fragment's string can hold more than this line, so its character range cuts out the
    // line's own part, attributes included.
    return CTLine(attributedSubstring(lineFragment.attributedString(), lineFragment.characterRange()));
}

void CMinimalisticTextView::drawLineFragmentWithCoreText(const NSTextLineFragment& lineFragment, CGPoint point,
                                                         CGContext& context)
{
    context.saveGState();
    const CTLine line = makeLine(lineFragment);
    const bool flipped = isFlipped();
    // Core Text draws with y pointing up, so in a flipped view the glyphs would stand upside down
    // without the mirrored matrix. The position is set after the matrix because it is stored in
    // the matrix's translation, which setting the matrix overwrites.
    context.setTextMatrix(flipped ? CGAffineTransform::makeScale(1, -1) : CGAffineTransform::identity());
    // Core Text wants the baseline, while in a flipped view the point is the line's top: a top of
    // 100 with a glyph origin of 12 draws at 112.
    context.setTextPosition(point.x, point.y + (flipped ? lineFragment.glyphOrigin().y : 0));
    line.draw(context);
    context.restoreGState();
}

void CMinimalisticTextView::drawLayoutFragmentByLines(const NSTextLayoutFragment& fragment, CGContext& context)
{
    const CGRect frame = fragment.layoutFragmentFrame();
    CGPoint point{frame.minX(), frame.minY() - viewportOffset_};
    for (const auto& line : fragment.textLineFragments()) {
        drawLineFragment(*line, point, context);
        point.y += line->typographicBounds().height();
    }
}

void CMinimalisticTextView::drawLayoutFragment(const NSTextLayoutFragment& fragment, CGContext& context)
{
    const CGRect frame = fragment.layoutFragmentFrame();
    fragment.drawAtPoint({frame.minX(), frame.minY() - viewportOffset_}, context);
}

void CMinimalisticTextView::drawLayoutFragments(const std::vector<std::shared_ptr<NSTextLayoutFragment>>& fragments,
                                                CGContext& context)
{
    for (const auto& fragment : fragments) drawLayoutFragment(*fragment, context);
}

// Rebuilds the rectangles from the layout manager's current selections; with none, the list ends
// up empty. A selection over several lines gives a rectangle per segment. It does not request a
// redraw, so callers do that afterwards.
void CMinimalisticTextView::updateSelectionHighlights()
{
    selectionsFramesToDraw_.clear();
    NSTextLayoutManager& layoutManager = *textStack_->textLayoutManager;
    // A copy: enumerating segments may lay out fragments.
    const std::vector<NSTextSelection> selections = layoutManager.textSelections();
    for (const auto& selection : selections) {
        for (const auto& range : selection.textRanges()) {
            layoutManager.enumerateTextSegmentsInRange(
                range, NSTextLayoutManagerSegmentType::highlight, NSTextLayoutManagerSegmentOptions::none,
                [&](std::optional<NSTextRange> segmentRange, CGRect frame, CGFloat, NSTextContainer&) {
                    selectionsFramesToDraw_.push_back(frame);
                    appKitLogger().verbose("Selection.", LogDetails{{"rect", toString(frame)},
                                                                    {"range", segmentRange ? logText(*segmentRange) : ""}});
                    // Returning true continues the enumeration; false would stop at the first
                    // segment.
                    return true;
                });
        }
    }
}

void CMinimalisticTextView::textViewportLayoutControllerWillLayout(NSTextViewportLayoutController&)
{
    appKitLogger().verbose("Will layout.", std::nullopt, "VP");
    // Each layout pass reports its fragments anew, so keeping the old ones would draw stale text
    // over the new.
    fragmentsToDraw_.clear();
}

CGRect CMinimalisticTextView::viewportBoundsForTextViewportLayoutController(NSTextViewportLayoutController&)
{
    appKitLogger().verbose("Will return bounds.", LogDetails{{"bounds", toString(bounds())}}, "VP");
    // Starts at the same offset that fragment drawing subtracts, so the top of the viewport lands
    // at y 0 of the view; the two must change together.
    return CGRect(0, viewportOffset_, bounds().width(), bounds().height());
}

void CMinimalisticTextView::textViewportLayoutControllerConfigureRenderingSurfaceForTextLayoutFragment(
    NSTextViewportLayoutController&, const std::shared_ptr<NSTextLayoutFragment>& fragment)
{
    appKitLogger().verbose("Registerng fragment to draw.",
                           LogDetails{{"fragment.layoutFragmentFrame", toString(fragment->layoutFragmentFrame())},
                                      {"fragment.renderingSurfaceBounds", toString(fragment->renderingSurfaceBounds())}},
                           "VP");
    // Shared ownership keeps the fragment alive for drawing until the next layout empties the
    // list.
    fragmentsToDraw_.push_back(fragment);
}

void CMinimalisticTextView::textViewportLayoutControllerDidLayout(NSTextViewportLayoutController& controller)
{
    const auto& range = controller.viewportRange();
    appKitLogger().verbose("Did layout.",
                           LogDetails{{"viewportBounds", toString(controller.viewportBounds())},
                                      {"numFragments", fragmentsToDraw_.size()},
                                      {"viewportRange", range ? LogValue(logText(*range)) : LogValue(std::nullopt)}},
                           "VP");
    // Segment frames depend on the layout, so they are gathered once it is finished and before the
    // redraw that paints them.
    updateSelectionHighlights();
    setNeedsDisplay(true);
}

void CMinimalisticTextView::drawRect(const CGRect&)
{
    NSGraphicsContext* current = NSGraphicsContext::currentContext();
    if (!current) return;
    CGContext& context = current->cgContext();
    if (auto ground = NSColor::lightGrayColor()->cgColor()) context.setFillColor(*ground);
    // The whole bounds are painted over, not just the dirty rectangle, so all gathered fragments
    // have to be drawn again.
    context.fillRect(bounds());
    drawLayoutFragments(fragmentsToDraw_, context);
    if (auto highlight = NSColor::magentaColor()->colorWithAlphaComponent(0.5)->cgColor()) context.setFillColor(*highlight);
    // Painted over the text, which the half-transparent colour leaves readable.
    for (const CGRect& frame : selectionsFramesToDraw_) context.fillRect(frame);
}

void CMinimalisticTextView::setSelectionsAt(const NSEvent& event, bool extending)
{
    const CGPoint point = convertPointFromView(event.locationInWindow(), nullptr);
    NSTextLayoutManager& layoutManager = *textStack_->textLayoutManager;
    // A drag passes the current selections as anchors with the extend modifier, so the range grows
    // from where the press began. A press passes no anchors and starts afresh.
    const std::vector<NSTextSelection> anchors = extending ? layoutManager.textSelections() : std::vector<NSTextSelection>{};
    const auto modifiers = extending ? NSTextSelectionNavigation::Modifier::extend : NSTextSelectionNavigation::Modifier::none;
    layoutManager.setTextSelections(textStack_->textSelectionNavigation().textSelectionsInteractingAtPoint(
        point, layoutManager.documentRange().location(), anchors, modifiers, true, CGRect::zero()));
    // No viewport layout follows a selection change here, so the rectangles and the redraw are not
    // left to its callback.
    updateSelectionHighlights();
    setNeedsDisplay(true);
}

void CMinimalisticTextView::mouseDown(const NSEvent& event) { setSelectionsAt(event, false); }

void CMinimalisticTextView::mouseDragged(const NSEvent& event) { setSelectionsAt(event, true); }

} // namespace qo
