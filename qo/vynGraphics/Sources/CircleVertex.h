#pragma once
// Vertex lists for drawing with triangles: a disc as a triangle strip, a rectangle as two triangles.

#include "CoreGraphics/CGGeometry.h"

#include <array>
#include <vector>

namespace qo {

using Vertex = std::array<float, 2>;

class CircleVertex {
public:
    CircleVertex(float x, float y, float radius) : x(x), y(y), radius(radius) {}
    virtual ~CircleVertex() = default;

    // Rim point 0, then each further rim point with the centre after every odd one, then rim point 0 again.
    // A count of 0 or less gives the single vertex (0, 0).
    virtual std::vector<Vertex> vertices(int count) const;

    const float x;
    const float y;
    const float radius;
};

struct VertexFactory {
    VertexFactory() = delete;

    // (minX, minY), (minX, maxY), (maxX, maxY), (minX, minY), (maxX, maxY), (maxX, minY).
    static std::vector<Vertex> vertices(float minX, float maxX, float minY, float maxY);
    static std::vector<Vertex> vertices(const CGRect& rect);
};

}  // namespace qo
