/*
 * Strokes lines along selected edges of a rectangle, describes edge sets as text, and paints a
 * shadow on the inside of a path. Both kinds of border take the same two steps: one helper turns
 * the set and the rect into lines, the other strokes them in a saved graphics state. Descriptions
 * are made from the reflection, so the two stay in step.
 */
#include "vynGraphics/Drawing.h"

#include "vynDrawing/Colors/RGBAColor.h"
#include "vynGraphicsExtensions/CGContext+Helpers.h"

#include <array>
#include <utility>

namespace qo {

namespace {

using Line = std::pair<CGPoint, CGPoint>;

// Lines in drawing order: top, right, bottom, left, middleX, middleY.
void strokeLines(const std::vector<Line>& lines, const NSColor& color, CGContext& context, CGFloat width) {
    RGBAColor rgba(color);
    context.saveGState();
    // Square caps add half the width at both ends. For a rect from 0 to 100 and width 4, the inset
    // top line runs from 2 to 98 and its caps reach 0 and 100, which closes the corners.
    context.setLineCap(CGLineCap::square);
    context.beginPath();
    CGMutablePath path;
    for (const auto& [from, to] : lines) {
        path.moveTo(from);
        path.addLineTo(to);
    }
    context.addPath(path);
    setStrokeColor(context, rgba);
    context.setLineWidth(width);
    context.strokePath();
    context.restoreGState();
}

template <class Set>
std::vector<Line> borderLines(Set border, const CGRect& r, CGFloat width, bool fullLength) {
    CGRect i = r.insetBy(width / 2, width / 2);
    CGFloat h = width / 2;
    // The extent along an edge: the inset rect's, or the whole rect's.
    const CGRect& e = fullLength ? r : i;
    std::vector<Line> lines;
    if (border.contains(Set::top)) lines.push_back({{e.minX(), i.minY()}, {e.maxX(), i.minY()}});
    if (border.contains(Set::right)) lines.push_back({{i.maxX(), e.minY()}, {i.maxX(), e.maxY()}});
    if (border.contains(Set::bottom)) lines.push_back({{e.maxX(), i.maxY()}, {e.minX(), i.maxY()}});
    if (border.contains(Set::left)) lines.push_back({{i.minX(), e.maxY()}, {i.minX(), e.minY()}});
    // Shifted by half the width, the stroke ends at the centre: with midX 50 and width 4 the line
    // lies at 48 and covers 46 to 50.
    if (border.contains(Set::middleX)) lines.push_back({{r.midX() - h, e.minY()}, {r.midX() - h, e.maxY()}});
    if (border.contains(Set::middleY)) lines.push_back({{e.minX(), r.midY() - h}, {e.maxX(), r.midY() - h}});
    return lines;
}

// The edges in the order of their bits, with the labels of each set's reflection.
struct EdgeLabels {
    std::array<const char*, 6> viewBorder;
    std::array<const char*, 6> border;
};
constexpr EdgeLabels edgeLabels{{"Left", "Top", "Right", "Bottom", "MiddleX", "MiddleY"},
                                {"left", "top", "right", "bottom", "middleX", "middleY"}};

Mirror edgesMirror(const char* type, const std::array<const char*, 6>& labels, int rawValue) {
    std::vector<Mirror::Child> children;
    // The index is also the bit number, so the labels must keep the order of the enum values:
    // rawValue 5 is 1 + 4 and marks left and right.
    for (std::size_t bit = 0; bit < labels.size(); ++bit)
        children.push_back({labels[bit], Any(bool(rawValue & (1 << bit)))});
    return Mirror(type, std::move(children), Mirror::DisplayStyle::structure);
}

std::string mirrorText(const Mirror& mirror) {
    std::string text = mirror.subjectType() + "(";
    for (std::size_t i = 0; i < mirror.children().size(); ++i) {
        const auto& child = mirror.children()[i];
        if (i > 0) text += ", ";
        text += child.label.value_or("") + ": " + (child.value.boolValue().value_or(false) ? "true" : "false");
    }
    return text + ")";
}

}  // namespace

Mirror ViewBorder::customMirror() const { return edgesMirror("ViewBorder", edgeLabels.viewBorder, rawValue); }

std::string ViewBorder::description() const { return mirrorText(customMirror()); }

Mirror Drawing::Border::customMirror() const { return edgesMirror("Border", edgeLabels.border, rawValue); }

std::string Drawing::Border::description() const { return mirrorText(customMirror()); }

void Drawing::drawBorder(Border border, const NSColor& color, CGContext& context, const CGRect& rect, CGFloat width) {
    strokeLines(borderLines(border, rect, width, false), color, context, width);
}

void Drawing::drawViewBorder(ViewBorder border, const NSColor& color, CGContext& context, CGFloat width, const CGRect& rect) {
    strokeLines(borderLines(border, rect, width, true), color, context, width);
}

void Drawing::drawViewBorders(const std::vector<ViewBorderSettings>& borders, CGContext& context, const CGRect& rect) {
    // Drawn in list order, so a later border covers an earlier one where they meet. The colour is
    // dereferenced and must not be null.
    for (const auto& settings : borders) drawViewBorder(settings.border, *settings.color, context, settings.width, rect);
}

void Drawing::drawInnerShadow(CGContext& context, const CGPath& path, const CGColor& color, CGSize offset, CGFloat blurRadius) {
    // Fill and shadow are drawn opaque, and the colour's own alpha is applied once to the finished
    // layer through setAlpha, which therefore has to come before the layer begins.
    CGColor opaque = color.copyWithAlpha(1);
    performSavingGState(context, [] { return true; }, [&] {
        context.addPath(path);
        context.clip(CGPathFillRule::winding);
        context.setAlpha(color.alpha());
        transparencyLayer(context, nullptr, [&] {
            context.setShadow(offset, blurRadius, opaque);
            // Source-out keeps new paint where the layer is still empty. The shadow lands first
            // and cuts the fill away, leaving colour along the edges that the shifted, blurred
            // shadow does not cover; a shift to the right leaves a band at the left.
            context.setBlendMode(CGBlendMode::sourceOut);
            context.setFillColor(opaque);
            context.addPath(path);
            context.fillPath(CGPathFillRule::winding);
        });
    });
}

}  // namespace qo
