#pragma once
// Random numbers, points, colours and strings from the system's secure source.
#include "AppKit/NSColor.h"
#include "CoreGraphics/CGGeometry.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <string>

namespace qo {

struct RandomFactory {
  RandomFactory() = delete;

  // Half-open [lower, upper); equal bounds give lower.
  static std::uint32_t randomUInt32(std::uint32_t lower, std::uint32_t upper);
  // Half-open [lower, upper); upper - lower must lie in [0, 2^32), or the process stops.
  static long randomInt(long lower, long upper);

  // Closed [lower, upper); both bounds can be reached.
  template <std::floating_point T>
  static T randomValue(T lower, T upper) {
    return lower + (upper - lower) * (static_cast<T>(randomBits32()) / static_cast<T>(4294967295.0));
  }
  // Rounded to the nearest integral value, halves away from zero.
  template <std::floating_point T>
  static T randomRoundedValue(T lower, T upper) {
    return std::round(randomValue(lower, upper));
  }

  // Each coordinate drawn from its closed range; a fixed coordinate is kept.
  static CGPoint randomPoint(CGFloat xLower, CGFloat xUpper, CGFloat yLower, CGFloat yUpper);
  static CGPoint randomPointX(CGFloat x, CGFloat yLower, CGFloat yUpper);
  static CGPoint randomPointY(CGFloat xLower, CGFloat xUpper, CGFloat y);

  // Hue, saturation and brightness each uniform in [0, 1]; alpha 1.
  static NSColor::Ptr randomColor();
  // Over RandomStringGenerator's default vocabulary.
  static std::string randomString(long length);

private:
  static std::uint32_t randomBits32();
};

}  // namespace qo
