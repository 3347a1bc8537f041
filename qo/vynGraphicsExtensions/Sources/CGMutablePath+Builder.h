#pragma once
// Appends straight lines across a rectangle to a path it holds (not a copy).

#include "CoreGraphics/CGPath.h"
#include "vynTypes/InstanceHolder.h"

#include <functional>

namespace qo {

enum class NDiagonalLine { bottomLeftToTopRight, topLeftToBottomRight };

class CGMutablePathAsBuilder : public InstanceHolder<std::reference_wrapper<CGMutablePath>> {
public:
    using InstanceHolder::InstanceHolder;

    // From (x, minY) to (x, maxY).
    virtual void addVerticalLine(const CGRect& rect, CGFloat x);
    // From (minX, y) to (maxX, y).
    virtual void addHorizontalLine(const CGRect& rect, CGFloat y);
    // Corner to corner: (minX, maxY) to (maxX, minY), or (minX, minY) to (maxX, maxY).
    virtual void addDiagonalLine(NDiagonalLine line, const CGRect& rect);

private:
    void addLine(CGPoint from, CGPoint to);
};

inline CGMutablePathAsBuilder builder(CGMutablePath& path) { return CGMutablePathAsBuilder(std::ref(path)); }

}  // namespace qo
