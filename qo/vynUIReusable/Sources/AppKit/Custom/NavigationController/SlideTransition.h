#pragma once
// What the navigation bar and controller share of their transitions: one animation group with implicit
// animation allowed, and the frame one width to the right, where a view slides in from and out to.

#include "CoreGraphics/CGGeometry.h"
#include "QuartzCore/CAMediaTimingFunction.h"

#include <functional>
#include <memory>

namespace qo::navigation_detail {

constexpr double pushDuration = 0.2;
constexpr double popDuration = 0.23;

inline CGRect movedRight(const CGRect& rect)
{
    return CGRect(rect.origin.x + rect.size.width, rect.origin.y, rect.size.width, rect.size.height);
}

void runTransition(double duration, std::shared_ptr<CAMediaTimingFunction> timing, const std::function<void()>& changes,
                   std::function<void()> completion);

}  // namespace qo::navigation_detail
