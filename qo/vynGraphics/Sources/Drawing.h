#pragma once
// Border lines along chosen edges of a rectangle, and an inner shadow.

#include "AppKit/NSColor.h"
#include "CoreGraphics/CGContext.h"
#include "Foundation/Mirror.h"

#include <string>
#include <vector>

namespace qo {

// Edges of a view's border.
struct ViewBorder {
    enum : int { left = 1, top = 2, right = 4, bottom = 8, middleX = 16, middleY = 32 };
    int rawValue = 0;
    // True when every edge of `members` is in the set; an empty `members` is in every set.
    bool contains(int members) const { return (rawValue & members) == members; }
    // One Boolean child per edge: "Left", "Top", "Right", "Bottom", "MiddleX", "MiddleY".
    Mirror customMirror() const;
    // The reflection as text: ViewBorder(Left: true, Top: false, ...).
    std::string description() const;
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
        // True when every edge of `members` is in the set; an empty `members` is in every set.
        bool contains(int members) const { return (rawValue & members) == members; }
        // One Boolean child per edge: "left", "top", "right", "bottom", "middleX", "middleY".
        Mirror customMirror() const;
        // The reflection as text: Border(left: true, top: false, ...).
        std::string description() const;
    };

    // Lines inside the rect inset by half the width; the middle lines sit half a width towards the minimum.
    static void drawBorder(Border border, const NSColor& color, CGContext& context, const CGRect& rect, CGFloat width);
    // Like drawBorder, but each edge runs the whole length of the rect.
    static void drawViewBorder(ViewBorder border, const NSColor& color, CGContext& context, CGFloat width, const CGRect& rect);
    static void drawViewBorders(const std::vector<ViewBorderSettings>& borders, CGContext& context, const CGRect& rect);
    static void drawInnerShadow(CGContext& context, const CGPath& path, const CGColor& color, CGSize offset, CGFloat blurRadius);
};

}  // namespace qo
