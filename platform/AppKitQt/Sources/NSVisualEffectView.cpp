/*
 * Fills just the dirty rectangle with the window background colour, reading none of the view's
 * settings; when the colour has no CGColor, nothing is painted.
 */
#include "AppKitQt/NSVisualEffectView.h"

#include "AppKit/NSColor.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitGui/QtConversions.h"

#include <QPainter>

void NSVisualEffectView::drawRect(const CGRect& dirtyRect)
{
    auto colour = NSColor::windowBackgroundColor()->cgColor();
    if (!colour) return;
    currentPainter().fillRect(QRectF(dirtyRect.origin.x, dirtyRect.origin.y, dirtyRect.size.width,
                                     dirtyRect.size.height),
                              toQColor(*colour));
}
