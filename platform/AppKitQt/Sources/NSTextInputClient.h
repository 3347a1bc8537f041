#pragma once
// What a view that takes text from the keyboard and from input methods answers to its input context:
// committed text, marked (composing) text, commands by selector name, and where its characters stand.
// Ranges are UTF-16 offsets into the client's text; a range whose location is NSNotFound is absent.

#include "AppKitQt/ActionTarget.h"
#include "CoreGraphics/CGGeometry.h"
#include "Foundation/Any.h"
#include "Foundation/NSAttributedString.h"
#include "Foundation/NSRange.h"

#include <optional>
#include <vector>

// Attributes an input method may put on marked text: the clause a character belongs to, and glyph hints.
inline const NSAttributedString::Key NSMarkedClauseSegmentAttributeName = "NSMarkedClauseSegment";
inline const NSAttributedString::Key NSGlyphInfoAttributeName = "NSGlyphInfo";

class NSTextInputClient {
public:
    virtual ~NSTextInputClient() = default;

    // Inserts committed text (an NSString, a std::string or an attributed string) over the replacement
    // range; without one, over the marked text if there is any, else over the selection. Marked text ends.
    virtual void insertText(const Any& string, NSRange replacementRange) = 0;
    // A command the key bindings found for a key, such as "deleteBackward:". A responder runs it through
    // `NSResponder::doCommandBySelector`.
    virtual void doCommandBySelector(const Selector& selector) = 0;
    // Replaces the marked text (or, without it, the selection or the replacement range) with `string`,
    // which becomes the marked text; `selectedRange` is the selection within it. An empty string ends the
    // marked text.
    virtual void setMarkedText(const Any& string, NSRange selectedRange, NSRange replacementRange) = 0;
    // Keeps the marked characters as plain text.
    virtual void unmarkText() = 0;
    // (NSNotFound, 0) when there is no selection, or no marked text.
    virtual NSRange selectedRange() = 0;
    virtual NSRange markedRange() = 0;
    virtual bool hasMarkedText() = 0;
    // The text of a range the input method proposes; a client may answer a part of it, written to
    // `actualRange` when given, or nothing.
    virtual std::optional<NSAttributedString> attributedSubstringForProposedRange(NSRange range, NSRange* actualRange) = 0;
    virtual std::vector<NSAttributedString::Key> validAttributesForMarkedText() = 0;
    // The screen rectangle (y up) of the first line of the range's characters; the zero rectangle when they
    // cannot be located.
    virtual CGRect firstRectForCharacterRange(NSRange range, NSRange* actualRange) = 0;
    // The character at a screen point, or NSNotFound.
    virtual NSInteger characterIndexForPoint(CGPoint point) = 0;
};
