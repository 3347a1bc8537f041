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
    virtual ~NSScreen() = default;

    static std::vector<std::shared_ptr<NSScreen>> screens();
    // The screen of the key window, or the primary screen without one; null when there is no display.
    static std::shared_ptr<NSScreen> mainScreen();

    virtual CGRect frame() const;
    // The frame less panels and docks.
    virtual CGRect visibleFrame() const;
    virtual std::string localizedName() const;

    // Global y-down (Qt) and y-up rectangles into each other.
    static CGRect fromQtRect(const CGRect& rect);
    static CGRect toQtRect(const CGRect& rect);

    QScreen* qtScreen() const { return screen_; }

    // Device pixels per point.
    CGFloat backingScaleFactor() const;

    // Wrappers of one display are equal: `screens` and `mainScreen` make new ones at every call.
    bool isEqual(const NSScreen& other) const { return screen_ == other.screen_; }
    friend bool operator==(const NSScreen& a, const NSScreen& b) { return a.isEqual(b); }

private:
    QScreen* screen_;
};
