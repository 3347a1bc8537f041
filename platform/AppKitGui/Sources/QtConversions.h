#pragma once
// Conversions between the platform's values and Qt's.

#include "AppKit/NSParagraphStyle.h"
#include "CoreGraphics/CGColor.h"
#include "CoreGraphics/CGGeometry.h"
#include "Foundation/NSString.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <string>

QColor toQColor(const CGColor& color);
inline QString toQString(const std::string& text) { return QString::fromStdString(text); }
inline QString toQString(const NSString& text)
{
    const auto& units = text.utf16();
    return QString::fromUtf16(units.data(), qsizetype(units.size()));
}
// Natural and justified text run from the left.
inline Qt::Alignment toQtAlignment(NSTextAlignment alignment)
{
    switch (alignment) {
    case NSTextAlignment::center: return Qt::AlignHCenter;
    case NSTextAlignment::right: return Qt::AlignRight;
    case NSTextAlignment::justified: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}
inline QRect toQRect(const CGRect& rect)
{
    CGRect r = rect.standardized();
    return QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height).toAlignedRect();
}

class NSFont;
class NSImage;
class QFont;
class QImage;

// The Qt font that draws an NSFont; points are pixels, times `scale`.
QFont toQFont(const NSFont& font, qreal scale = 1);
// The image drawn at `scale` pixels a point, from its best representation; a null image when it has none.
QImage toQImage(const NSImage& image, qreal scale = 1);
