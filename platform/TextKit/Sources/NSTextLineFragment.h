#pragma once
// One laid-out line of a layout fragment: its characters in the paragraph's string and its box in the
// fragment's coordinates, y down.

#include "CoreGraphics/CGGeometry.h"
#include "Foundation/NSAttributedString.h"
#include "Foundation/NSObject.h"

#include <memory>

class CGContext;
class QTextLayout;

class NSTextLineFragment : public NSObject {
public:
    // Line `line` of the layout, or with a line of -1 the empty line after a final separator.
    NSTextLineFragment(std::shared_ptr<const QTextLayout> layout, int line, const NSAttributedString& attributedString,
                       NSRange characterRange, CGRect typographicBounds, CGFloat ascent);

    // The paragraph's string, and the line's range in it (with the separator on the last line).
    const NSAttributedString& attributedString() const { return attributedString_; }
    NSRange characterRange() const { return characterRange_; }
    CGRect typographicBounds() const { return typographicBounds_; }
    // The start of the baseline, from the line's top left.
    CGPoint glyphOrigin() const { return {0, ascent_}; }
    bool isExtraLineFragment() const { return line_ < 0; }

    // Where the character at the index (of the paragraph's string) starts on the baseline, from the line's
    // top left; an index outside the line answers the nearer end.
    CGPoint locationForCharacterAtIndex(NSInteger index) const;
    // The index of the caret position nearest to the point, from the line's top left.
    NSInteger characterIndexForPoint(CGPoint point) const;

    // Draws the line with its top left at the point.
    void drawAtPoint(CGPoint point, CGContext& context) const;

private:
    std::shared_ptr<const QTextLayout> layout_;
    int line_;
    NSAttributedString attributedString_;
    NSRange characterRange_;
    CGRect typographicBounds_;
    CGFloat ascent_;
};
