#pragma once
// Reading grabs: the pixels near a colour, where a view's rectangle lands in a grab of another view, and the
// colour that a translucent colour shows over a background.
#include "AppKit/NSColor.h"
#include "AppKit/NSColorSpace.h"
#include "AppKitQt/NSView.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ondrix::test {

// Pixels within the tolerance of the colour.
inline int countNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance)
{
    int count = 0;
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), image.height() - 1); ++y)
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), image.width() - 1); ++x) {
            QColor seen = image.pixelColor(x, y);
            if (std::abs(seen.red() - colour.red()) <= tolerance && std::abs(seen.green() - colour.green()) <= tolerance &&
                std::abs(seen.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    return count;
}

// The area of a rectangle of `from` in a grab of another view.
inline QRect areaIn(NSView& grabbed, NSView& from, const CGRect& rect)
{
    CGPoint a = from.convertPointToView(rect.origin, &grabbed);
    CGPoint b = from.convertPointToView(CGPoint(rect.maxX(), rect.maxY()), &grabbed);
    if (!grabbed.isFlipped()) {
        a.y = grabbed.bounds().size.height - a.y;
        b.y = grabbed.bounds().size.height - b.y;
    }
    return QRect(QPoint(int(std::min(a.x, b.x)), int(std::min(a.y, b.y))), QPoint(int(std::max(a.x, b.x)), int(std::max(a.y, b.y))));
}

// The colour over the background, as the screen shows it.
inline QColor over(const NSColor::Ptr& colour, const QColor& background)
{
    CGFloat r = 0, g = 0, b = 0, a = 0;
    colour->colorUsingType(NSColor::ColorType::componentBased)->colorUsingColorSpace(NSColorSpace::sRGBColorSpace())->getRed(r, g, b, a);
    auto mix = [a](CGFloat top, int bottom) { return int(std::lround(top * 255 * a + bottom * (1 - a))); };
    return QColor(mix(r, background.red()), mix(g, background.green()), mix(b, background.blue()));
}

}  // namespace ondrix::test
