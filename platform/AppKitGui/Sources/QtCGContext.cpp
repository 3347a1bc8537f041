/*
 * Draws Core Graphics calls with a QPainter. Pen, brush, alpha, blend mode and clip live in the
 * painter itself; the shadow, the dash in points and whether a cap was chosen live in a state
 * saved and restored in step with it. Fills, strokes and finished layers go through one function,
 * which runs the same drawing closure first for a blurred shadow copy, if there is a shadow, and
 * then for the shape. A transparency layer swaps in a painter on an offscreen image, so layers end
 * in the reverse order of their beginning.
 */
#include "AppKitGui/QtCGContext.h"

#include "AppKitGui/QtConversions.h"
#include "AppKitGui/QtImageBlur_p.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <cstring>

namespace {

// A blur of this deviation matches the platform's blur of twice as many points.
constexpr qreal kBlurPerSigma = 2;

// Images and pixmaps give their size in pixels already; other devices give it in logical units, so
// it is scaled and rounded up: 101 units at a ratio of 1.5 make 152 pixels.
QSize pixelSize(const QPaintDevice& device)
{
    if (device.devType() == QInternal::Image) return static_cast<const QImage&>(device).size();
    if (device.devType() == QInternal::Pixmap) return static_cast<const QPixmap&>(device).size();
    qreal ratio = device.devicePixelRatioF();
    return QSize(int(std::ceil(device.width() * ratio)), int(std::ceil(device.height() * ratio)));
}

QRectF logicalRect(const QPaintDevice& device)
{
    QSizeF pixels = pixelSize(device);
    return QRectF(QPointF(0, 0), pixels / device.devicePixelRatioF());
}

} // namespace

// What it takes to go back to the outer painter. The saved depth is the number of saved states
// when the layer began, which a restore inside the layer must not go below.
struct QtCGContext::Layer {
    QImage image;
    std::unique_ptr<QPainter> painter;  // ends before its image goes
    QPainter* outer = nullptr;
    State outerState;
    std::size_t savedDepth = 0;
};

QtCGContext::QtCGContext(QPainter& painter) : painter_(&painter) {}
QtCGContext::~QtCGContext() = default;

void QtCGContext::saveGState()
{
    painter_->save();
    saved_.push_back(state_);
}

void QtCGContext::restoreGState()
{
    // A layer's painter restores only what was saved inside the layer.
    std::size_t floor = layers_.empty() ? 0 : layers_.back()->savedDepth;
    // A restore without a matching save does nothing: with two states saved before the layer the
    // floor is 2, and a restore inside it takes effect only once a third is saved.
    if (saved_.size() <= floor) return;
    painter_->restore();
    state_ = saved_.back();
    saved_.pop_back();
}

void QtCGContext::setFillColor(const CGColor& color) { painter_->setBrush(toQColor(color)); }

void QtCGContext::setStrokeColor(const CGColor& color)
{
    QPen pen = painter_->pen();
    pen.setColor(toQColor(color));
    painter_->setPen(pen);
}

void QtCGContext::setLineWidth(CGFloat width)
{
    QPen pen = painter_->pen();
    pen.setWidthF(width);
    painter_->setPen(pen);
    // The pen holds its pattern in line widths, so a new width needs it worked out again: a dash
    // of 6 points is 3 widths at width 2, but 2 at width 3.
    if (!state_.dashLengths.empty()) applyDash();
}

void QtCGContext::setLineCap(CGLineCap cap)
{
    state_.capSet = true;
    QPen pen = painter_->pen();
    pen.setCapStyle(cap == CGLineCap::round ? Qt::RoundCap : cap == CGLineCap::square ? Qt::SquareCap : Qt::FlatCap);
    painter_->setPen(pen);
    if (!state_.dashLengths.empty()) applyDash();
}

void QtCGContext::setLineDash(CGFloat phase, const std::vector<CGFloat>& lengths)
{
    state_.dashPhase = phase;
    state_.dashLengths = lengths;
    applyDash();
}

void QtCGContext::applyDash()
{
    QPen pen = painter_->pen();
    if (state_.dashLengths.empty()) {
        pen.setStyle(Qt::SolidLine);
    } else {
        qreal width = pen.widthF() > 0 ? pen.widthF() : 1;
        QList<qreal> pattern;
        for (CGFloat length : state_.dashLengths) pattern.append(length / width);
        // Qt wants an even count.
        if (pattern.size() % 2) pattern.append(pattern);
        // Qt strokes nothing for a dash of no length, where caps make a dot (or a square); a very short dash,
        // taken from the gap after it, keeps the period.
        if (state_.capSet && pen.capStyle() != Qt::FlatCap) {
            // With lengths 0 and 4 at width 2, the pattern 0, 2 becomes 1/1024, 2 - 1/1024. A gap
            // too small to give that much is left alone, as it would turn negative.
            constexpr qreal shortest = 1.0 / 1024;
            for (qsizetype i = 0; i + 1 < pattern.size(); i += 2) {
                if (pattern[i] > 0 || pattern[i + 1] < shortest) continue;
                pattern[i] = shortest;
                pattern[i + 1] -= shortest;
            }
        }
        pen.setDashPattern(pattern);
        pen.setDashOffset(state_.dashPhase / width);
        // Caps would lengthen every dash; the platform's default cap adds nothing.
        if (!state_.capSet) pen.setCapStyle(Qt::FlatCap);
    }
    painter_->setPen(pen);
}

void QtCGContext::setAlpha(CGFloat alpha) { painter_->setOpacity(alpha); }

void QtCGContext::setBlendMode(CGBlendMode mode)
{
    painter_->setCompositionMode(mode == CGBlendMode::sourceOut ? QPainter::CompositionMode_SourceOut
                                                                : QPainter::CompositionMode_SourceOver);
}

void QtCGContext::setShadow(CGSize offset, CGFloat blur, const CGColor& color)
{
    // The y axis is turned over here, so an offset of (0, -3) is kept as 3 units down. A negative
    // blur counts as none.
    state_.shadow = Shadow{QPointF(offset.width, -offset.height), std::max<qreal>(0, blur), toQColor(color)};
}

QRectF QtCGContext::deviceBounds(const QPainterPath& path, qreal strokeWidth) const
{
    // Twice the width covers square caps and joins.
    QRectF bounds = path.controlPointRect().adjusted(-strokeWidth, -strokeWidth, strokeWidth, strokeWidth);
    return painter_->worldTransform().mapRect(bounds);
}

void QtCGContext::paint(const QRectF& bounds, const std::function<void(QPainter&, QPointF)>& draw)
{
    if (state_.shadow && state_.shadow->color.alpha() > 0) {
        const Shadow& shadow = *state_.shadow;
        qreal sigma = shadow.blur / kBlurPerSigma;
        // Three deviations hold nearly all of a Gaussian: a blur of 10 gives a deviation of 5 and
        // a margin of 16. The device rectangle below is moved back by the offset, since a shape
        // outside the device may still throw its shadow onto it.
        qreal margin = std::ceil(3 * sigma) + 1;
        // Only the part of the copy that lands on the device is painted.
        QRectF area = bounds.adjusted(-margin, -margin, margin, margin)
                          .intersected(logicalRect(*painter_->device()).translated(-shadow.offset));
        if (!area.isEmpty()) {
            QRect aligned = area.toAlignedRect();
            qreal ratio = painter_->device()->devicePixelRatioF();
            QImage copy(QSize(int(std::ceil(aligned.width() * ratio)), int(std::ceil(aligned.height() * ratio))),
                        QImage::Format_ARGB32_Premultiplied);
            copy.setDevicePixelRatio(ratio);
            copy.fill(Qt::transparent);
            // The copy is painted at full opacity and in the default mode; the context's alpha and
            // blend mode take effect once, when the copy is drawn to the device.
            QPainter painter(&copy);
            painter.setRenderHints(painter_->renderHints());
            painter.setPen(painter_->pen());
            painter.setBrush(painter_->brush());
            // The world transform applies first, then the shift, so the device point at the top
            // left of the area falls on the copy's origin.
            painter.setWorldTransform(painter_->worldTransform() * QTransform::fromTranslate(-aligned.x(), -aligned.y()));
            draw(painter, aligned.topLeft());
            // The shape's coverage, in the shadow's colour.
            painter.resetTransform();
            // Source-in keeps the alpha of what was drawn and replaces its colour, so a
            // half-covered edge pixel gets half the shadow's alpha.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(QRectF(QPointF(0, 0), QSizeF(aligned.size())), shadow.color);
            // The painter must be done with the image before the blur changes its bytes directly.
            painter.end();
            blurImage(copy, sigma * ratio);

            painter_->save();
            // The copy's place is already in device space, so the world transform must not apply
            // to it again.
            painter_->resetTransform();
            painter_->drawImage(QPointF(aligned.topLeft()) + shadow.offset, copy);
            painter_->restore();
        }
    }
    draw(*painter_, QPointF(0, 0));
}

void QtCGContext::fillRect(const CGRect& rect)
{
    CGRect r = rect.standardized();
    QRectF area(r.origin.x, r.origin.y, r.size.width, r.size.height);
    paint(painter_->worldTransform().mapRect(area), [&](QPainter& painter, QPointF) { painter.fillRect(area, painter.brush()); });
}

void QtCGContext::strokeRect(const CGRect& rect)
{
    CGRect r = rect.standardized();
    QRectF area(r.origin.x, r.origin.y, r.size.width, r.size.height);
    QPainterPath outline;
    outline.addRect(area);
    paint(deviceBounds(outline, painter_->pen().widthF()), [&](QPainter& painter, QPointF) {
        painter.save();
        // drawRect would also fill with the current brush. The painter may be the context's own,
        // hence the save around the change.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area);
        painter.restore();
    });
}

void QtCGContext::addPath(const CGPath& path)
{
    auto point = [](CGPoint p) { return QPointF(p.x, p.y); };
    for (const CGPathElement& e : path.elements()) {
        switch (e.type) {
        case CGPathElementType::moveToPoint: path_.moveTo(point(e.points[0])); break;
        case CGPathElementType::addLineToPoint: path_.lineTo(point(e.points[0])); break;
        case CGPathElementType::addQuadCurveToPoint: path_.quadTo(point(e.points[0]), point(e.points[1])); break;
        case CGPathElementType::addCurveToPoint:
            path_.cubicTo(point(e.points[0]), point(e.points[1]), point(e.points[2]));
            break;
        case CGPathElementType::closeSubpath: path_.closeSubpath(); break;
        }
    }
}

void QtCGContext::strokePath()
{
    // Taking the path out leaves an empty one for the next drawing. The closure needs a path that
    // stays put, since it may run twice.
    QPainterPath path = std::exchange(path_, QPainterPath());
    paint(deviceBounds(path, painter_->pen().widthF()),
          [&](QPainter& painter, QPointF) { painter.strokePath(path, painter.pen()); });
}

void QtCGContext::fillPath(CGPathFillRule rule)
{
    QPainterPath path = std::exchange(path_, QPainterPath());
    path.setFillRule(rule == CGPathFillRule::evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    paint(deviceBounds(path, 0), [&](QPainter& painter, QPointF) { painter.fillPath(path, painter.brush()); });
}

void QtCGContext::clip(CGPathFillRule rule)
{
    path_.setFillRule(rule == CGPathFillRule::evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    painter_->setClipPath(path_, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    path_ = QPainterPath();
}

void QtCGContext::beginTransparencyLayer(const AuxiliaryInfo*)
{
    auto layer = std::make_unique<Layer>();
    const QPaintDevice& device = *painter_->device();
    layer->image = QImage(pixelSize(device), QImage::Format_ARGB32_Premultiplied);
    layer->image.setDevicePixelRatio(device.devicePixelRatioF());
    layer->image.fill(Qt::transparent);
    layer->painter = std::make_unique<QPainter>(&layer->image);
    QPainter& painter = *layer->painter;
    painter.setRenderHints(painter_->renderHints());
    painter.setPen(painter_->pen());
    painter.setBrush(painter_->brush());
    painter.setFont(painter_->font());
    painter.setCompositionMode(painter_->compositionMode());
    painter.setWorldTransform(painter_->worldTransform());
    // clipPath gives the path in logical coordinates, so the world transform must be set before
    // the clip is.
    if (painter_->hasClipping()) painter.setClipPath(painter_->clipPath());

    layer->outer = painter_;
    layer->outerState = state_;
    layer->savedDepth = saved_.size();
    state_.shadow.reset();
    painter_ = &painter;
    layers_.push_back(std::move(layer));
}

void QtCGContext::endTransparencyLayer()
{
    if (layers_.empty()) return;
    std::unique_ptr<Layer> layer = std::move(layers_.back());
    layers_.pop_back();
    layer->painter->end();
    painter_ = layer->outer;
    // States saved inside the layer and not restored there are dropped along with its painter.
    saved_.resize(layer->savedDepth);
    state_ = layer->outerState;
    // The outer painter still has the alpha, blend mode and clip of the beginning.
    paint(logicalRect(*painter_->device()), [&](QPainter& painter, QPointF origin) {
        painter.save();
        painter.resetTransform();
        // On the device itself the origin is (0, 0). In a shadow copy that starts at (20, 10) the
        // image is drawn at (-20, -10), so that its pixels line up with the copy.
        painter.drawImage(-origin, layer->image);
        painter.restore();
    });
}

