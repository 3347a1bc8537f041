#pragma once
// A Core Graphics drawing context: graphics state, a current path, and the operations that paint it. The UI
// layer implements it over its painter; tests record the calls.

#include "CoreGraphics/CGAffineTransform.h"
#include "CoreGraphics/CGColor.h"
#include "CoreGraphics/CGPath.h"

#include <map>
#include <string>
#include <vector>

enum class CGLineCap { butt = 0, round = 1, square = 2 };
enum class CGPathFillRule { winding = 0, evenOdd = 1 };
enum class CGBlendMode { normal = 0, sourceOut = 19 };

class CGContext {
public:
    using AuxiliaryInfo = std::map<std::string, std::string>;

    virtual ~CGContext() = default;

    virtual void saveGState() = 0;
    virtual void restoreGState() = 0;
    virtual void setFillColor(const CGColor& color) = 0;
    virtual void setStrokeColor(const CGColor& color) = 0;
    virtual void setLineWidth(CGFloat width) = 0;
    virtual void setLineCap(CGLineCap cap) = 0;
    // Strokes alternate painted and skipped lengths, starting `phase` into the pattern; no lengths is solid.
    virtual void setLineDash(CGFloat phase, const std::vector<CGFloat>& lengths) = 0;
    virtual void setAlpha(CGFloat alpha) = 0;
    virtual void setBlendMode(CGBlendMode mode) = 0;
    // Later drawing casts a shadow of the colour, offset and blurred.
    virtual void setShadow(CGSize offset, CGFloat blur, const CGColor& color) = 0;
    virtual void fillRect(const CGRect& rect) = 0;
    virtual void strokeRect(const CGRect& rect) = 0;

    // The current path: begun empty, extended, then consumed by a stroke, a fill or a clip.
    virtual void beginPath() = 0;
    virtual void addPath(const CGPath& path) = 0;
    virtual void strokePath() = 0;
    virtual void fillPath(CGPathFillRule rule = CGPathFillRule::winding) = 0;
    virtual void clip(CGPathFillRule rule = CGPathFillRule::winding) = 0;

    // Drawing between the two is composited as one group.
    virtual void beginTransparencyLayer(const AuxiliaryInfo* auxiliaryInfo) = 0;
    virtual void endTransparencyLayer() = 0;

    // Text: the text matrix maps glyph space (y up) into user space, and its translation is the text
    // position, where the next line's baseline starts. Neither is part of the saved graphics state.
    CGAffineTransform textMatrix() const { return textMatrix_; }
    void setTextMatrix(const CGAffineTransform& matrix) { textMatrix_ = matrix; }
    CGPoint textPosition() const { return {textMatrix_.tx, textMatrix_.ty}; }
    void setTextPosition(CGFloat x, CGFloat y)
    {
        textMatrix_.tx = x;
        textMatrix_.ty = y;
    }

    // CGContextSetRGBStrokeColor: components in the device RGB space.
    void setRGBStrokeColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
        const CGFloat components[] = {red, green, blue, alpha};
        setStrokeColor(CGColor(CGColorSpace::deviceRGB(), components));
    }

private:
    CGAffineTransform textMatrix_;
};
