/*
 * Geometry values whose methods are const and answer new values instead of changing their object.
 * Rectangle arithmetic works on the smaller and larger edges, so the sign of a stored size does
 * not matter to it. An infinite origin marks the null rectangle: intersection and insetBy answer
 * it when nothing is left, and unionWith skips it.
 */
#pragma once
// Core Graphics geometry values: points, sizes, rectangles and edge offsets in double precision.

#include <algorithm>
#include <cmath>
#include <string>

using CGFloat = double;

struct CGPoint {
    CGFloat x = 0;
    CGFloat y = 0;

    static constexpr CGPoint zero() { return {}; }
    friend constexpr bool operator==(const CGPoint&, const CGPoint&) = default;
};

struct CGSize {
    CGFloat width = 0;
    CGFloat height = 0;

    static constexpr CGSize zero() { return {}; }
    friend constexpr bool operator==(const CGSize&, const CGSize&) = default;
};

struct CGVector {
    CGFloat dx = 0;
    CGFloat dy = 0;
    friend constexpr bool operator==(const CGVector&, const CGVector&) = default;
};

// A rectangle; a negative width or height is allowed and normalised by the accessors, as on the platform.
struct CGRect {
    CGPoint origin;
    CGSize size;

    constexpr CGRect() = default;
    constexpr CGRect(CGPoint origin, CGSize size) : origin(origin), size(size) {}
    constexpr CGRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height) : origin{x, y}, size{width, height} {}

    static constexpr CGRect zero() { return {}; }
    // Differs from zero(), which is an empty rectangle at a real position and still stretches a
    // union to include the origin.
    static CGRect null() { return CGRect(INFINITY, INFINITY, 0, 0); }

    CGRect standardized() const {
        CGRect r = *this;
        // Moves the origin to the smaller edge before flipping the sign: x 10 with width -4
        // becomes x 6 with width 4.
        if (r.size.width < 0) { r.origin.x += r.size.width; r.size.width = -r.size.width; }
        if (r.size.height < 0) { r.origin.y += r.size.height; r.size.height = -r.size.height; }
        return r;
    }
    CGFloat minX() const { return std::min(origin.x, origin.x + size.width); }
    CGFloat maxX() const { return std::max(origin.x, origin.x + size.width); }
    // Holds for a negative width too, since half of it leads from the origin to the middle either
    // way.
    CGFloat midX() const { return origin.x + size.width / 2; }
    CGFloat minY() const { return std::min(origin.y, origin.y + size.height); }
    CGFloat maxY() const { return std::max(origin.y, origin.y + size.height); }
    CGFloat midY() const { return origin.y + size.height / 2; }
    CGFloat width() const { return std::fabs(size.width); }
    CGFloat height() const { return std::fabs(size.height); }
    // One infinite coordinate is enough, and the size is not looked at.
    bool isNull() const { return std::isinf(origin.x) || std::isinf(origin.y); }
    bool isEmpty() const { return isNull() || size.width == 0 || size.height == 0; }

    // The minimum edges belong to the rectangle and the maximum edges do not, so tiles that share
    // an edge never both claim a point.
    bool contains(CGPoint p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool contains(const CGRect& r) const {
        // Unlike the point test, the maximum edges may coincide, so a rectangle contains itself.
        return !r.isNull() && r.minX() >= minX() && r.maxX() <= maxX() && r.minY() >= minY() && r.maxY() <= maxY();
    }
    // Rectangles that merely touch count as intersecting, because their shared edge is a
    // zero-width or zero-height result and not null.
    bool intersects(const CGRect& r) const { return !intersection(r).isNull(); }

    CGRect offsetBy(CGFloat dx, CGFloat dy) const { return CGRect(origin.x + dx, origin.y + dy, size.width, size.height); }
    CGRect insetBy(CGFloat dx, CGFloat dy) const {
        CGRect r = standardized();
        r.origin.x += dx; r.origin.y += dy; r.size.width -= 2 * dx; r.size.height -= 2 * dy;
        // An inset of exactly half the side leaves a zero size, which is kept; a width of 10 inset
        // by 6 would be -2 and gives null.
        if (r.size.width < 0 || r.size.height < 0) return null();
        return r;
    }
    CGRect intersection(const CGRect& r) const {
        if (isNull() || r.isNull()) return null();
        CGFloat x1 = std::max(minX(), r.minX()), x2 = std::min(maxX(), r.maxX());
        CGFloat y1 = std::max(minY(), r.minY()), y2 = std::min(maxY(), r.maxY());
        if (x2 < x1 || y2 < y1) return null();
        return CGRect(x1, y1, x2 - x1, y2 - y1);
    }
    CGRect unionWith(const CGRect& r) const {
        if (isNull()) return r;
        if (r.isNull()) return *this;
        CGFloat x1 = std::min(minX(), r.minX()), x2 = std::max(maxX(), r.maxX());
        CGFloat y1 = std::min(minY(), r.minY()), y2 = std::max(maxY(), r.maxY());
        return CGRect(x1, y1, x2 - x1, y2 - y1);
    }
    CGRect integral() const {
        // Infinite edges would subtract to NaN in the size below.
        if (isNull()) return *this;
        CGFloat x1 = std::floor(minX()), y1 = std::floor(minY());
        CGFloat x2 = std::ceil(maxX()), y2 = std::ceil(maxY());
        return CGRect(x1, y1, x2 - x1, y2 - y1);
    }

    // Compares the stored fields, so (10, 10, -4, 6) differs from its standardised form (6, 10, 4,
    // 6) although both cover the same area.
    friend constexpr bool operator==(const CGRect&, const CGRect&) = default;
};

// Readable texts in the platform's debug form: "(1.0, 2.0)", "(3.0, 4.0)", "(1.0, 2.0, 3.0, 4.0)".
std::string toString(CGPoint point);
std::string toString(CGSize size);
std::string toString(const CGRect& rect);
