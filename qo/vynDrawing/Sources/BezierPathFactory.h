#pragma once
// Closed triangles that fill a size, pointing one of four ways (in a flipped space, `up` points up).

#include "AppKit/NSBezierPath.h"

#include <array>
#include <memory>

namespace qo {

struct BezierPathFactory {
    BezierPathFactory() = delete;

    enum class TriangleOrientation { up = 0, down = 1, left = 2, right = 3 };
    static constexpr std::array<TriangleOrientation, 4> allOrientations{TriangleOrientation::up, TriangleOrientation::down,
                                                                        TriangleOrientation::left, TriangleOrientation::right};

    static std::shared_ptr<NSBezierPath> triangle(TriangleOrientation orientation, CGSize size);
};

}  // namespace qo
