#pragma once
// A cubic Bézier timing curve from (0, 0) to (1, 1) through two control points.

#include <array>
#include <memory>
#include <string_view>

#include "Foundation/NSObject.h"

using CAMediaTimingFunctionName = std::string_view;

inline constexpr CAMediaTimingFunctionName kCAMediaTimingFunctionEaseIn = "easeIn";
inline constexpr CAMediaTimingFunctionName kCAMediaTimingFunctionEaseOut = "easeOut";
inline constexpr CAMediaTimingFunctionName kCAMediaTimingFunctionEaseInEaseOut = "easeInEaseOut";

class CAMediaTimingFunction : public NSObject {
public:
    CAMediaTimingFunction(float c1x, float c1y, float c2x, float c2y) : mControlPoints{c1x, c1y, c2x, c2y} {}

    // A new function of one of the names above; raises NSInvalidArgumentException for another name.
    static std::shared_ptr<CAMediaTimingFunction> functionWithName(CAMediaTimingFunctionName name);
    static std::shared_ptr<CAMediaTimingFunction> functionWithControlPoints(float c1x, float c1y, float c2x, float c2y) {
        return std::make_shared<CAMediaTimingFunction>(c1x, c1y, c2x, c2y);
    }

    // Index 0 is (0, 0), 1 and 2 are the control points, 3 is (1, 1).
    std::array<float, 2> controlPointAtIndex(size_t index) const;

private:
    std::array<float, 4> mControlPoints;
};
