#pragma once
// A path of lines and curves as data, with the line width it is stroked with. Filling and stroking belong to
// the drawing layer.

#include "CoreGraphics/CGPath.h"
#include "Foundation/NSObject.h"

#include <array>
#include <memory>
#include <vector>

enum class NSLineCapStyle { butt = 0, round = 1, square = 2 };

class NSBezierPath : public NSObject {
public:
    enum class Element { moveTo = 0, lineTo = 1, cubicCurveTo = 2, closePath = 3, quadraticCurveTo = 4 };

    static std::shared_ptr<NSBezierPath> bezierPath() { return std::make_shared<NSBezierPath>(); }
    static std::shared_ptr<NSBezierPath> bezierPathWithRect(const CGRect& rect);
    // Corners drawn as quarter ellipses; each radius is limited to half the rectangle's width or height, and a
    // zero radius gives the plain rectangle.
    static std::shared_ptr<NSBezierPath> bezierPathWithRoundedRect(const CGRect& rect, CGFloat xRadius, CGFloat yRadius);

    void moveToPoint(CGPoint point);
    // Segments need a current point; without one they raise NSGenericException.
    void lineToPoint(CGPoint point);
    void curveToPoint(CGPoint end, CGPoint controlPoint1, CGPoint controlPoint2);
    void curveToPoint(CGPoint end, CGPoint controlPoint);
    void closePath();
    void appendBezierPath(const NSBezierPath& path);

    size_t elementCount() const { return mPath.elements().size(); }
    bool isEmpty() const { return mPath.isEmpty(); }
    // The element and its points: one for a move or a line, (control, end) for a quadratic curve,
    // (control 1, control 2, end) for a cubic curve, none for a close. Raises NSRangeException past the end.
    Element elementAtIndex(size_t index, std::array<CGPoint, 3>* points = nullptr) const;

    CGFloat lineWidth() const { return mLineWidth; }
    void setLineWidth(CGFloat width) { mLineWidth = width; }
    NSLineCapStyle lineCapStyle() const { return mLineCapStyle; }
    void setLineCapStyle(NSLineCapStyle style) { mLineCapStyle = style; }
    // Strokes alternate painted and skipped lengths, starting `phase` into the pattern; an empty pattern is solid.
    // A painted length of zero with round caps is a dot as wide as the line.
    const std::vector<CGFloat>& lineDash() const { return mDashPattern; }
    CGFloat lineDashPhase() const { return mDashPhase; }
    void setLineDash(std::vector<CGFloat> pattern, CGFloat phase);

    // Fills the path in the current graphics context (non-zero winding); nothing outside drawing.
    void fill() const;
    // Strokes the path in the current graphics context with its line width, caps and dash, in the current
    // stroke colour; nothing outside drawing.
    void stroke() const;

private:
    void requireCurrentPoint() const;

    CGPath mPath;
    CGFloat mLineWidth = 1;
    NSLineCapStyle mLineCapStyle = NSLineCapStyle::butt;
    std::vector<CGFloat> mDashPattern;
    CGFloat mDashPhase = 0;
};
