/*
 * Provides what a text view in a scroll view needs around the layout manager: the frame size, the
 * viewport rectangle, the switch between wrapped and unwrapped lines, and helpers for selections
 * and input. Callbacks from the viewport controller and the layer are passed on to _handle
 * methods, which do nothing here except for the one that returns the bounds. A layout pass goes
 * through _performLayout, which lays out the viewport and then fits the frame to the scroll view.
 * One flag suppresses such passes while the wrapping mode changes, and the prepared content
 * rectangle carries the viewport band from one request to the next.
 */
#include "vynTextUI/TextKit2/TextView/CBaseTextStackTextView.h"

#include "AppKitQt/NSScrollView.h"
#include "QuartzCore/CAAnimation.h"
#include "vynRuntime/Abort.h"
#include "vynTextUI/AppKitLogger.h"

#include <algorithm>
#include <array>

namespace qo {

namespace {

// A name's position is the raw value of its origin, so the order has to match the enumeration.
// Five names make 0 to 4 the accepted raw values.
constexpr std::array frameAdjustmentOriginNames{"externalContentChange", "layoutPassCompletion", "parentFrameChange", "manual",
                                                "contentChange"};
// Indexed by raw value in the same way; eight names accept 0 to 7.
constexpr std::array layoutOriginNames{"externalTextContentChange", "caDelegate",   "wrappingModeChange",
                                       "frameDrawingChange",        "documentFrameSizeChange", "clipViewBoundsChange",
                                       "manual",                    "contentChange"};

// A frame is set only for differences above a sixteenth of a point.
constexpr CGFloat frameTolerance = 0.0625;

} // namespace

std::optional<TextStackDocumentViewFrameAdjustmentOrigin> textStackDocumentViewFrameAdjustmentOrigin(int rawValue)
{
    // The bounds come from the name table, so whatever passes here also has a name: -1 and 5 give
    // nothing, 4 gives the last origin.
    if (rawValue < 0 || rawValue >= int(frameAdjustmentOriginNames.size())) return std::nullopt;
    return TextStackDocumentViewFrameAdjustmentOrigin(rawValue);
}

std::string_view toString(TextStackDocumentViewFrameAdjustmentOrigin origin)
{
    // The checked access throws for an origin without a name instead of reading past the table.
    return frameAdjustmentOriginNames.at(std::size_t(origin));
}

std::optional<TextStackDocumentViewLayoutOrigin> textStackDocumentViewLayoutOrigin(int rawValue)
{
    if (rawValue < 0 || rawValue >= int(layoutOriginNames.size())) return std::nullopt;
    return TextStackDocumentViewLayoutOrigin(rawValue);
}

std::string_view toString(TextStackDocumentViewLayoutOrigin origin) { return layoutOriginNames.at(std::size_t(origin)); }

// The view makes itself the delegate of its layer only; it does not register with the viewport
// controller here. The stack is shared, so it can live on after the view.
CBaseTextStackTextView::CBaseTextStackTextView(std::shared_ptr<CTextStack> textStack, const CGRect& frame)
    : NSView(frame), textStack_(std::move(textStack))
{
    appKitLogger().traceInit();
    // The layer is asked for first because the next line dereferences it.
    setWantsLayer(true);
    layer()->setDelegate(this);
    // The container starts at the visible size, in the wrapping mode the stack already has.
    textStack_->__setContainerSize(visibleRect().size, textStack_->shouldWrapLines());
}

// Builds a private stack around a fresh layout manager for callers that have none to share.
CBaseTextStackTextView::CBaseTextStackTextView(const CGRect& frame)
    : CBaseTextStackTextView(std::make_shared<CTextStack>(std::make_shared<NSTextLayoutManager>()), frame)
{
}

CBaseTextStackTextView::CBaseTextStackTextView(NSCoder&) { fatalError("init(coder:) has not been implemented"); }

CBaseTextStackTextView::~CBaseTextStackTextView()
{
    appKitLogger().traceDeinit();
    auto& controller = textStack_->textLayoutManager->textViewportLayoutController();
    // The delegate is cleared only while it is still this view. Another view may have taken over
    // the shared stack's controller, and its registration must survive; leaving this view in place
    // would keep a dangling pointer.
    if (controller.delegate() == this) controller.setDelegate(nullptr);
    if (const auto& own = layer(); own && own->delegate() == this) own->setDelegate(nullptr);
}

CGFloat CBaseTextStackTextView::__maximumWidthToStickXcoordinateAtZero()
{
    // Computed on first use and then kept. _preparedContentRect uses it as the least width of the
    // band for unwrapped lines.
    if (!maximumWidthToStickXcoordinateAtZero_) maximumWidthToStickXcoordinateAtZero_ = 4 * __maxDisplayResolutionFromRealWorld;
    return *maximumWidthToStickXcoordinateAtZero_;
}

void CBaseTextStackTextView::_setShouldShowLayerFrames(bool show)
{
    shouldShowLayerFrames_ = show;
    // The flag is stored even while layout requests are ignored; the pass is then skipped, not
    // queued.
    _performLayout(TextStackDocumentViewLayoutOrigin::frameDrawingChange);
}

void CBaseTextStackTextView::p_scrollViewFrameSizeDidChanged(NSEdgeInsets, CGSize) {}
void CBaseTextStackTextView::p_clipViewBoundsDidChanged(CGRect) {}
void CBaseTextStackTextView::t_performViewPortLayout() {}
void CBaseTextStackTextView::t_performDocumentSizeEstimation(NSTextLayoutFragmentEnumerationOptions) {}
void CBaseTextStackTextView::p_replaceText(const NSString&) {}
void CBaseTextStackTextView::_handleViewportWillLayout(NSTextViewportLayoutController&) {}
// Reports the whole view as the viewport. _viewportBounds works out a band around the visible part
// instead, but is not called from here.
CGRect CBaseTextStackTextView::_handleViewportGetBounds(NSTextViewportLayoutController&) { return bounds(); }
void CBaseTextStackTextView::_handleViewportConfigureFragment(NSTextViewportLayoutController&,
                                                              const std::shared_ptr<NSTextLayoutFragment>&)
{
}
void CBaseTextStackTextView::_handleViewportDidLayout(NSTextViewportLayoutController&) {}
void CBaseTextStackTextView::_handleLayerLayout() {}

void CBaseTextStackTextView::setFrameSize(const CGSize& size)
{
    NSView::setFrameSize(size);
    appKitLogger().verbose("Frame size did changed", LogDetails{{"size", toString(size)}});
}

void CBaseTextStackTextView::layout() { NSView::layout(); }

CGRect CBaseTextStackTextView::viewportBoundsForTextViewportLayoutController(NSTextViewportLayoutController& controller)
{
    return _handleViewportGetBounds(controller);
}

void CBaseTextStackTextView::textViewportLayoutControllerConfigureRenderingSurfaceForTextLayoutFragment(
    NSTextViewportLayoutController& controller, const std::shared_ptr<NSTextLayoutFragment>& fragment)
{
    _handleViewportConfigureFragment(controller, fragment);
}

void CBaseTextStackTextView::textViewportLayoutControllerWillLayout(NSTextViewportLayoutController& controller)
{
    _handleViewportWillLayout(controller);
}

void CBaseTextStackTextView::textViewportLayoutControllerDidLayout(NSTextViewportLayoutController& controller)
{
    _handleViewportDidLayout(controller);
}

void CBaseTextStackTextView::layoutSublayersOfLayer(CALayer& layer)
{
    // Layout calls for other layers that share this delegate are ignored.
    if (&layer == this->layer().get()) _handleLayerLayout();
}

// Runs one full pass: the viewport first, then the frame. The origin serves only for the log line
// of a skipped request.
void CBaseTextStackTextView::_performLayout(TextStackDocumentViewLayoutOrigin origin)
{
    if (_shouldIgnoreViewportLayoutRequests()) {
        appKitLogger().verbose("Skipped layout request.", LogDetails{{"origin", toString(origin)}});
        return;
    }
    textStack_->textLayoutManager->textViewportLayoutController().layoutViewport();
    // This comes after the viewport layout so that the document size is measured on the fragments
    // just laid out.
    _adjustFrameToFitContentSizeOfTheScrollView(TextStackDocumentViewFrameAdjustmentOrigin::layoutPassCompletion, std::nullopt);
}

void CBaseTextStackTextView::_adjustFrameToFitContentSizeOfTheScrollView(
    TextStackDocumentViewFrameAdjustmentOrigin origin, std::optional<NSTextLayoutFragmentEnumerationOptions> options)
{
    NSScrollView* scrollView = enclosingScrollView();
    // Outside a scroll view there is nothing to fit to, and the frame stays as it is.
    if (!scrollView) return;
    const NSEdgeInsets insets = scrollView->contentInsets();
    const CGSize content = scrollView->contentSize();
    // Insets reduce the room: a content width of 800 with insets of 10 and 15 leaves 775.
    const CGSize available(content.width - (insets.left + insets.right), content.height - (insets.top + insets.bottom));

    // Forcing layout costs time, so it is done only after a layout pass or when a manual caller
    // asks for it. The other origins measure with what is already laid out.
    NSTextLayoutFragmentEnumerationOptions chosen = NSTextLayoutFragmentEnumerationOptions::none;
    if (origin == TextStackDocumentViewFrameAdjustmentOrigin::layoutPassCompletion)
        chosen = NSTextLayoutFragmentEnumerationOptions::ensuresLayout;
    else if (origin == TextStackDocumentViewFrameAdjustmentOrigin::manual)
        chosen = options.value_or(NSTextLayoutFragmentEnumerationOptions::none);
    const CGSize document = _documentContentSize(chosen);

    // Each dimension is chosen on its own, and the view never gets smaller than the available
    // room. With 600 available, a document height of 600.05 gives 600, while 600.5 gives 600.5.
    const CGSize newSize(document.width - available.width > frameTolerance ? document.width : available.width,
                         document.height - available.height > frameTolerance ? document.height : available.height);
    const CGSize current = bounds().size;
    const bool shouldSet = newSize.width != current.width || newSize.height != current.height;
    appKitLogger().verbose("Will adjust frame to fit scroll view content.",
                           LogDetails{{"documentContentSize", toString(document)},
                                      {"bounds.size", toString(current)},
                                      {"availableSize", toString(available)},
                                      {"newFrame", toString(newSize)},
                                      {"origin", toString(origin)},
                                      {"shouldSet", shouldSet}});
    // An unchanged size is not set again, which spares the resize and whatever follows from it.
    if (shouldSet) setFrameSize(newSize);
}

CGSize CBaseTextStackTextView::_documentContentSize(NSTextLayoutFragmentEnumerationOptions options)
{
    NSTextLayoutManager& layoutManager = *textStack_->textLayoutManager;
    CGSize size;
    // The walk starts at the document's end, goes backwards and stops at the first fragment it
    // meets. That fragment's right and bottom edges become the size, so the cost does not grow
    // with the number of fragments visited.
    layoutManager.enumerateTextLayoutFragmentsFromLocation(
        layoutManager.documentRange().endLocation(), options | NSTextLayoutFragmentEnumerationOptions::reverse,
        [&](const std::shared_ptr<NSTextLayoutFragment>& fragment) {
            CGRect frame = fragment->layoutFragmentFrame();
            size = CGSize(frame.maxX(), frame.maxY());
            return false;
        });
    return size;
}

// Widens the visible rectangle by a margin, so that a short scroll stays within text already laid
// out.
CGRect CBaseTextStackTextView::_extendedVisibleRect()
{
    const CGRect visible = visibleRect();
    // A fifth of the height, at most 120: a visible part from 300 to 800 gets 100 on both sides
    // and becomes 200 to 900.
    const CGFloat vertical = std::min<CGFloat>(visible.height() * 0.2, 120);
    const CGFloat top = std::max<CGFloat>(visible.minY() - vertical, 0);
    // The height keeps both margins even when the top was held at 0. A visible part from 40 to 540
    // becomes 0 to 700, so what is lost above is gained below.
    const CGFloat height = visible.height() + 2 * vertical;
    if (textStack_->shouldWrapLines()) return CGRect(0, top, visible.width(), height);
    // Only unwrapped lines can scroll sideways. The margin is an eighth of the width, at most 60,
    // so a width of 800 grows to 920.
    const CGFloat horizontal = std::min<CGFloat>(visible.width() * 0.125, 60);
    const CGFloat left = std::max<CGFloat>(visible.minX() - horizontal, 0);
    return CGRect(left, top, visible.width() + 2 * horizontal, height);
}

// Limits how far a proposed rectangle may reach beyond the visible one, then settles the
// horizontal band according to the wrapping mode.
CGRect CBaseTextStackTextView::_preparedContentRect(const CGRect& proposed)
{
    const CGRect visible = visibleRect();
    CGFloat top = proposed.minY();
    // With the visible top at 1400 and a proposed top of 700, 700 * 1.75 = 1225 falls short of
    // 1400, so the top moves down to 800.
    if (visible.minY() > proposed.minY() * 1.75) top = visible.minY() / 1.75;
    CGFloat bottom = proposed.maxY();
    // With the visible bottom at 1000 and a proposed bottom of 2000, 2000 / 1.75 is about 1143 and
    // too far, so the bottom becomes 1750.
    if (proposed.maxY() / 1.75 > visible.maxY()) bottom = visible.maxY() * 1.75;

    // Wrapped lines keep this band, from 0 to the visible width, whatever was proposed.
    CGFloat left = 0, right = visible.width();
    if (!textStack_->shouldWrapLines()) {
        left = proposed.minX();
        // The sideways limit is looser, a factor of 5: a visible left edge of 1000 with a proposed
        // one of 100 gives 200.
        if (visible.minX() > proposed.minX() * 5) left = visible.minX() / 5;
        right = proposed.maxX();
        if (proposed.maxX() / 5 > visible.maxX()) right = visible.maxX() * 5;
        // A band narrower than the widest sticky width grows to it on both sides, never left of 0.
        const CGFloat slack = (__maximumWidthToStickXcoordinateAtZero() - (right - left)) * 0.5;
        // With a widest width of 1000 and a band from 100 to 500, the slack is 300 and the band
        // becomes -200 to 800. The part left of 0 is then moved to the right side, giving 0 to
        // 1000, so the full width is kept.
        if (slack > 0) {
            left -= slack;
            right += slack;
            if (left < 0) {
                right += -left;
                left = 0;
            }
        }
    }
    return CGRect(left, top, right - left, bottom - top);
}

CGRect CBaseTextStackTextView::_viewportBounds()
{
    const CGRect visible = visibleRect();
    const CGRect prepared = preparedContentRect();
    // A prepared rectangle that still touches the visible one is reused, joined with it and held
    // at 0 or more. Prepared 0 to 700 and visible 500 to 1000 give 0 to 1000. An empty, distant or
    // identical one is worked out anew below.
    if (!prepared.isEmpty() && prepared.intersects(visible) && !(prepared == visible)) {
        const CGFloat x = std::max<CGFloat>(0, std::min(prepared.minX(), visible.minX()));
        const CGFloat y = std::max<CGFloat>(0, std::min(prepared.minY(), visible.minY()));
        return CGRect(x, y, std::max(prepared.maxX(), visible.maxX()) - x, std::max(prepared.maxY(), visible.maxY()) - y);
    }
    const CGRect result = _preparedContentRect(_extendedVisibleRect());
    // Stored so that the next request can take the branch above while the view has scrolled only a
    // little.
    setPreparedContentRect(result);
    return result;
}

// Switches the mode as one step: layout requests are held off, the old layout is dropped, and the
// container, frame and prepared rectangle are reset for the new mode. It does not call
// _performLayout itself.
void CBaseTextStackTextView::_setShouldWrapLines(bool wrap)
{
    CTextStack& stack = *textStack_;
    if (wrap == stack.shouldWrapLines()) return;
    // Requests through _performLayout that the changes below may set off are dropped, so no pass
    // runs on a half-changed stack.
    _setShouldIgnoreViewportLayoutRequests(true);
    NSTextLayoutManager& layoutManager = *stack.textLayoutManager;
    // The viewport goes back to the document's start, because positions from the old line breaks
    // mean nothing in the new mode.
    layoutManager.textViewportLayoutController().relocateViewportToTextLocation(layoutManager.documentRange().location());
    layoutManager.invalidateLayoutForRange(layoutManager.documentRange());
    stack.setShouldWrapLines(wrap);
    stack.textContainer->setWidthTracksTextView(wrap);
    stack.__setContainerSize(stack.textContainer->size(), wrap);
    stack.__setContainerSize(visibleRect().size, stack.shouldWrapLines());
    setFrameSize(visibleRect().size);
    // An empty rectangle makes _viewportBounds compute a new band instead of joining the one from
    // the old mode.
    setPreparedContentRect(CGRect::zero());
    _setShouldIgnoreViewportLayoutRequests(false);
}

// Collects one rectangle for each highlighted segment, in the order of selections, their ranges
// and their segments. A range over several lines can thus add several.
std::vector<CGRect> CBaseTextStackTextView::_selectionSegmentFrames()
{
    NSTextLayoutManager& layoutManager = *textStack_->textLayoutManager;
    std::vector<CGRect> frames;
    // A copy: enumerating segments may lay out fragments.
    const std::vector<NSTextSelection> selections = layoutManager.textSelections();
    for (const auto& selection : selections) {
        for (const auto& range : selection.textRanges()) {
            layoutManager.enumerateTextSegmentsInRange(range, NSTextLayoutManagerSegmentType::highlight,
                                                       NSTextLayoutManagerSegmentOptions::rangeNotRequired,
                                                       [&](std::optional<NSTextRange>, CGRect frame, CGFloat, NSTextContainer&) {
                                                           frames.push_back(frame);
                                                           // Returning true keeps the walk going to the range's
                                                           // last segment.
                                                           return true;
                                                       });
        }
    }
    return frames;
}

void CBaseTextStackTextView::_ensureSelection()
{
    NSTextLayoutManager& layoutManager = *textStack_->textLayoutManager;
    if (!layoutManager.textSelections().empty()) return;
    // The new selection is a caret at the document's start; selections already there are left
    // alone.
    layoutManager.setTextSelections({NSTextSelection(layoutManager.documentRange().location(), NSTextSelectionAffinity::downstream)});
}

std::optional<ETextInput> CBaseTextStackTextView::_getText(const Any& value)
{
    // The types are tried one after another, and a mutable attributed string is turned into a
    // plain one. Callers must be ready for no result, since an unknown type is only logged.
    if (auto attributed = value.as<NSAttributedString>()) return ETextInput::attributedString(std::move(*attributed));
    if (auto mutableAttributed = value.as<NSMutableAttributedString>())
        return ETextInput::attributedString(NSAttributedString(std::move(*mutableAttributed)));
    if (auto string = value.as<NSString>()) return ETextInput::string(std::move(*string));
    if (auto text = value.as<std::string>()) return ETextInput::string(NSString(*text));
    appKitLogger().error("Unexpected type: " + value.typeName() + ".");
    return std::nullopt;
}

void CBaseTextStackTextView::_animatePosition(CALayer& layer, CGPoint from, CGPoint to)
{
    CABasicAnimation animation("position");
    animation.setFromValue(Any(from));
    animation.setToValue(Any(to));
    animation.setDuration(2);
    // The animation changes only what is shown. Once its two seconds are over, the layer appears
    // at its own position again, so the caller has to set that position itself. Without a key, a
    // later animation does not replace this one.
    layer.addAnimation(animation, std::nullopt);
}

std::vector<NSTextSelection> CBaseTextStackTextView::_uniqueSelections(const std::vector<NSTextSelection>& selections)
{
    std::vector<NSTextSelection> kept;
    for (const auto& selection : selections) {
        bool repeated = std::any_of(kept.begin(), kept.end(), [&](const NSTextSelection& other) {
            // Only the text ranges are compared, so selections that differ in affinity alone count
            // as repeats. The first one is kept and the order stays: ranges A, B, A leave A, B.
            return other.textRanges() == selection.textRanges();
        });
        if (!repeated) kept.push_back(selection);
    }
    return kept;
}

} // namespace qo
