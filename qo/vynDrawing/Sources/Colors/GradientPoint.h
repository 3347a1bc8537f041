#pragma once
// A colour stop of a gradient, and the scalar types colour components are delivered in.

#include "CoreGraphics/CGGeometry.h"

#include <array>
#include <concepts>

namespace qo {

template <class Color>
struct GradientPoint {
    CGFloat location = 0;
    Color color;

    GradientPoint(CGFloat location, Color color) : location(location), color(std::move(color)) {}
};

// CGFloat and double take a component as it is; float rounds it to single precision.
template <class T>
concept RGBAColorConvertible = std::floating_point<T> && std::constructible_from<T, CGFloat>;

template <RGBAColorConvertible T>
std::array<T, 3> makeTriple(CGFloat first, CGFloat second, CGFloat third) {
    return {static_cast<T>(first), static_cast<T>(second), static_cast<T>(third)};
}

}  // namespace qo
