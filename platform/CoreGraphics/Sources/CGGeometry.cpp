#include "CoreGraphics/CGGeometry.h"

#include <charconv>

namespace {

// Shortest text that reads back as the same double, always with a fractional part ("1.0", "0.5").
std::string number(CGFloat value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

std::string toString(CGPoint point) { return "(" + number(point.x) + ", " + number(point.y) + ")"; }

std::string toString(CGSize size) { return "(" + number(size.width) + ", " + number(size.height) + ")"; }

std::string toString(const CGRect& rect) {
    return "(" + number(rect.origin.x) + ", " + number(rect.origin.y) + ", " + number(rect.size.width) + ", " +
           number(rect.size.height) + ")";
}
