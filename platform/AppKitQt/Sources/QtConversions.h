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
