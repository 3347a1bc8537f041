/*
 * Draws the text stack's viewport with layers and turns left clicks and drags into selections.
 * Text replacement, scrolling, resizing and wrapping changes all ask for a layout pass through
 * _performLayout, tagged with the reason. Within a pass the will-layout step empties the content
 * layer and opens a transaction, the configure step puts a layer back for each fragment it is
 * handed, and the did-layout step marks the collected layers for redrawing, rebuilds the
 * highlights and commits. The steps share the list of layers to draw and the fragment-to-layer
 * map, so they depend on running in that order. Mouse handling skips the pass and rebuilds only
 * the highlights.
 */
#include "vynTextUI/TextKit2/TextView/CTestabilityTextStackTextView.h"

#include "AppKit/NSGraphicsContext.h"
#include "AppKitQt/NSWindow.h"
#include "QuartzCore/CATransaction.h"
#include "vynTextUI/AppKitLogger.h"
#include "vynTextUI/TextKit2/TextStackLogText.h"
#include "vynUI/Extensions/EventVocabulary.h"

namespace qo {

namespace {

using Origin = TextStackDocumentViewLayoutOrigin;
using Modifier = NSTextSelectionNavigation::Modifier;

// Flattens the selections into one list, in selection order and then range order. Nothing is
// sorted or merged, so the drag log shows the ranges as the layout manager holds them.
std::vector<NSTextRange> allRanges(const std::vector<NSTextSelection>& selections)
{
    std::vector<NSTextRange> ranges;
    for (const auto& selection : selections)
        for (const auto& range : selection.textRanges()) ranges.push_back(range);
    return ranges;
}

} // namespace

CTestabilityTextStackTextView::CTestabilityTextStackTextView(std::shared_ptr<CTextStack> textStack, const CGRect& frame)
    : CBaseTextStackTextView(std::move(textStack), frame)
{
    appKitLogger().traceInit();
    // A virtual call in a constructor runs this class's version, so an override of _setupLayers in
    // a subclass has no effect here.
    _setupLayers();
}

CTestabilityTextStackTextView::CTestabilityTextStackTextView(const CGRect& frame) : CBaseTextStackTextView(frame)
{
    appKitLogger().traceInit();
    _setupLayers();
}

CTestabilityTextStackTextView::~CTestabilityTextStackTextView() { appKitLogger().traceDeinit(); }

const std::shared_ptr<TextViewContentHostingLayer>& CTestabilityTextStackTextView::_contentLayer()
{
    if (!contentLayer_) contentLayer_ = std::make_shared<TextViewContentHostingLayer>();
    return contentLayer_;
}

const std::shared_ptr<TextViewSelectionHostingBaseLayer>& CTestabilityTextStackTextView::_selectionLayer()
{
    if (!selectionLayer_) selectionLayer_ = std::make_shared<TextViewSelectionHostingBaseLayer>();
    return selectionLayer_;
}

void CTestabilityTextStackTextView::_setupLayers()
{
    _textStack()->textLayoutManager->textViewportLayoutController().setDelegate(this);
    // Later sublayers are drawn over earlier ones, so the selection layer has to go in first for
    // the text to stay readable above the highlights. Without a layer of its own the view still
    // creates both hosts, but they are attached to nothing.
    if (const auto& own = layer()) {
        own->addSublayer(_selectionLayer());
        own->addSublayer(_contentLayer());
    }
    // The hosts live in the coordinates of the view's own layer, so their origin is zero wherever
    // the view sits in its parent.
    const CGRect whole(0, 0, frame().size.width, frame().size.height);
    _selectionLayer()->setFrame(whole);
    _contentLayer()->setFrame(whole);
    if (const auto& own = layer()) own->setBackgroundColor(NSColor::systemGrayColor()->cgColor());
}

CGFloat CTestabilityTextStackTextView::contentsScale() const
{
    NSWindow* window = this->window();
    return window ? window->backingScaleFactor() : 1.0;
}

void CTestabilityTextStackTextView::viewDidMoveToWindow()
{
    CBaseTextStackTextView::viewDidMoveToWindow();
    // Leaving a window also ends up here, with a null window, and then the selection is left
    // alone.
    if (window()) _ensureSelection();
}

void CTestabilityTextStackTextView::setFrameSize(const CGSize& size) { CBaseTextStackTextView::setFrameSize(size); }

// Fills the whole bounds whatever part is dirty, and draws nothing when there is no current
// graphics context.
void CTestabilityTextStackTextView::drawRect(const CGRect&)
{
    NSGraphicsContext* context = NSGraphicsContext::currentContext();
    if (!context) return;
    if (auto color = NSColor::systemGrayColor()->cgColor()) context->cgContext().setFillColor(*color);
    context->cgContext().fillRect(bounds());
}

void CTestabilityTextStackTextView::prepareContentInRect(const CGRect& rect)
{
    const CGRect desired = _preparedContentRect(rect);
    appKitLogger().verbose("prepareContent", LogDetails{{"rect", toString(rect)},
                                                        {"visibleRect", toString(visibleRect())},
                                                        {"desiredRect", toString(desired)}});
    CBaseTextStackTextView::prepareContentInRect(desired);
}

void CTestabilityTextStackTextView::viewDidEndLiveResize() { appKitLogger().verbose("Live resize is end"); }

void CTestabilityTextStackTextView::p_replaceText(const NSString& string)
{
    // The range runs from 0 to the old length, so on an empty storage the replacement is a plain
    // insertion. The selection, the frame and the layout follow only after the transaction has
    // closed, because each of them has to work from the new text; the frame is fitted before the
    // layout so that the pass runs in a view of the right size.
    CTextStack& stack = *_textStack();
    stack.textContentStorage->performEditingTransaction([&] {
        stack.textStorage->replaceCharactersInRange({0, stack.textStorage->length()}, string);
        appKitLogger().verbose("Editing transaction is about to be completed.");
    });
    _ensureSelection();
    _adjustFrameToFitContentSizeOfTheScrollView(TextStackDocumentViewFrameAdjustmentOrigin::externalContentChange, std::nullopt);
    _performLayout(Origin::externalTextContentChange);
}

void CTestabilityTextStackTextView::_handleLayerLayout() { _performLayout(Origin::caDelegate); }

void CTestabilityTextStackTextView::_setShouldWrapLines(bool wrap)
{
    CBaseTextStackTextView::_setShouldWrapLines(wrap);
    // Comes after the base class call so that the pass runs under the new wrapping mode.
    _performLayout(Origin::wrappingModeChange);
}

void CTestabilityTextStackTextView::p_scrollViewFrameSizeDidChanged(NSEdgeInsets contentInsets, CGSize contentSize)
{
    appKitLogger().verbose("Scroll view frame size did changed",
                           LogDetails{{"contentInsets", logText(contentInsets)}, {"contentSize", toString(contentSize)}});
    CTextStack& stack = *_textStack();
    // The text container gets the area left between the insets: a content size of 800 by 600 with
    // insets of 10 left, 10 right, 20 top and 0 bottom gives 780 by 580. The wrapping mode is
    // handed back as it stands, so a resize does not change it. The container has to be sized
    // before the frame is fitted to the content.
    stack.__setContainerSize(CGSize(contentSize.width - (contentInsets.left + contentInsets.right),
                                    contentSize.height - (contentInsets.top + contentInsets.bottom)),
                             stack.shouldWrapLines());
    _adjustFrameToFitContentSizeOfTheScrollView(TextStackDocumentViewFrameAdjustmentOrigin::parentFrameChange, std::nullopt);
    _performLayout(Origin::documentFrameSizeChange);
}

void CTestabilityTextStackTextView::p_clipViewBoundsDidChanged(CGRect) { _performLayout(Origin::clipViewBoundsChange); }

void CTestabilityTextStackTextView::t_performViewPortLayout()
{
    appKitLogger().verbose("Will manually layout viewport.");
    _performLayout(Origin::manual);
}

void CTestabilityTextStackTextView::t_performDocumentSizeEstimation(NSTextLayoutFragmentEnumerationOptions options)
{
    appKitLogger().verbose("Will perform manual estimation.");
    // Only the frame is fitted; no layout is requested from here. The caller's enumeration options
    // are passed on, where the other calls in this class pass none.
    _adjustFrameToFitContentSizeOfTheScrollView(TextStackDocumentViewFrameAdjustmentOrigin::manual, options);
}

// Wraps the base class's layout between two log entries with the document size, so that a size
// changed by the pass shows up as a difference between them.
void CTestabilityTextStackTextView::_performLayout(Origin origin)
{
    const auto none = NSTextLayoutFragmentEnumerationOptions::none;
    appKitLogger().verbose("Request layer layout start.",
                           LogDetails{{"origin", toString(origin)}, {"documentContentSize", toString(_documentContentSize(none))}},
                           "PLO");
    CBaseTextStackTextView::_performLayout(origin);
    appKitLogger().verbose("Request layer layout end.",
                           LogDetails{{"origin", toString(origin)}, {"documentContentSize", toString(_documentContentSize(none))}},
                           "PLO");
}

void CTestabilityTextStackTextView::_handleViewportWillLayout(NSTextViewportLayoutController& controller)
{
    appKitLogger().verbose("Will layout.",
                           LogDetails{{"documentContentSize", toString(_documentContentSize(NSTextLayoutFragmentEnumerationOptions::none))},
                                      {"viewportBounds", toString(controller.viewportBounds())}},
                           "VPD");
    // The list is emptied at the start of a pass rather than at its end, so it can still be read
    // after the pass to see what was redrawn.
    _layersToDraw().clear();
    // Stays open across the configure calls and is closed by the commit in
    // _handleViewportDidLayout; each begin needs that one commit, or the layer changes would stay
    // pending in an unbalanced transaction.
    CATransaction::begin();
    // The map holds layers weakly: those taken off stay alive until the pass ends, so that the fragments laid
    // out again find theirs.
    layersOfLastPass_ = _contentLayer()->sublayers();
    // Layers that are not added again during this pass stay out of the tree, which is how
    // fragments that left the viewport disappear.
    _contentLayer()->setSublayers({});
}

CGRect CTestabilityTextStackTextView::_handleViewportGetBounds(NSTextViewportLayoutController&)
{
    const CGRect result = _viewportBounds();
    appKitLogger().verbose("Vieport geometry.", LogDetails{{"result", toString(result)},
                                                           {"preparedContentRect", toString(preparedContentRect())},
                                                           {"visibleRect", toString(visibleRect())}});
    return result;
}

void CTestabilityTextStackTextView::_handleViewportConfigureFragment(NSTextViewportLayoutController&,
                                                                     const std::shared_ptr<NSTextLayoutFragment>& fragment)
{
    // A hit means the fragment was shown before and its layer can be reused with the drawing it
    // already has; a miss makes a layer and records it for later passes.
    std::shared_ptr<TextViewFragmentLayer> layer = __fragmentToLayerMap().objectForKey(fragment);
    const bool isNew = !layer;
    if (isNew) {
        layer = std::make_shared<TextViewFragmentLayer>(fragment);
        __fragmentToLayerMap().setObjectForKey(layer, fragment);
    }
    layer->setContentsScale(contentsScale());
    // A new layer has no drawing yet, so it is queued without any comparison and is not animated,
    // having no earlier position to move from.
    if (isNew) {
        layer->updateGeometry();
        _layersToDraw().push_back(layer);
    } else {
        // Has to be read before updateGeometry, which may move the layer; afterwards the start
        // point of the animation would be lost.
        const CGPoint oldPosition = layer->position();
        const bool geometryChanged = layer->updateGeometry();
        // Compared before the setter on the next line, which would make both sides equal and hide
        // the change.
        const bool frameFlagChanged = layer->shouldShowLayerFrames() != _shouldShowLayerFrames();
        layer->setShouldShowLayerFrames(_shouldShowLayerFrames());
        // A reused layer keeps its drawing unless its geometry or outline flag changed or
        // redrawing is forced, which saves work when the text merely scrolls.
        if (geometryChanged || _shouldAlwaysRedraw() || frameFlagChanged) _layersToDraw().push_back(layer);
        const CGPoint newPosition = layer->position();
        if (newPosition != oldPosition && _shouldUseAnimations()) _animatePosition(*layer, oldPosition, newPosition);
    }
    // The host was emptied when the pass began, so reused layers need adding back just as new ones
    // do.
    _contentLayer()->addSublayer(layer);
}

void CTestabilityTextStackTextView::_handleViewportDidLayout(NSTextViewportLayoutController& controller)
{
    for (const auto& layer : _layersToDraw()) layer->setNeedsDisplay();
    // Done before the commit so that the new highlights and the moved text appear together.
    _updateSelectionHighlights();
    CATransaction::commit();
    // By now the layers still in use are held by the content layer again, so dropping this list
    // releases just the ones that were not put back.
    layersOfLastPass_.clear();
    appKitLogger().verbose("Did layout:",
                           LogDetails{{"documentContentSize", toString(_documentContentSize(NSTextLayoutFragmentEnumerationOptions::none))},
                                      {"numberOfLayers", _layersToDraw().size()},
                                      {"viewportBounds", toString(controller.viewportBounds())}},
                           "VPD");
}

void CTestabilityTextStackTextView::_updateSelectionHighlights()
{
    const auto& controller = _textStack()->textLayoutManager->textViewportLayoutController();
    appKitLogger().verbose("Will update selections.", LogDetails{{"viewportBounds", toString(controller.viewportBounds())}}, "SEL");
    const auto& host = _selectionLayer();
    // The highlights are rebuilt from nothing each time, so calling this repeatedly leaves no
    // stale rectangles behind.
    host->setSublayers({});
    const CGRect visible = visibleRect();
    for (const CGRect& frame : _selectionSegmentFrames()) {
        // Clipping comes first, so a long selection makes no layer larger than the visible area.
        // Then the edges are rounded to the nearest whole point: a frame from x 10.3 to 60.7
        // becomes 10 to 61, 51 wide.
        const CGRect aligned = NSIntegralRectWithOptions(frame.intersection(visible), NSAlignAllEdgesNearest);
        // Skips carets, frames outside the visible area and slivers that round away, such as one
        // from x 10.3 to 10.4, which becomes 10 to 10. Written as a negated comparison, it also
        // rejects a width that is not a number.
        if (!(aligned.size.width > 0)) continue;
        auto layer = std::make_shared<TextViewSelectionLayer>();
        layer->setContentsScale(contentsScale());
        layer->setFrame(aligned);
        appKitLogger().verbose("Created selection layer.", LogDetails{{"frame", toString(aligned)}}, "SEL");
        host->addSublayer(std::move(layer));
    }
    appKitLogger().verbose("Did updated selections.", LogDetails{{"numberOfSublayers", host->sublayers().size()}}, "SEL");
}

void CTestabilityTextStackTextView::mouseDown(const NSEvent& event)
{
    const std::uint64_t flags = event.modifierFlags();
    const bool withOption = ModifierFlags::standardModifiersOnly(flags) == NSEvent::ModifierFlags::option;
    // Without Option the raw flags must be zero, so a Shift click goes to the base class, as does
    // a double click with or without Option.
    if (event.type() != NSEvent::EventType::leftMouseDown || !(flags == 0 || withOption) || event.clickCount() != 1) {
        CBaseTextStackTextView::mouseDown(event);
        return;
    }
    const CGPoint point = convertPointFromView(event.locationInWindow(), nullptr);
    appKitLogger().verbose("Mouse is Down", LogDetails{{"point", toString(point)}});
    CTextStack& stack = *_textStack();
    NSTextLayoutManager& layoutManager = *stack.textLayoutManager;
    // An empty list of anchors makes the click start afresh instead of extending what is selected.
    std::vector<NSTextSelection> found = stack.textSelectionNavigation().textSelectionsInteractingAtPoint(
        point, layoutManager.documentRange().location(), {}, Modifier::none, true, CGRect::zero());
    // With Option the old selections stay and the new one is appended, then the list goes through
    // _uniqueSelections before it is set. Without it the result replaces them, unless the point
    // yielded nothing, in which case they are kept.
    if (withOption) {
        std::vector<NSTextSelection> selections = layoutManager.textSelections();
        selections.insert(selections.end(), found.begin(), found.end());
        layoutManager.setTextSelections(_uniqueSelections(selections));
    } else if (!found.empty()) {
        layoutManager.setTextSelections(std::move(found));
    }
    _selectionLayer()->setSublayers({});
    _updateSelectionHighlights();
}

void CTestabilityTextStackTextView::mouseDragged(const NSEvent& event)
{
    if (event.type() != NSEvent::EventType::leftMouseDragged || (event.deltaX() == 0 && event.deltaY() == 0)) {
        CBaseTextStackTextView::mouseDragged(event);
        return;
    }
    const CGPoint point = convertPointFromView(event.locationInWindow(), nullptr);
    CTextStack& stack = *_textStack();
    NSTextLayoutManager& layoutManager = *stack.textLayoutManager;
    // Tests the Option bit alone, so other modifiers held with it do not matter here, unlike in
    // mouseDown. Adding the visual modifier makes the drag select a rectangular block instead of a
    // run of text.
    const bool withOption = (event.modifierFlags() & NSEvent::ModifierFlags::option) != 0;
    const Modifier modifiers = withOption ? Modifier::extend | Modifier::visual : Modifier::extend;
    // The current selections go in as anchors and the result is stored back, so each drag event
    // continues from the one before, and several carets are extended together.
    layoutManager.setTextSelections(stack.textSelectionNavigation().textSelectionsInteractingAtPoint(
        point, layoutManager.documentRange().location(), layoutManager.textSelections(), modifiers, true, CGRect::zero()));
    _updateSelectionHighlights();
    appKitLogger().verbose("Mouse is Dragged", LogDetails{{"point", toString(point)},
                                                          {"textRanges", logText(allRanges(layoutManager.textSelections()))}});
}

// Only logs, since the press and the drags have already set the selections.
void CTestabilityTextStackTextView::mouseUp(const NSEvent& event)
{
    appKitLogger().verbose("Mouse is Up", LogDetails{{"point", toString(convertPointFromView(event.locationInWindow(), nullptr))},
                                                     {"clickCount", event.clickCount()},
                                                     {"selectionSublayers.count", _selectionLayer()->sublayers().size()}});
}

} // namespace qo
