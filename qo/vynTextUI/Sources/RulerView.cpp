/*
 * Paints a strip of line numbers from rectangles set beforehand, measuring each label so that it
 * ends at a fixed distance from the right edge. Measuring and drawing share one set of label
 * attributes, which keeps the alignment exact.
 */
#include "vynTextUI/RulerView.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSBezierPath.h"
#include "AppKit/NSStringDrawing.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSStringDrawing.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qo {

RulerView::RulerView(NSScrollView* scrollView, NSRulerOrientation orientation) : NSRulerView(scrollView, orientation)
{
    // Measured with the default appearance's font, since no theme can be set yet; setting a theme
    // later does not measure again.
    width_ = widthForLineCount(0, true);
    setRuleThickness(width_);
}

NSAttributedString::Attributes RulerView::labelAttributes() const
{
    NSAttributedString::Attributes attributes;
    attributes[NSFontAttributeName] = colorTheme_.lineNumbers.font;
    if (colorTheme_.lineNumbers.foreground) attributes[NSForegroundColorAttributeName] = colorTheme_.lineNumbers.foreground;
    return attributes;
}

CGFloat RulerView::widthForLineCount(NSInteger lineCount, bool minimum) const
{
    // Counts of 7 and 100 both measure "100", while 2500 measures "2500". A text width of 18.2
    // plus the gaps 3, 3 and 8 gives 32.2, rounded up to 33.
    NSInteger measured = minimum || lineCount <= 100 ? 100 : lineCount;
    CGSize size = sizeWithAttributes(NSString(std::to_string(measured)), labelAttributes());
    return std::ceil(size.width + boundsToTextSpace + textToMarginOffset + rullerMargin);
}

void RulerView::drawHashMarksAndLabelsInRect(const CGRect& rect)
{
    if (!NSGraphicsContext::currentContext()) return;
    if (colorTheme_.backgroundColor) {
        colorTheme_.backgroundColor->setFill();
        NSBezierPath::bezierPathWithRect(rect)->fill();
    }

    CGFloat w = bounds().size.width;
    if (colorTheme_.verticalSeparatorsColor) colorTheme_.verticalSeparatorsColor->setStroke();
    // A width of 40 puts the lines at 32.5 and 39.5, the half points keeping them sharp at scale
    // 1.
    for (CGFloat x : {w - rullerMargin + 0.5, w - 0.5}) {
        auto line = NSBezierPath::bezierPath();
        line->moveToPoint(CGPoint(x, rect.minY()));
        line->lineToPoint(CGPoint(x, rect.maxY()));
        line->setLineWidth(1);
        line->stroke();
    }

    if (linesRects_.empty()) return;
    CGFloat right = w - (rullerMargin + textToMarginOffset);
    // Text of size 14 with labels of size 10 moves them down by 2; smaller text moves them by 0,
    // never up.
    CGFloat offset = std::max<CGFloat>(0, (colorTheme_.documentFontSize - colorTheme_.lineNumbers.font.pointSize()) / 2);
    NSAttributedString::Attributes attributes = labelAttributes();
    for (const auto& [number, lineRect] : linesRects_) {
        NSString label(std::to_string(number));
        CGFloat labelWidth = sizeWithAttributes(label, attributes).width;
        drawInRect(label, CGRect(right - labelWidth, lineRect.minY() + offset, labelWidth, lineRect.size.height), attributes);
    }
}

}  // namespace qo
