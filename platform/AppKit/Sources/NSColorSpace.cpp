#include "AppKit/NSColorSpace.h"


const NSColorSpace::Ptr& NSColorSpace::sRGBColorSpace() {
    static const Ptr space =
        std::make_shared<NSColorSpace>(Key(), "sRGB IEC61966-2.1", NSColorSpace::Model::rgb, CGColorSpace::named(kCGColorSpaceSRGB));
    return space;
}

const NSColorSpace::Ptr& NSColorSpace::genericRGBColorSpace() {
    static const Ptr space =
        std::make_shared<NSColorSpace>(Key(), "Generic RGB", NSColorSpace::Model::rgb, CGColorSpace::named(kCGColorSpaceGenericRGB));
    return space;
}

const NSColorSpace::Ptr& NSColorSpace::deviceRGBColorSpace() {
    static const Ptr space = std::make_shared<NSColorSpace>(Key(), "Device RGB", NSColorSpace::Model::rgb, CGColorSpace::deviceRGB());
    return space;
}

const NSColorSpace::Ptr& NSColorSpace::genericGrayColorSpace() {
    static const Ptr space = std::make_shared<NSColorSpace>(Key(), "Generic Gray", NSColorSpace::Model::gray,
                                                            CGColorSpace::named(kCGColorSpaceGenericGray));
    return space;
}

const NSColorSpace::Ptr& NSColorSpace::deviceGrayColorSpace() {
    static const Ptr space = std::make_shared<NSColorSpace>(Key(), "Device Gray", NSColorSpace::Model::gray, CGColorSpace::deviceGray());
    return space;
}

const NSColorSpace::Ptr& NSColorSpace::genericGamma22GrayColorSpace() {
    static const Ptr space = std::make_shared<NSColorSpace>(Key(), "Generic Gray Gamma 2.2", NSColorSpace::Model::gray,
                                                            CGColorSpace::named(kCGColorSpaceGenericGrayGamma2_2));
    return space;
}
