#pragma once
// Simple pictures drawn into a context: a diagonal cross and a plus sign. Each leaves the context's state as
// it found it.

#include "AppKit/NSColor.h"
#include "CoreGraphics/CGContext.h"

namespace qo {

class Shape {
public:
    virtual ~Shape() = default;
    virtual void drawIn(CGContext& context, const CGRect& rect);
    // Into the current graphics context; nothing outside drawing.
    virtual void draw(const CGRect& rect);
};

class DiagonalLinesShape : public Shape {
public:
    DiagonalLinesShape(NSColor::Ptr color, CGFloat lineWidth) : color(std::move(color)), lineWidth(lineWidth) {}
    void drawIn(CGContext& context, const CGRect& rect) override;

    NSColor::Ptr color;
    CGFloat lineWidth;
};

class PlusShape : public Shape {
public:
    void drawIn(CGContext& context, const CGRect& rect) override;

    NSColor::Ptr color = NSColor::blackColor();
    CGFloat lineWidth = 1.0;
    // Arms end half a line width inside the rect, with round caps.
    bool isRounded = false;
};

}  // namespace qo
