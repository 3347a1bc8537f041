/*
 * Handles NaN and infinities first, then lets std::to_chars choose the shortest digits in fixed or
 * scientific form.
 */
#include "Foundation/NumberDescription.h"

#include <charconv>
#include <cmath>

std::string doubleDescription(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    double magnitude = std::fabs(value);
    bool exponent = magnitude != 0 && (magnitude < 1e-4 || magnitude >= 9007199254740992.0);
    char buffer[64];
    auto format = exponent ? std::chars_format::scientific : std::chars_format::fixed;
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, format).ptr;
    std::string text(buffer, end);
    // Fixed output of a whole number has no point: 100 comes out as "100" and becomes "100.0".
    if (!exponent && text.find('.') == std::string::npos) text += ".0";
    return text;
}
