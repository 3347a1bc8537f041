#pragma once
// A region of a view whose owner hears the mouse entering and leaving it.

#include "CoreGraphics/CGGeometry.h"
#include "Foundation/Badge.h"

#include <memory>

class NSResponder;
class NSView;

class NSTrackingArea {
public:
    struct Options {
        static constexpr unsigned mouseEnteredAndExited = 0x01;
        static constexpr unsigned mouseMoved = 0x02;
        static constexpr unsigned activeInKeyWindow = 0x20;
        static constexpr unsigned activeInActiveApp = 0x40;
        static constexpr unsigned activeAlways = 0x80;
        static constexpr unsigned inVisibleRect = 0x200;
    };

    // `rect` is in the bounds of the view the area is added to; the owner is not kept alive.
    NSTrackingArea(const CGRect& rect, unsigned options, NSResponder* owner)
        : rect_(rect), options_(options), owner_(owner)
    {
    }

    CGRect rect() const { return rect_; }
    unsigned options() const { return options_; }
    NSResponder* owner() const { return owner_; }

    // For the view the area is added to: whether the pointer was inside the area when it last looked.
    bool isInside(Badge<NSView>) const { return inside_; }
    void setInside(Badge<NSView>, bool inside) { inside_ = inside; }

private:
    CGRect rect_;
    unsigned options_;
    NSResponder* owner_;
    bool inside_ = false;
};
