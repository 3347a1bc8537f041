#pragma once
// The graphics backend that draws into bitmaps through QtCGContext.

#include "AppKit/NSGraphicsContext.h"
#include "AppKitGui/QtCGContext.h"

#include <memory>

// Draws into bitmaps through QtCGContext over a QImage, at the scale of the primary Qt screen.
class QtGraphicsBackend : public NSGraphicsBackend {
public:
    CGFloat mainScreenBackingScaleFactor() const override;
    std::unique_ptr<CGContext> makeBitmapContext(NSBitmapImageRep& bitmap) override;
};
