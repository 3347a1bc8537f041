#pragma once
// The Core Graphics context over a QPainter, which views draw through.

#include "AppKit/NSGraphicsContext.h"

#include <QPainterPath>

class QPainter;

class QtCGContext : public CGContext {
public:
    explicit QtCGContext(QPainter& painter) : painter_(painter) {}

    QPainter& painter() const { return painter_; }

    void saveGState() override;
    void restoreGState() override;
    void setFillColor(const CGColor& color) override;
    void setStrokeColor(const CGColor& color) override;
    void setLineWidth(CGFloat width) override;
    void setLineCap(CGLineCap cap) override;
    void setAlpha(CGFloat alpha) override;
    void setBlendMode(CGBlendMode mode) override;
    // Shadows are not painted yet.
    void setShadow(CGSize, CGFloat, const CGColor&) override {}
    void fillRect(const CGRect& rect) override;
    void strokeRect(const CGRect& rect) override;
    void beginPath() override { path_ = QPainterPath(); }
    void addPath(const CGPath& path) override;
    void strokePath() override;
    void fillPath(CGPathFillRule rule) override;
    void clip(CGPathFillRule rule) override;
    // Drawing goes straight to the painter: a group composites as its parts.
    void beginTransparencyLayer(const AuxiliaryInfo*) override {}
    void endTransparencyLayer() override {}

private:
    QPainter& painter_;
    QPainterPath path_;
};

// The painter of the current context, which views of this layer always draw through.
inline QPainter& currentPainter() { return static_cast<QtCGContext&>(NSGraphicsContext::currentContext()->cgContext()).painter(); }
