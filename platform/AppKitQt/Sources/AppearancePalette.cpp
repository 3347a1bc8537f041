#include "AppKitQt/AppearancePalette.h"

#include "AppKit/NSColor.h"
#include "AppKitGui/QtConversions.h"

#include <QApplication>

QPalette paletteForAppearance(const std::shared_ptr<NSAppearance>& appearance, const QWidget* widget)
{
    bool dark = appearance &&
                appearance->bestMatchFromAppearancesWithNames(
                    {NSAppearanceName(NSAppearanceNameAqua), NSAppearanceName(NSAppearanceNameDarkAqua)}) ==
                    NSAppearanceName(NSAppearanceNameDarkAqua);
    if (!dark) return QApplication::palette(widget);
    QColor background(0x32, 0x32, 0x32);
    appearance->performAsCurrentDrawingAppearance([&] {
        if (auto color = NSColor::windowBackgroundColor()->cgColor()) background = toQColor(*color);
    });
    background.setAlpha(255);
    return QPalette(background.lighter(190), background);
}
