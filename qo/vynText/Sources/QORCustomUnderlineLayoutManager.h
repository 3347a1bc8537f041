#pragma once
// A layout manager that draws the dotted underline style itself, in the colour the layout manager's delegate
// gives the temporary attributes at draw time, and leaves every other style to the platform.

#include "AppKit/NSColor.h"
#include "AppKitQt/NSLayoutManager.h"

namespace qo {

class QORCustomUnderlineLayoutManager : public NSLayoutManager {
public:
    QORCustomUnderlineLayoutManager();
    ~QORCustomUnderlineLayoutManager() override;

    const CGFloat lineWidth;
    const CGFloat underlineOffset;

    // The underline colour of the delegate's translation of the temporary attributes at the index, for the
    // current graphics context; none without temporary attributes, a delegate or such a colour.
    virtual NSColor::Ptr underlineColorAtCharacterIndex(NSInteger charIndex);
    // Round dots along the bottom of the rectangle.
    virtual void drawDottedUnderline(const NSColor& color, CGRect rect) const;

    void drawUnderlineForGlyphRange(NSRange glyphRange, long underlineType, CGFloat baselineOffset,
                                    CGRect lineFragmentRect, NSRange lineFragmentGlyphRange,
                                    CGPoint containerOrigin) override;
};

}  // namespace qo
