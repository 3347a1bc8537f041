/*
 * Turns a colour's components into a Qt colour: four or more as RGBA, two as grey with alpha, any
 * other count an invalid QColor.
 */
#include "AppKitQt/QtConversions.h"

QColor toQColor(const CGColor& color)
{
    auto c = color.components();
    if (c.size() >= 4) return QColor::fromRgbF(float(c[0]), float(c[1]), float(c[2]), float(c[3]));
    if (c.size() == 2) return QColor::fromRgbF(float(c[0]), float(c[0]), float(c[0]), float(c[1]));
    return QColor();
}
