#pragma once
// The palette of Qt widgets drawn in an appearance. Qt's own palette is always light, so a dark appearance
// gives one made from the appearance's colours: its window background with buttons a step lighter, as the light
// palette has them, its text, selection and link colours, and dimmed texts of disabled controls that still read.

#include "AppKit/NSAppearance.h"

#include <QPalette>

#include <memory>

class QWidget;

// Whether the appearance is a dark one (or matches one best).
bool isDarkAppearance(const std::shared_ptr<NSAppearance>& appearance);

// The application's palette for the widget under a light appearance (or none), else the dark one.
QPalette paletteForAppearance(const std::shared_ptr<NSAppearance>& appearance, const QWidget* widget);

// A check box's or radio button's: the same, except that under a dark appearance the box or circle has an edge
// that stands out from the window, which the style's dark edge would not.
QPalette indicatorPaletteForAppearance(const std::shared_ptr<NSAppearance>& appearance, const QWidget* widget);

// A pop-up menu's or drop-down list's: the same, except that under a dark appearance the list lies on a panel a
// step lighter than the window, as a menu stands above what it opens from.
QPalette menuPaletteForAppearance(const std::shared_ptr<NSAppearance>& appearance, const QWidget* widget);

// Gives a widget that lends its palette to the Qt widgets inside it (a window's) the palette of the appearance:
// the dark one under a dark appearance; under a light one it goes back to Qt's own, as if never given one.
void takeAppearancePalette(QWidget& widget, const std::shared_ptr<NSAppearance>& appearance);

// The same for a pop-up menu or drop-down list, with the menu palette.
void takePopUpAppearance(QWidget& popUp, const std::shared_ptr<NSAppearance>& appearance);

// The appearance of a pop-up that Qt opens from a widget (a drop-down list, a text field's menu): that of the
// nearest view it opens from, else the application's.
std::shared_ptr<NSAppearance> appearanceOfPopUp(const QWidget& popUp);

// Whether a pop-up's owner gives it its appearance each time it shows, so that it is left as it is.
void setPopUpAppearanceOwned(QWidget& popUp);
bool isPopUpAppearanceOwned(const QWidget& popUp);
