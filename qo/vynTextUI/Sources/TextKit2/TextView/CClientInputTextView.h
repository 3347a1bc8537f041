#pragma once
// The editable text-stack view. It is the text input client of its input context: keys become text or
// editing commands, input methods mark and commit text. Every selection of the layout manager is a cursor of
// its own, so each edit acts on all of them at once; each insertion point gets a blinking cursor layer.

#include "vynTextUI/TextKit2/TextView/CTextStackTextView.h"
#include "vynTextUI/TextKit2/TextView/SCursorAdjustmentItem.h"

#include "AppKitQt/NSTextInputClient.h"
#include "Foundation/NSAttributedString.h"
#include "Foundation/NSRange.h"

#include <memory>
#include <optional>
#include <vector>

class NSMenuItem;
class Timer;

namespace qo {

// What a change of text does, decided by its mark selection, its text and the marked text there is.
enum class EChangeTextKind : int { markText = 0, dropMarkedText = 1, commitMarkedText = 2, insertText = 3 };

class CClientInputTextView : public CTextStackTextView, public NSTextInputClient {
public:
    using Direction = NSTextSelectionNavigation::Direction;
    using Destination = NSTextSelectionNavigation::Destination;

    CClientInputTextView(std::shared_ptr<CTextStack> textStack, const CGRect& frame);
    // Over a new stack.
    explicit CClientInputTextView(const CGRect& frame = CGRect());
    ~CClientInputTextView() override;

    // Made on first use and kept; one cursor layer per insertion point.
    virtual const std::shared_ptr<TextViewCursorsHostingLayer>& __cursorsHostLayer();
    virtual void __setCursorsHostLayer(std::shared_ptr<TextViewCursorsHostingLayer> layer);
    // The blink timer; runs only while the view is in a window and has a cursor.
    virtual const std::shared_ptr<Timer>& __cursorTimer() const { return cursorTimer_; }
    virtual void __setCursorTimer(std::shared_ptr<Timer> timer);
    // UTF-16 ranges of the marked text; not empty exactly while there is marked text.
    virtual const std::vector<NSRange>& __markedRanges() const { return markedRanges_; }
    virtual void __setMarkedRanges(std::vector<NSRange> ranges) { markedRanges_ = std::move(ranges); }
    virtual const NSAttributedString::Attributes& __markedTextAttributes() const { return markedTextAttributes_; }
    virtual void __setMarkedTextAttributes(NSAttributedString::Attributes attributes) { markedTextAttributes_ = std::move(attributes); }

    static constexpr double __cursorBlinkRate = 0.75;
    static constexpr CGFloat __insertionPointWidth = 1;

    // The selections' texts, in document order, one line feed between each two; carets alone beep.
    virtual void cut(NSObject* sender);
    virtual void paste(NSObject* sender);
    virtual void copy(NSObject* sender);
    virtual void selectAll(NSObject* sender);

    // Text input client.
    void insertText(const Any& string, NSRange replacementRange) override;
    // Logs the command and runs it here, or along the responder chain.
    void doCommandBySelector(const Selector& selector) override;
    void setMarkedText(const Any& string, NSRange selectedRange, NSRange replacementRange) override;
    void unmarkText() override;
    // The first selected range in document order; (NSNotFound, 0) without a selection.
    NSRange selectedRange() override;
    NSRange markedRange() override;
    bool hasMarkedText() override;
    // The part of the proposed range inside the text, written to the actual range; none wholly outside it.
    std::optional<NSAttributedString> attributedSubstringForProposedRange(NSRange range, NSRange* actualRange) override;
    std::vector<NSAttributedString::Key> validAttributesForMarkedText() override;
    // In screen coordinates; the zero rectangle outside a window or for a range that cannot be located.
    CGRect firstRectForCharacterRange(NSRange range, NSRange* actualRange) override;
    // The offset of the first character of the paragraph under the screen point, or NSNotFound.
    NSInteger characterIndexForPoint(CGPoint point) override;

    // Items tagged 300 and 301 need a selection that is not empty; everything else is enabled.
    bool validateMenuItem(const NSMenuItem& item) override;
    bool validateUserInterfaceItem(const NSValidatedUserInterfaceItem& item) override;

    // A cursor layer at each insertion point; blinking restarts when there is one.
    virtual void _updateCursors();
    // Forgets the marked ranges and tells the input context; nothing when there are none.
    void _discardMarkedText();

    // The three edits every command comes down to.
    virtual void __moveSelection(Direction direction, Destination destination, bool isExtending);
    virtual void __deleteText(Direction direction, Destination destination, bool allowsDecomposition);
    virtual void __changeText(const ETextInput& text, std::optional<NSRange> markSelection,
                              std::optional<NSRange> replacementRange);

    // A caret at each offset.
    void _setCursors(const std::vector<NSInteger>& offsets);
    // The ranges become the selections; those outside the text are skipped.
    void _setSelectedRanges(const std::vector<NSRange>& ranges);

    // Replaces the whole text; the marked text ends.
    void p_replaceText(const NSString& string) override;
    void _handleViewportDidLayout(NSTextViewportLayoutController& controller) override;

    void setFrameSize(const CGSize& size) override;
    void viewDidMoveToWindow() override;
    bool acceptsFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // To the input context, which makes text or commands of it.
    void keyDown(const NSEvent& event) override;
    // The cursors hide while the button is down.
    void mouseDown(const NSEvent& event) override;
    void mouseUp(const NSEvent& event) override;

private:
    // Puts the cursors host over the other layers and makes the commands known.
    void setUp();
    void registerCommands();
    void stopCursorTimer();
    void startCursorTimer();
    // Fits the frame, lays out and moves the input method's idea of where the characters are.
    void didChangeContent();
    // The selections' non-empty texts joined in document order, logged under `logMessage`; none with carets only.
    std::optional<NSString> selectedTextToCopy(const char* logMessage);
    void invalidateCharacterCoordinates();

    std::shared_ptr<TextViewCursorsHostingLayer> cursorsHostLayer_;
    std::shared_ptr<Timer> cursorTimer_;
    std::vector<NSRange> markedRanges_;
    NSAttributedString::Attributes markedTextAttributes_;
};

} // namespace qo
