/*
 * Computes flat lists of points for triangle drawing. The disc's rim points come from cosine and
 * sine at equal angles from 0, and both rectangle overloads end in one fixed six-point order.
 */
#include "vynGraphics/CircleVertex.h"

#include <cmath>

namespace qo {

std::vector<Vertex> CircleVertex::vertices(int count) const {
    if (count <= 0) return {Vertex{0, 0}};
    std::vector<Vertex> list;
    list.reserve(2 * size_t(count));
    const float step = (360.0f / float(count)) * 3.1415925f / 180.0f;
    auto rim = [&](int i) {
        float angle = float(i) * step;
        return Vertex{std::cos(angle) * radius + x, std::sin(angle) * radius + y};
    };
    list.push_back(rim(0));
    for (int i = 1; i < count; ++i) {
        list.push_back(rim(i));
        // With count 4 the list is r0, r1, centre, r2, r3, centre, r0; any three neighbours in it
        // form a triangle of the disc.
        if (i % 2 == 1) list.push_back({x, y});
    }
    list.push_back(rim(0));
    return list;
}

std::vector<Vertex> VertexFactory::vertices(float minX, float maxX, float minY, float maxY) {
    return {{minX, minY}, {minX, maxY}, {maxX, maxY}, {minX, minY}, {maxX, maxY}, {maxX, minY}};
}

std::vector<Vertex> VertexFactory::vertices(const CGRect& rect) {
    return vertices(float(rect.minX()), float(rect.maxX()), float(rect.minY()), float(rect.maxY()));
}

}  // namespace qo
