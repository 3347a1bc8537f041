/*
 * Turns the three known curve names into cubic control points and reads a curve's points back by
 * index. A name or index outside the known set raises an exception, so callers get no fallback
 * curve or point.
 */
#include "QuartzCore/CAMediaTimingFunction.h"

#include "Foundation/NSException.h"

#include <string>

std::shared_ptr<CAMediaTimingFunction> CAMediaTimingFunction::functionWithName(CAMediaTimingFunctionName name) {
    if (name == kCAMediaTimingFunctionEaseIn) return functionWithControlPoints(0.42f, 0, 1, 1);
    if (name == kCAMediaTimingFunctionEaseOut) return functionWithControlPoints(0, 0, 0.58f, 1);
    if (name == kCAMediaTimingFunctionEaseInEaseOut) return functionWithControlPoints(0.42f, 0, 0.58f, 1);
    NSException::raise(NSInvalidArgumentException, "Unknown timing function name \"" + std::string(name) + "\"");
}

std::array<float, 2> CAMediaTimingFunction::controlPointAtIndex(size_t index) const {
    // The stored array is flat, x before y: index 2 reads elements 2 and 3, which for easeOut
    // gives {0.58, 1}.
    switch (index) {
    case 0: return {0, 0};
    case 1: return {mControlPoints[0], mControlPoints[1]};
    case 2: return {mControlPoints[2], mControlPoints[3]};
    case 3: return {1, 1};
    }
    NSException::raise(NSRangeException, "Timing functions have four control points, not " + std::to_string(index + 1));
}
