#pragma once
// The Core Graphics context over a QPainter, which views and layers draw through.

#include "AppKit/NSGraphicsContext.h"

#include <QColor>
#include <QPainterPath>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

class QtCGContext : public CGContext {
public:
    explicit QtCGContext(QPainter& painter);
    ~QtCGContext() override;

    // The painter drawing goes to: the one given, or that of the innermost transparency layer.
    QPainter& painter() const { return *painter_; }

    // Shadows travel with the saved state.
    void saveGState() override;
    void restoreGState() override;
    void setFillColor(const CGColor& color) override;
    void setStrokeColor(const CGColor& color) override;
    void setLineWidth(CGFloat width) override;
    void setLineCap(CGLineCap cap) override;
    // Qt measures dashes in line widths; the lengths here are points.
    void setLineDash(CGFloat phase, const std::vector<CGFloat>& lengths) override;
    void setAlpha(CGFloat alpha) override;
    void setBlendMode(CGBlendMode mode) override;
    // Each later fill and stroke first paints a blurred copy of itself in the colour, offset in device space
    // with y up; both the copy and the shape paint in the blend mode then in force.
    void setShadow(CGSize offset, CGFloat blur, const CGColor& color) override;
    void fillRect(const CGRect& rect) override;
    void strokeRect(const CGRect& rect) override;
    void beginPath() override { path_ = QPainterPath(); }
    void addPath(const CGPath& path) override;
    void strokePath() override;
    void fillPath(CGPathFillRule rule) override;
    void clip(CGPathFillRule rule) override;
    // Drawing in between goes to an offscreen image, starting with alpha 1 and no shadow, which is composited
    // once at the end with the alpha, blend mode, clip and shadow in force at the beginning.
    void beginTransparencyLayer(const AuxiliaryInfo*) override;
    void endTransparencyLayer() override;

private:
    struct Shadow {
        QPointF offset;  // in device space, y down
        qreal blur = 0;
        QColor color;
    };
    struct State {
        std::optional<Shadow> shadow;
        CGFloat dashPhase = 0;
        std::vector<CGFloat> dashLengths;
        bool capSet = false;
    };
    struct Layer;

    // Paints `draw` with the current shadow under it. `draw` paints through the painter's world transform;
    // `origin` is the device point at the painter's origin once that transform is reset. `bounds` holds
    // what it paints, in device space.
    void paint(const QRectF& bounds, const std::function<void(QPainter& painter, QPointF origin)>& draw);
    QRectF deviceBounds(const QPainterPath& path, qreal strokeWidth) const;

    void applyDash();

    QPainter* painter_;
    QPainterPath path_;

    State state_;
    std::vector<State> saved_;
    std::vector<std::unique_ptr<Layer>> layers_;
};

// The painter of the current context, which views of this layer always draw through.
inline QPainter& currentPainter() { return static_cast<QtCGContext&>(NSGraphicsContext::currentContext()->cgContext()).painter(); }
