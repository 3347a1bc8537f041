/*
 * Lets tests compare the calls made by drawing code, in order, with expected strings. The
 * overrides format their arguments through the text helpers and append to one list; nothing is
 * drawn and no graphics state is kept, so a restore is recorded without undoing anything. Paths
 * are also stored whole, for checks that need exact coordinates instead of rounded text.
 */
#pragma once
// A Core Graphics context for tests: writes each call as one line of text, and keeps the paths it was given.

#include "CoreGraphics/CGContext.h"

#include <cstdio>
#include <string>
#include <vector>

namespace ondrix::testing {

class RecordingCGContext : public CGContext {
public:
    std::vector<std::string> calls;
    std::vector<CGPath> paths;

    static std::string text(CGFloat value) {
        char buffer[32];
        // %g keeps six significant digits and drops trailing zeros: 10.0 becomes "10", 0.5 stays
        // "0.5" and 1234567 becomes "1.23457e+06". Expected strings must be written in that form.
        std::snprintf(buffer, sizeof buffer, "%g", double(value));
        return buffer;
    }
    static std::string text(CGPoint p) { return "(" + text(p.x) + ", " + text(p.y) + ")"; }
    static std::string text(const CGRect& r) {
        return "(" + text(r.origin.x) + ", " + text(r.origin.y) + ", " + text(r.size.width) + ", " + text(r.size.height) + ")";
    }
    static std::string text(const CGColor& color) {
        std::string out;
        // The separator is added only once there is text before it, so components 1, 0, 0, 1 give
        // "1 0 0 1".
        for (CGFloat c : color.components()) out += (out.empty() ? "" : " ") + text(c);
        return out;
    }

    void saveGState() override { calls.push_back("save"); }
    void restoreGState() override { calls.push_back("restore"); }
    void setFillColor(const CGColor& color) override { calls.push_back("fill colour " + text(color)); }
    void setStrokeColor(const CGColor& color) override { calls.push_back("stroke colour " + text(color)); }
    void setLineWidth(CGFloat width) override { calls.push_back("line width " + text(width)); }
    void setLineCap(CGLineCap cap) override {
        calls.push_back(std::string("line cap ") + (cap == CGLineCap::round ? "round" : cap == CGLineCap::square ? "square" : "butt"));
    }
    void setLineDash(CGFloat phase, const std::vector<CGFloat>& lengths) override {
        std::string line = "line dash " + text(phase);
        for (CGFloat length : lengths) line += " " + text(length);
        calls.push_back(line);
    }
    void setAlpha(CGFloat alpha) override { calls.push_back("alpha " + text(alpha)); }
    void setBlendMode(CGBlendMode mode) override {
        // Modes other than sourceOut are all written as "normal".
        calls.push_back(std::string("blend ") + (mode == CGBlendMode::sourceOut ? "source out" : "normal"));
    }
    void setShadow(CGSize offset, CGFloat blur, const CGColor& color) override {
        // The offset is passed as a point to get the "(x, y)" form: offset 0, -2 and blur 3 begin
        // the line "shadow (0, -2) 3".
        calls.push_back("shadow " + text(CGPoint{offset.width, offset.height}) + " " + text(blur) + " " + text(color));
    }
    void fillRect(const CGRect& rect) override { calls.push_back("fill rect " + text(rect)); }
    void strokeRect(const CGRect& rect) override { calls.push_back("stroke rect " + text(rect)); }
    void beginPath() override { calls.push_back("begin path"); }
    void addPath(const CGPath& path) override {
        std::string line = "add path";
        for (const CGPathElement& e : path.elements()) {
            // Indexed by the element type's numeric value, so the order here must match that
            // enumeration. A move to 0, 0 and a line to 10, 5 give "add path move (0, 0) line (10,
            // 5)".
            static const char* names[] = {" move", " line", " quad", " curve", " close"};
            line += names[int(e.type)];
            for (size_t i = 0; i < e.pointCount(); ++i) line += " " + text(e.points[i]);
        }
        calls.push_back(line);
        paths.push_back(path);
    }
    void strokePath() override { calls.push_back("stroke"); }
    // The fill rule is not written, so both rules give the same line; the same goes for clip.
    void fillPath(CGPathFillRule) override { calls.push_back("fill"); }
    void clip(CGPathFillRule) override { calls.push_back("clip"); }
    void beginTransparencyLayer(const AuxiliaryInfo*) override { calls.push_back("begin layer"); }
    void endTransparencyLayer() override { calls.push_back("end layer"); }
};

}  // namespace ondrix::testing
