#pragma once
// Measures attributed text with Qt's text layout, each run in its own font.

#include "AppKit/NSStringDrawing.h"

#include <memory>

class QTextLayout;

class QtTextMeasurer : public NSTextMeasurer {
public:
    CGRect boundingRect(const NSAttributedString& string, CGSize size, NSStringDrawingOptions options) const override;
};

// The text laid out in its runs' fonts and foreground colours at `scale` times its size, in lines stacked down
// from y = 0 and wrapped within `width` points (none for 0).
std::unique_ptr<QTextLayout> layOutText(const NSAttributedString& string, CGFloat width, double scale);
