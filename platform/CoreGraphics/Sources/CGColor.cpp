/*
 * Builds colours from a colour space and a list of components with alpha at the end, and hands out
 * the spaces themselves. Each space is one shared object for the whole process, created on first
 * use. That sharing carries the comparison of colours, which looks at the identity of the space
 * and not at its name or model.
 */
#include "CoreGraphics/CGColor.h"

#include <algorithm>
#include <stdexcept>

namespace {

using Space = std::shared_ptr<const CGColorSpace>;

// A local static is initialised once, even with several threads calling, so callers get the same
// pointer.
const Space& sRGBSpace() {
    static const Space space = std::make_shared<CGColorSpace>(std::string(kCGColorSpaceSRGB), CGColorSpaceModel::rgb);
    return space;
}
const Space& genericRGBSpace() {
    static const Space space =
        std::make_shared<CGColorSpace>(std::string(kCGColorSpaceGenericRGB), CGColorSpaceModel::rgb);
    return space;
}
const Space& genericGraySpace() {
    static const Space space =
        std::make_shared<CGColorSpace>(std::string(kCGColorSpaceGenericGray), CGColorSpaceModel::monochrome);
    return space;
}
const Space& genericGrayGamma22Space() {
    static const Space space =
        std::make_shared<CGColorSpace>(std::string(kCGColorSpaceGenericGrayGamma2_2), CGColorSpaceModel::monochrome);
    return space;
}

}  // namespace

// An unknown name gives null, which the colour's constructor turns into an exception. The device
// spaces have no name and cannot be had this way.
std::shared_ptr<const CGColorSpace> CGColorSpace::named(std::string_view name) {
    if (name == kCGColorSpaceSRGB) return sRGBSpace();
    if (name == kCGColorSpaceGenericRGB) return genericRGBSpace();
    if (name == kCGColorSpaceGenericGray) return genericGraySpace();
    if (name == kCGColorSpaceGenericGrayGamma2_2) return genericGrayGamma22Space();
    return nullptr;
}

// A separate object from sRGB, so equal components in the two spaces still make unequal colours.
std::shared_ptr<const CGColorSpace> CGColorSpace::deviceRGB() {
    static const Space space = std::make_shared<CGColorSpace>(std::nullopt, CGColorSpaceModel::rgb);
    return space;
}

std::shared_ptr<const CGColorSpace> CGColorSpace::deviceGray() {
    static const Space space = std::make_shared<CGColorSpace>(std::nullopt, CGColorSpaceModel::monochrome);
    return space;
}

CGColor::CGColor(std::shared_ptr<const CGColorSpace> space, std::span<const CGFloat> components)
    : mSpace(std::move(space)) {
    // Comes before the count is checked, as that check reads the space.
    if (!mSpace) throw std::invalid_argument("CGColor needs a colour space");
    // An RGB space takes 3 + 1 = 4 values and a grey one 1 + 1 = 2; any other number throws.
    if (components.size() != mSpace->numberOfComponents() + 1) {
        throw std::invalid_argument("CGColor: " + std::to_string(components.size()) + " components for a space of " +
                                    std::to_string(mSpace->numberOfComponents()) + " plus alpha");
    }
    mCount = components.size();
    std::copy(components.begin(), components.end(), mComponents.begin());
}

CGColor CGColor::sRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    const CGFloat components[] = {red, green, blue, alpha};
    return CGColor(sRGBSpace(), components);
}

CGColor CGColor::genericRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    const CGFloat components[] = {red, green, blue, alpha};
    return CGColor(genericRGBSpace(), components);
}

CGColor CGColor::genericGray(CGFloat gray, CGFloat alpha) {
    const CGFloat components[] = {gray, alpha};
    return CGColor(genericGraySpace(), components);
}

CGColor CGColor::copyWithAlpha(CGFloat alpha) const {
    CGColor copy = *this;
    // Alpha is the last value in use: index 3 for RGB, 1 for grey.
    copy.mComponents[mCount - 1] = alpha;
    return copy;
}

// Components must match exactly, without a tolerance.
bool operator==(const CGColor& a, const CGColor& b) {
    return a.mSpace == b.mSpace && std::equal(a.components().begin(), a.components().end(), b.components().begin(),
                                              b.components().end());
}
