#pragma once
// Drawing contexts over a QPainter: the Core Graphics context and the AppKit context that is current while a
// view draws.

#include "CoreGraphics/CGColor.h"
#include "CoreGraphics/CGGeometry.h"

class QPainter;

class CGContext {
public:
    explicit CGContext(QPainter& painter) : painter_(painter) {}

    QPainter& painter() const { return painter_; }

    void saveGState();
    void restoreGState();
    void setFillColor(const CGColor& color);
    void setStrokeColor(const CGColor& color);
    void setLineWidth(CGFloat width);
    void setAlpha(CGFloat alpha);
    void fillRect(const CGRect& rect);
    void strokeRect(const CGRect& rect);

private:
    QPainter& painter_;
};

class NSGraphicsContext {
public:
    explicit NSGraphicsContext(QPainter& painter) : context_(painter) {}

    // The context of the drawing in progress on this thread, or null outside drawing.
    static NSGraphicsContext* currentContext();
    static void setCurrentContext(NSGraphicsContext* context);

    CGContext& cgContext() { return context_; }

private:
    CGContext context_;
};
