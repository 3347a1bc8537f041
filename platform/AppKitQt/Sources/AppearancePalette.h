#pragma once
// The palette of a Qt control drawn in an appearance. Qt's own palette is always light, so a dark appearance
// gives one made from its window background, with buttons a step lighter, as the light palette has them.

#include "AppKit/NSAppearance.h"

#include <QPalette>

#include <memory>

class QWidget;

// The application's palette for the widget under a light appearance (or none), else the dark one.
QPalette paletteForAppearance(const std::shared_ptr<NSAppearance>& appearance, const QWidget* widget);

// A check box's or radio button's: the same, except that under a dark appearance the box or circle has an edge
// that stands out from the window, which the style's dark edge would not.
QPalette indicatorPaletteForAppearance(const std::shared_ptr<NSAppearance>& appearance, const QWidget* widget);
