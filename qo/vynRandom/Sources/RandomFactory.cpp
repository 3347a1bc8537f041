/*
 * Draws numbers, points, colours and strings. 32-bit draws come straight from the arc4random
 * family, while colours go through uniformIndex and strings through a temporary
 * RandomStringGenerator. Integer ranges are checked before any draw.
 */
#include "vynRandom/RandomFactory.h"

#include "vynRandom/RandomStringGenerator.h"
#include "vynRandom/UniformDraw.h"

#include "Foundation/Precondition.h"

#include <stdlib.h>

namespace qo {

std::uint32_t RandomFactory::randomBits32() {
  std::uint32_t bits = 0;
  arc4random_buf(&bits, sizeof bits);
  return bits;
}

std::uint32_t RandomFactory::randomUInt32(std::uint32_t lower, std::uint32_t upper) {
  precondition(lower <= upper, "range bounds out of order");
  // Equal bounds pass 0, for which arc4random_uniform returns 0, so the result is lower.
  return lower + arc4random_uniform(upper - lower);
}

long RandomFactory::randomInt(long lower, long upper) {
  precondition(lower <= upper, "range bounds out of order");
  // Subtracting as unsigned avoids signed overflow. For -2 and 2 the difference is 4; a draw of 3
  // then wraps round to 1 in the addition below.
  const unsigned long difference = static_cast<unsigned long>(upper) - static_cast<unsigned long>(lower);
  precondition(difference <= 0xFFFFFFFFul, "range wider than 2^32");
  return static_cast<long>(static_cast<unsigned long>(lower) + arc4random_uniform(static_cast<std::uint32_t>(difference)));
}

CGPoint RandomFactory::randomPoint(CGFloat xLower, CGFloat xUpper, CGFloat yLower, CGFloat yUpper) {
  CGFloat x = randomValue(xLower, xUpper);
  CGFloat y = randomValue(yLower, yUpper);
  return CGPoint{x, y};
}

CGPoint RandomFactory::randomPointX(CGFloat x, CGFloat yLower, CGFloat yUpper) { return CGPoint{x, randomValue(yLower, yUpper)}; }

CGPoint RandomFactory::randomPointY(CGFloat xLower, CGFloat xUpper, CGFloat y) { return CGPoint{randomValue(xLower, xUpper), y}; }

NSColor::Ptr RandomFactory::randomColor() {
  // Drawing from 2^53 + 1 indices and dividing by 2^53 makes both 0 and 1 reachable; a double
  // holds every integer up to 2^53 exactly.
  constexpr std::uint64_t steps = std::uint64_t(1) << 53;
  auto unit = [] { return static_cast<CGFloat>(random_detail::uniformIndex(steps + 1)) / static_cast<CGFloat>(steps); };
  CGFloat hue = unit();
  CGFloat saturation = unit();
  CGFloat brightness = unit();
  return NSColor::colorWithHue(hue, saturation, brightness, 1.0);
}

std::string RandomFactory::randomString(long length) { return RandomStringGenerator().generate(length); }

}  // namespace qo
