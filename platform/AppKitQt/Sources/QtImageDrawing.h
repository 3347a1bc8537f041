#pragma once
// Painting an NSImage with Qt: its best representation rendered at the painter's pixel density, a template
// image filled with a tint colour where it is opaque.

#include <QImage>
#include <QRectF>

#include <optional>

class NSImage;
class QColor;
class QPainter;

// The image at that many pixels: a bitmap scaled, a drawn representation run into it. Null when the image
// has nothing to draw.
QImage renderedImage(const NSImage& image, QSize pixels);

// Draws the image into a rectangle of the painter's current coordinates, upright whether or not those run
// y up. A tint replaces the colour of every drawn pixel and keeps its alpha.
void drawImage(QPainter& painter, const NSImage& image, const QRectF& target, const std::optional<QColor>& tint);
