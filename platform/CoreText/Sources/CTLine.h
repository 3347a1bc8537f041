#pragma once
// One typeset line of attributed text that never wraps. Runs take their font and foreground colour from the
// string; text without them is set in the 12-point system font, in black. Copies share the layout.

#include "CoreGraphics/CGGeometry.h"
#include "Foundation/NSAttributedString.h"

#include <memory>

class CGContext;
class QTextLayout;

class CTLine {
public:
    // CTLineCreateWithAttributedString.
    explicit CTLine(const NSAttributedString& string);

    // CTLineGetTypographicBounds: answers the width; the ascent, descent and leading go where asked.
    CGFloat typographicBounds(CGFloat* ascent = nullptr, CGFloat* descent = nullptr, CGFloat* leading = nullptr) const;

    // CTLineDraw: the baseline starts at the context's text position, and the text matrix takes the glyphs,
    // which are y up, into user space. A flipped context wants a matrix that scales y by -1 to see them upright.
    void draw(CGContext& context) const;

private:
    std::shared_ptr<const QTextLayout> layout_;
};
