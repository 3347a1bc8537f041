/*
 * Connects the text-stack view to the platform's text input and shows its insertion points. Key
 * events go to the input context, which calls back with text, marked text or commands; text of
 * both sorts ends in __changeText, while queries are answered in UTF-16 offsets or screen
 * coordinates. The marked ranges are state shared by both directions and must be dropped whenever
 * the text changes under them. Cursors are layers in one host layer, rebuilt from the selections
 * after each layout pass and blinked by a timer that runs only inside a window.
 */
#include "vynTextUI/TextKit2/TextView/CClientInputTextView.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSColor.h"
#include "AppKitQt/NSMenuItem.h"
#include "AppKitQt/NSTextInputContext.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/Timer.h"
#include "vynFoundationExtensions/CGGeometryExtensions.h"
#include "vynTextExtensions/NSTextContentStorage+Offsets.h"
#include "vynTextUI/AppKitLogger.h"
#include "vynTextUI/TextKit2/TextStackLogText.h"
#include "vynUI/Extensions/CALayerExtensions.h"

#include <QPointer>

#include <algorithm>
#include <iterator>

namespace qo {

namespace {

// The input client's way of saying that there is no selected or marked range.
constexpr NSRange notFound{NSNotFound, 0};

// Items with these tags act on selected text; the menus that hold them decide which they are.
constexpr long selectedTextItemTags[] = {300, 301};

// An input method passes NSNotFound when it has no replacement range; the empty optional then
// makes __changeText use the selections.
std::optional<NSRange> presentRange(NSRange range)
{
    if (range.location == NSNotFound) return std::nullopt;
    return range;
}

} // namespace

// The marked-text attributes are set before any text can arrive: __changeText adds them to marked
// text and removes the same keys on commit.
CClientInputTextView::CClientInputTextView(std::shared_ptr<CTextStack> textStack, const CGRect& frame)
    : CTextStackTextView(std::move(textStack), frame),
      markedTextAttributes_{{NSForegroundColorAttributeName, Any(NSColor::systemYellowColor())}}
{
    appKitLogger().traceInit();
    setUp();
}

CClientInputTextView::CClientInputTextView(const CGRect& frame)
    : CTextStackTextView(frame), markedTextAttributes_{{NSForegroundColorAttributeName, Any(NSColor::systemYellowColor())}}
{
    appKitLogger().traceInit();
    setUp();
}

// Shared by the constructors. The blink timer is not started here, since it needs a window and
// viewDidMoveToWindow takes care of that.
void CClientInputTextView::setUp()
{
    if (const auto& own = layer()) own->addSublayer(__cursorsHostLayer());
    __cursorsHostLayer()->setFrame(CGRect(0, 0, bounds().width(), bounds().height()));
    registerCommands();
}

CClientInputTextView::~CClientInputTextView()
{
    appKitLogger().traceDeinit();
    stopCursorTimer();
}

// Creates the host on first use, so callers can dereference the result without a test. After a
// null layer has been stored, the next read creates a new one.
const std::shared_ptr<TextViewCursorsHostingLayer>& CClientInputTextView::__cursorsHostLayer()
{
    if (!cursorsHostLayer_) cursorsHostLayer_ = std::make_shared<TextViewCursorsHostingLayer>();
    return cursorsHostLayer_;
}

// Only the pointer changes; putting the layer into the view's layer tree is left to the caller.
void CClientInputTextView::__setCursorsHostLayer(std::shared_ptr<TextViewCursorsHostingLayer> layer)
{
    cursorsHostLayer_ = std::move(layer);
}

void CClientInputTextView::__setCursorTimer(std::shared_ptr<Timer> timer) { cursorTimer_ = std::move(timer); }

void CClientInputTextView::setFrameSize(const CGSize& size)
{
    CTextStackTextView::setFrameSize(size);
    // Text can wrap differently at the new size, so character positions the input context has
    // remembered no longer hold.
    invalidateCharacterCoordinates();
}

void CClientInputTextView::viewDidMoveToWindow()
{
    CTextStackTextView::viewDidMoveToWindow();
    // Runs on entering and on leaving a window. Stopping first keeps a change of windows from
    // leaving two timers that toggle the same host.
    stopCursorTimer();
    if (window()) startCursorTimer();
}

bool CClientInputTextView::acceptsFirstResponder() const
{
    appKitLogger().verbose("acceptsFirstResponder");
    return true;
}

bool CClientInputTextView::becomeFirstResponder()
{
    appKitLogger().verbose("becomeFirstResponder");
    return true;
}

bool CClientInputTextView::resignFirstResponder()
{
    appKitLogger().verbose("resignFirstResponder");
    return true;
}

void CClientInputTextView::keyDown(const NSEvent& event)
{
    // The context calls back into insertText, setMarkedText or doCommandBySelector. Without a
    // context the key event has no effect.
    if (NSTextInputContext* context = inputContext()) context->handleEvent(event);
}

void CClientInputTextView::mouseDown(const NSEvent& event)
{
    CTextStackTextView::mouseDown(event);
    // The hiding follows the base handling, because a layout pass during it would show the cursors
    // again. The timer must stop too, as its next tick would undo the hiding; mouseUp restores
    // both through _updateCursors.
    qo::setVisible(*__cursorsHostLayer(), false);
    stopCursorTimer();
}

void CClientInputTextView::mouseUp(const NSEvent& event)
{
    CTextStackTextView::mouseUp(event);
    _updateCursors();
}

void CClientInputTextView::doCommandBySelector(const Selector& selector)
{
    appKitLogger().verbose("doCommand", LogDetails{{"selector", selector}});
    CTextStackTextView::doCommandBySelector(selector);
}

void CClientInputTextView::p_replaceText(const NSString& string)
{
    CTextStackTextView::p_replaceText(string);
    // The marked ranges are offsets into the text that has just been replaced.
    _discardMarkedText();
    invalidateCharacterCoordinates();
}

void CClientInputTextView::_handleViewportDidLayout(NSTextViewportLayoutController& controller)
{
    CTextStackTextView::_handleViewportDidLayout(controller);
    // Layout can move the segments the cursors are drawn from, so they are rebuilt after every
    // pass, including the one that ends an edit.
    _updateCursors();
}

void CClientInputTextView::insertText(const Any& string, NSRange replacementRange)
{
    std::optional<ETextInput> text = _getText(string);
    if (!text) return;
    const std::optional<NSRange> replacement = presentRange(replacementRange);
    appKitLogger().verbose("Will insert text.", LogDetails{{"string", text->plainString().utf8()}, {"replacementRange", logText(replacement)}},
                           "TIC");
    // The missing mark selection is what tells __changeText to insert or commit rather than mark.
    __changeText(*text, std::nullopt, replacement);
}

void CClientInputTextView::setMarkedText(const Any& string, NSRange selectedRange, NSRange replacementRange)
{
    std::optional<ETextInput> text = _getText(string);
    if (!text) return;
    const std::optional<NSRange> replacement = presentRange(replacementRange);
    appKitLogger().verbose("Will set marked text.",
                           LogDetails{{"selectedRange", logText(selectedRange)},
                                      {"string", text->plainString().utf8()},
                                      {"replacementRange", logText(replacement)}},
                           "TIC");
    // The selected range is passed on even if its location is NSNotFound, because its presence
    // alone marks the text. An empty string thus removes the marked text.
    __changeText(*text, selectedRange, replacement);
}

// The characters stay in the document; only the record that they are marked goes.
void CClientInputTextView::unmarkText()
{
    appKitLogger().verbose("Will unmark text.", std::nullopt, "TIC");
    _discardMarkedText();
}

// With several cursors the input context learns of the first in document order only. __changeText
// measures a replacement range from that same one and applies it to the rest.
NSRange CClientInputTextView::selectedRange()
{
    CTextStack& stack = *_textStack();
    const std::vector<SUTF16Range> ranges =
        stack.offsetRanges(stack.textLayoutManager->textSelections(), ETextRangeSortOrder::ascending);
    NSRange result = notFound;
    if (!ranges.empty()) result = NSRange(ranges.front().lowerBound, ranges.front().upperBound - ranges.front().lowerBound);
    appKitLogger().verbose("Will return first selected range.", LogDetails{{"value", logText(result)}}, "TIC");
    return result;
}

NSRange CClientInputTextView::markedRange()
{
    appKitLogger().verbose("Will return marked range.", LogDetails{{"markedRanges", logText(markedRanges_)}}, "TIC");
    return markedRanges_.empty() ? notFound : markedRanges_.front();
}

bool CClientInputTextView::hasMarkedText()
{
    const bool value = !markedRanges_.empty();
    appKitLogger().verbose("Will return if the text is marked.", LogDetails{{"value", value}}, "TIC");
    return value;
}

std::optional<NSAttributedString> CClientInputTextView::attributedSubstringForProposedRange(NSRange range, NSRange* actualRange)
{
    appKitLogger().verbose("Will return attributed substring.", std::nullopt, "TIC");
    const NSTextStorage& storage = *_textStack()->textStorage;
    const NSInteger length = storage.length();
    // Input methods propose what they like; the storage answers only for ranges inside its text.
    if (range.location < 0 || range.length < 0 || range.location > length) return std::nullopt;
    // With a text of length 10, a proposed range (8, 5) is answered as (8, 2). A range that starts
    // at the very end gives an empty string, not a missing one.
    const NSRange inside(range.location, std::min(range.length, length - range.location));
    if (actualRange) *actualRange = inside;
    return attributedSubstring(storage, inside);
}

std::vector<NSAttributedString::Key> CClientInputTextView::validAttributesForMarkedText()
{
    appKitLogger().verbose("Will return valid attributes for marked text.", std::nullopt, "TIC");
    return {NSMarkedClauseSegmentAttributeName, NSGlyphInfoAttributeName};
}

CGRect CClientInputTextView::firstRectForCharacterRange(NSRange range, NSRange* actualRange)
{
    // Every way out goes through this, so early answers are logged as well.
    const auto answer = [&](CGRect result) {
        appKitLogger().verbose("Will return first charecter range rect.",
                               LogDetails{{"range", logText(range)},
                                          {"actualRange", actualRange ? std::optional(logText(*actualRange)) : std::nullopt},
                                          {"result", toString(result)}},
                               "TIC");
        return result;
    };
    NSWindow* window = this->window();
    if (!window) return answer(CGRect::zero());
    NSInteger end = 0;
    // A range whose end does not fit an integer cannot be located.
    if (range.location < 0 || range.length < 0 || __builtin_add_overflow(range.location, range.length, &end))
        return answer(CGRect::zero());
    CTextStack& stack = *_textStack();
    const std::optional<NSTextRange> textRange = textRangeFromOffset(*stack.textContentStorage, range.location, end);
    if (!textRange) return answer(CGRect::zero());
    CGRect frame = CGRect::zero();
    stack.textLayoutManager->enumerateTextSegmentsInRange(*textRange, NSTextLayoutManagerSegmentType::selection,
                                                          NSTextLayoutManagerSegmentOptions::rangeNotRequired,
                                                          [&](std::optional<NSTextRange>, CGRect segment, CGFloat, NSTextContainer&) {
                                                              frame = segment;
                                                              // Returning false ends the enumeration after the
                                                              // first segment, so a range over several lines is
                                                              // answered with the rectangle of its first one.
                                                              return false;
                                                          });
    // A null view means window coordinates, so the rectangle goes from the view to the window and
    // then to the screen.
    return answer(window->convertRectToScreen(convertRectToView(frame, nullptr)));
}

// Answers with the offset at which the layout fragment under the point begins: any point in a
// fragment that starts at 12 gives 12. Without a window or a fragment there the answer is
// NSNotFound.
NSInteger CClientInputTextView::characterIndexForPoint(CGPoint point)
{
    NSInteger result = NSNotFound;
    if (NSWindow* window = this->window()) {
        const CGPoint inView = convertPointFromView(window->convertPointFromScreen(point), nullptr);
        CTextStack& stack = *_textStack();
        NSTextLayoutManager& layoutManager = *stack.textLayoutManager;
        if (auto fragment = layoutManager.textLayoutFragmentForPosition(inView))
            result = stack.textContentStorage->offsetFromLocation(layoutManager.documentRange().location(),
                                                                  fragment->rangeInElement().location());
    }
    appKitLogger().verbose("::characterIndex", LogDetails{{"point", toString(point)}, {"result", result}}, "TIC");
    return result;
}

// Only items with the listed tags depend on the selection, and one range that is not empty is
// enough to enable them; carets alone are not.
bool CClientInputTextView::validateMenuItem(const NSMenuItem& item)
{
    if (std::find(std::begin(selectedTextItemTags), std::end(selectedTextItemTags), item.tag()) == std::end(selectedTextItemTags))
        return true;
    for (const auto& selection : _textStack()->textLayoutManager->textSelections())
        for (const auto& range : selection.textRanges())
            if (!range.isEmpty()) return true;
    return false;
}

bool CClientInputTextView::validateUserInterfaceItem(const NSValidatedUserInterfaceItem&) { return true; }

void CClientInputTextView::_discardMarkedText()
{
    if (markedRanges_.empty()) return;
    // Cleared before the context is told, so that a call back into the view already finds no
    // marked text and returns at once.
    markedRanges_.clear();
    if (NSTextInputContext* context = inputContext()) context->discardMarkedText();
}

void CClientInputTextView::_updateCursors()
{
    TextViewCursorsHostingLayer& host = *__cursorsHostLayer();
    // The cursor layers are built anew rather than matched with old ones, as the number of
    // selections can change between calls.
    host.setSublayers({});
    for (const CGRect& frame : _selectionSegmentFrames()) {
        // Non-empty selections are highlights; only insertion points have zero-width segments.
        if (frame.size.width != 0) continue;
        const CGRect aligned = integral(frame, NSAlignAllEdgesNearest);
        auto cursor = std::make_shared<TextViewCursorLayer>();
        // The segment has no width of its own, so the aligned rectangle gives only position and
        // height.
        cursor->setFrame(CGRect(aligned.minX(), aligned.minY(), __insertionPointWidth, aligned.height()));
        host.addSublayer(std::move(cursor));
    }
    const bool hasCursors = !host.sublayers().empty();
    qo::setVisible(host, hasCursors);
    // Restarting the timer gives a cursor that has just moved a full interval in view before it
    // first blinks.
    stopCursorTimer();
    if (hasCursors) startCursorTimer();
}

void CClientInputTextView::stopCursorTimer()
{
    // A scheduled timer is kept alive by its run loop, so dropping the pointer alone would not
    // stop it.
    if (cursorTimer_) cursorTimer_->invalidate();
    cursorTimer_.reset();
}

// Overwrites the stored timer, so stopCursorTimer has to be called first, as both callers do.
void CClientInputTextView::startCursorTimer()
{
    // Outside a window nothing shows the cursors.
    if (!window()) return;
    QPointer<NSView> weakSelf(this);
    // The weak pointer keeps a late tick from reaching a destroyed view. Each tick flips the
    // host's visibility, so a full blink takes two intervals.
    cursorTimer_ = Timer::scheduledTimerWithTimeInterval(__cursorBlinkRate, true, [weakSelf](Timer&) {
        if (!weakSelf) return;
        CALayer& host = *static_cast<CClientInputTextView*>(weakSelf.data())->__cursorsHostLayer();
        host.setHidden(!host.isHidden());
    });
}

void CClientInputTextView::invalidateCharacterCoordinates()
{
    if (NSTextInputContext* context = inputContext()) context->invalidateCharacterCoordinates();
}

// Ends every edit, after the text and the selections are set. The frame is fitted first so that
// the pass lays out at the new size, and the input context is told last, when positions have
// settled.
void CClientInputTextView::didChangeContent()
{
    _adjustFrameToFitContentSizeOfTheScrollView(TextStackDocumentViewFrameAdjustmentOrigin::contentChange, std::nullopt);
    _performLayout(TextStackDocumentViewLayoutOrigin::contentChange);
    invalidateCharacterCoordinates();
}

} // namespace qo
