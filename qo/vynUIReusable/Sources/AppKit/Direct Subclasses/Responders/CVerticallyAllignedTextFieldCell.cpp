/*
 * Shifts the drawing rectangle so that text, measured at the available width, sits in its vertical
 * middle.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/CVerticallyAllignedTextFieldCell.h"

#include "AppKit/NSStringDrawing.h"

#include <cmath>

namespace qo {

CGRect CVerticallyAllignedTextFieldCell::drawingRectForBounds(const CGRect& rect) const
{
    CGRect drawing = NSTextFieldCell::drawingRectForBounds(rect);
    CGRect text =
        boundingRectWithSize(attributedStringValue(), drawing.size, NSStringDrawingOptions::usesLineFragmentOrigin);
    CGFloat height = std::round(text.size.height);
    // For a rectangle 30 high and text of 16.4, height is 16, room 14 and y grows by 7.
    CGFloat room = drawing.size.height - height;
    if (room <= 0) return drawing;
    return CGRect(drawing.origin.x, drawing.origin.y + room * 0.5, drawing.size.width, height);
}

}  // namespace qo
