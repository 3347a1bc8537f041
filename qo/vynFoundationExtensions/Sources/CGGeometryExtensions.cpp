/*
 * Holds the geometry helpers that are not inline: centring, printing, dictionary conversion,
 * rounding and sorting of sizes.
 */
#include "vynFoundationExtensions/CGGeometryExtensions.h"

#include "vynRuntime/Describing.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace qo {
namespace {

std::string boundsDescription(const CGRect& r) {
    return "{minX=" + describingDouble(r.minX()) + "; minY=" + describingDouble(r.minY()) +
           "; maxX=" + describingDouble(r.maxX()) + "; maxY=" + describingDouble(r.maxY()) + "}";
}

}  // namespace

// Half the spare room goes on each side: a width of 20 in a container 100 wide starts 40 in, and a
// width of 140 starts 20 before it.
CGRect centeredIn(const CGRect& r, const CGRect& container) {
    return CGRect(container.origin.x + (container.width() - r.width()) * 0.5,
                  container.origin.y + (container.height() - r.height()) * 0.5, r.size.width, r.size.height);
}

void printBounds(const CGRect& r) {
    std::string line = boundsDescription(r) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

AnyDictionary dictionaryRepresentation(CGSize s) { return AnyDictionary{{"Width", s.width}, {"Height", s.height}}; }

std::optional<CGSize> sizeWithDictionary(const AnyDictionary& dictionary) {
    const Any* width = dictionary.find("Width");
    const Any* height = dictionary.find("Height");
    if (!width || !height) return std::nullopt;
    auto w = width->doubleValue();
    auto h = height->doubleValue();
    // Tests whether each value could be read as a number, so a stored 0 is accepted.
    if (!w || !h) return std::nullopt;
    return CGSize{*w, *h};
}

bool isZero(CGSize s) {
    // min() is the smallest positive normal value, not the most negative one.
    constexpr CGFloat smallest = std::numeric_limits<CGFloat>::min();
    return s.width <= smallest && s.height <= smallest;
}

CGSize integral(CGSize s, NSAlignmentOptions options) {
    // The size is rounded as a rectangle at 0, 0, so no fractional origin affects the result.
    return NSIntegralRectWithOptions(CGRect(0, 0, s.width, s.height), options).size;
}

std::vector<CGSize> sortedByWidthThenHeight(std::vector<CGSize> sizes) {
    // Does not use the header's operator<, which is no valid sort order. (2, 3), (1, 5), (1, 4)
    // becomes (1, 4), (1, 5), (2, 3).
    std::stable_sort(sizes.begin(), sizes.end(), [](CGSize a, CGSize b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    return sizes;
}

}  // namespace qo
