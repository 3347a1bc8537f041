#pragma once
// Border lines along chosen edges of a rectangle, and an inner shadow.

#include "AppKit/NSColor.h"
#include "CoreGraphics/CGContext.h"

#include <vector>

namespace qo {

// Edges of a view's border.
struct ViewBorder {
    enum : int { left = 1, top = 2, right = 4, bottom = 8, middleX = 16, middleY = 32 };
    int rawValue = 0;
    bool contains(int member) const { return (rawValue & member) != 0; }
};

struct ViewBorderSettings {
    ViewBorder border;
    NSColor::Ptr color;
    CGFloat width = 0;
};

struct Drawing {
    Drawing() = delete;

    struct Border {
        enum : int { left = 1, top = 2, right = 4, bottom = 8, middleX = 16, middleY = 32, all = 15, middle = 48 };
        int rawValue = 0;
        bool contains(int member) const { return (rawValue & member) != 0; }
    };

    // Lines inside the rect inset by half the width; the middle lines sit half a width towards the minimum.
    static void drawBorder(Border border, const NSColor& color, CGContext& context, const CGRect& rect, CGFloat width);
    // Like drawBorder, but each edge runs the whole length of the rect.
    static void drawViewBorder(ViewBorder border, const NSColor& color, CGContext& context, CGFloat width, const CGRect& rect);
    static void drawViewBorders(const std::vector<ViewBorderSettings>& borders, CGContext& context, const CGRect& rect);
    static void drawInnerShadow(CGContext& context, const CGPath& path, const CGColor& color, CGSize offset, CGFloat blurRadius);
};

}  // namespace qo
