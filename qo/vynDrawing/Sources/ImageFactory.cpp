/*
 * Makes images of filled shapes. Two of the factories hand the image a handler that draws whenever
 * it is asked to, while the third draws at once between locking and unlocking focus. The rectangle
 * and dot variants share one fill routine.
 */
#include "vynDrawing/ImageFactory.h"

#include "vynGraphicsExtensions/CGContext+Helpers.h"
#include "vynGraphicsExtensions/NSBezierPath+CGPath.h"

#include <algorithm>

namespace qo {

void ImageFactory::fill(const NSColor& color, bool isRounded, CGContext& context, const CGRect& rect) {
    if (isRounded) {
        // Half the shorter side rounds the ends fully: 4 by 4 gives radius 2 and a circle, 10 by 4
        // gives a capsule.
        CGFloat radius = std::min(rect.size.width, rect.size.height) / 2;
        context.addPath(cgPath(*NSBezierPath::bezierPathWithRoundedRect(rect, radius, radius)));
        context.clip(CGPathFillRule::winding);
    }
    if (auto cg = color.cgColor()) context.setFillColor(*cg);
    context.fillRect(rect);
}

std::shared_ptr<NSImage> ImageFactory::image(NSColor::Ptr color, bool isRounded, CGSize size) {
    // The handler outlives this call, so it holds its own reference to the colour.
    return NSImage::imageWithSize(size, true, [color = std::move(color), isRounded](CGRect rect) {
        CGContext* context = GraphicsContext::current();
        if (!context) return false;
        fill(*color, isRounded, *context, rect);
        return true;
    });
}

std::shared_ptr<NSImage> ImageFactory::renderedImage(const NSColor::Ptr& color, bool isRounded, CGSize size) {
    auto image = std::make_shared<NSImage>(size);
    image->lockFocus();
    // Must come after lockFocus, which makes the image's own context current.
    CGContext* context = GraphicsContext::current();
    if (context) fill(*color, isRounded, *context, CGRect(0, 0, size.width, size.height));
    // Runs even without a context, to balance lockFocus.
    image->unlockFocus();
    return context ? image : nullptr;
}

std::shared_ptr<NSImage> ImageFactory::triangleImage(BezierPathFactory::TriangleOrientation orientation, NSColor::Ptr color,
                                                     CGSize size) {
    // The rectangle passed in is ignored; the triangle keeps the size captured here.
    return NSImage::imageWithSize(size, true, [orientation, color = std::move(color), size](CGRect) {
        if (!GraphicsContext::current()) return false;
        color->setFill();
        BezierPathFactory::triangle(orientation, size)->fill();
        return true;
    });
}

}  // namespace qo
