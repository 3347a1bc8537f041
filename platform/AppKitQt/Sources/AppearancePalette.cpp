#include "AppKitQt/AppearancePalette.h"

#include "AppKit/NSColor.h"
#include "AppKitGui/QtConversions.h"

#include <QApplication>

namespace {

bool isDark(const std::shared_ptr<NSAppearance>& appearance)
{
    return appearance && appearance->bestMatchFromAppearancesWithNames(
                             {NSAppearanceName(NSAppearanceNameAqua), NSAppearanceName(NSAppearanceNameDarkAqua)}) ==
                             NSAppearanceName(NSAppearanceNameDarkAqua);
}

QColor windowBackground(const std::shared_ptr<NSAppearance>& appearance)
{
    QColor background(0x32, 0x32, 0x32);
    appearance->performAsCurrentDrawingAppearance([&] {
        if (auto color = NSColor::windowBackgroundColor()->cgColor()) background = toQColor(*color);
    });
    background.setAlpha(255);
    return background;
}

} // namespace

QPalette paletteForAppearance(const std::shared_ptr<NSAppearance>& appearance, const QWidget* widget)
{
    if (!isDark(appearance)) return QApplication::palette(widget);
    const QColor background = windowBackground(appearance);
    return QPalette(background.lighter(190), background);
}

QPalette indicatorPaletteForAppearance(const std::shared_ptr<NSAppearance>& appearance, const QWidget* widget)
{
    QPalette palette = paletteForAppearance(appearance, widget);
    if (!isDark(appearance)) return palette;
    const QColor background = windowBackground(appearance);
    // The style draws the edge of the box or circle from the window colour, a step darker (about two thirds of
    // its value), which on a dark window leaves no edge. A check box or radio button fills no background of its
    // own, so its window colour is free to be light enough that the edge is a mid grey that stands out from the
    // window; the box inside is a step lighter than the window, under a mark in the light text colour.
    const QColor edge = background.lighter(280);
    palette.setColor(QPalette::Window, edge.lighter(150));
    palette.setColor(QPalette::Base, background.lighter(135));
    return palette;
}
