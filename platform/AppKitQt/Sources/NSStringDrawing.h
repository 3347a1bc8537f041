#pragma once
// Drawing text into a rectangle of the view that is drawing: lines wrap within the rectangle's width and run
// down from its top, upright whether or not the view is flipped; what falls outside the rectangle is clipped.

#include "CoreGraphics/CGGeometry.h"
#include "Foundation/NSAttributedString.h"

// Does nothing outside drawing. Text without a colour is black; without a font, the system font of size 12.
void drawInRect(const NSAttributedString& string, const CGRect& rect);
void drawInRect(const NSString& string, const CGRect& rect, const NSAttributedString::Attributes& attributes);
