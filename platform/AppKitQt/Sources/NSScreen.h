#pragma once
// A display, in global coordinates with y up from the bottom left of the primary screen.

#include "CoreGraphics/CGGeometry.h"

#include <memory>
#include <string>
#include <vector>

class QScreen;

class NSScreen {
public:
    explicit NSScreen(QScreen* screen) : screen_(screen) {}

    static std::vector<std::shared_ptr<NSScreen>> screens();
    // The primary screen; null when there is no display.
    static std::shared_ptr<NSScreen> mainScreen();

    CGRect frame() const;
    // The frame less panels and docks.
    CGRect visibleFrame() const;
    std::string localizedName() const;

    // Global y-down (Qt) and y-up rectangles into each other.
    static CGRect fromQtRect(const CGRect& rect);
    static CGRect toQtRect(const CGRect& rect);

    QScreen* qtScreen() const { return screen_; }

private:
    QScreen* screen_;
};
