#pragma once
// An AppKit path as a Core Graphics path, element by element.

#include "AppKit/NSBezierPath.h"

namespace qo {

CGMutablePath cgPath(const NSBezierPath& path);
// Appends a line to the point (lineToPoint:).
inline void lineTo(NSBezierPath& path, CGPoint point) { path.lineToPoint(point); }

}  // namespace qo
