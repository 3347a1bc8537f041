#pragma once
// The AppKit drawing context that is current while something draws, over a Core Graphics context.

#include "CoreGraphics/CGContext.h"

#include <memory>

class NSBitmapImageRep;

// What drawing into bitmaps needs of the UI layer, which installs one; without it nothing draws into a bitmap.
class NSGraphicsBackend {
public:
    virtual ~NSGraphicsBackend() = default;

    // Pixels per point on the main screen.
    virtual CGFloat mainScreenBackingScaleFactor() const = 0;
    // A context that paints into the bitmap, one unit a point, y up from the bottom left, starting from the
    // pixels the bitmap holds. The bitmap holds what was painted once the context is gone.
    virtual std::unique_ptr<CGContext> makeBitmapContext(NSBitmapImageRep& bitmap) = 0;
};

class NSGraphicsContext {
public:
    explicit NSGraphicsContext(std::unique_ptr<CGContext> context, bool drawingToScreen = true)
        : mContext(std::move(context)), mDrawingToScreen(drawingToScreen) {}

    // The context of the drawing in progress on this thread, or null outside drawing.
    static NSGraphicsContext* currentContext();
    static void setCurrentContext(NSGraphicsContext* context);

    // A context that draws into the bitmap (see NSGraphicsBackend); null without a backend.
    static std::unique_ptr<NSGraphicsContext> graphicsContextWithBitmapImageRep(NSBitmapImageRep& bitmap);
    // The installed backend, or null.
    static std::shared_ptr<NSGraphicsBackend> backend();
    static void setBackend(std::shared_ptr<NSGraphicsBackend> backend);

    CGContext& cgContext() { return *mContext; }
    // False for bitmaps and printing.
    bool isDrawingToScreen() const { return mDrawingToScreen; }

private:
    std::unique_ptr<CGContext> mContext;
    bool mDrawingToScreen;
};
