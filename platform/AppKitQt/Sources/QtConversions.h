#pragma once
// Conversions between the platform's values and Qt's.

#include "CoreGraphics/CGColor.h"
#include "CoreGraphics/CGGeometry.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <string>

QColor toQColor(const CGColor& color);
inline QString toQString(const std::string& text) { return QString::fromStdString(text); }
inline QRect toQRect(const CGRect& rect)
{
    CGRect r = rect.standardized();
    return QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height).toAlignedRect();
}

class NSFont;
class NSImage;
class QFont;
class QImage;

// The Qt font that draws an NSFont; points are pixels.
QFont toQFont(const NSFont& font);
// The image drawn at `scale` pixels a point, from its best representation; a null image when it has none.
QImage toQImage(const NSImage& image, qreal scale = 1);
