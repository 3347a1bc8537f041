#pragma once
// Measures attributed text with Qt's text layout, each run in its own font.

#include "AppKit/NSStringDrawing.h"

class QtTextMeasurer : public NSTextMeasurer {
public:
    CGRect boundingRect(const NSAttributedString& string, CGSize size, NSStringDrawingOptions options) const override;
};
