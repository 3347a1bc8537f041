#pragma once
// Images drawn on demand or once: filled rectangles or dots, and filled triangles.

#include "AppKit/NSColor.h"
#include "AppKit/NSImage.h"
#include "CoreGraphics/CGContext.h"
#include "vynDrawing/BezierPathFactory.h"

#include <memory>

namespace qo {

struct ImageFactory {
    ImageFactory() = delete;

    // A flipped image filled with the colour; rounded, a square size gives a dot.
    static std::shared_ptr<NSImage> image(NSColor::Ptr color, bool isRounded, CGSize size);
    // The same picture drawn once into a bitmap; null when there is no context to draw into.
    static std::shared_ptr<NSImage> renderedImage(const NSColor::Ptr& color, bool isRounded, CGSize size);
    static std::shared_ptr<NSImage> triangleImage(BezierPathFactory::TriangleOrientation orientation, NSColor::Ptr color,
                                                  CGSize size);
    // Fills the rect, clipped to a fully rounded rectangle when `isRounded`.
    static void fill(const NSColor& color, bool isRounded, CGContext& context, const CGRect& rect);
};

}  // namespace qo
