/*
 * One macro writes the accessors, each keeping its space in a function-local static, so the object
 * is built on the first call, with initialisation guarded by the language against concurrent
 * callers, and later calls return the same pointer.
 */
#include "AppKit/NSColorSpace.h"

// The model argument is pasted after Model::, so it must be a bare enumerator such as rgb.
#define ONDRIX_SHARED_SPACE(member, name, model, cgSpace)                                        \
    const NSColorSpace::Ptr& NSColorSpace::member() {                                            \
        static const Ptr space = std::make_shared<NSColorSpace>(Key(), name, Model::model, cgSpace); \
        return space;                                                                            \
    }

ONDRIX_SHARED_SPACE(sRGBColorSpace, "sRGB IEC61966-2.1", rgb, CGColorSpace::named(kCGColorSpaceSRGB))
ONDRIX_SHARED_SPACE(genericRGBColorSpace, "Generic RGB", rgb, CGColorSpace::named(kCGColorSpaceGenericRGB))
ONDRIX_SHARED_SPACE(deviceRGBColorSpace, "Device RGB", rgb, CGColorSpace::deviceRGB())
ONDRIX_SHARED_SPACE(genericGrayColorSpace, "Generic Gray", gray, CGColorSpace::named(kCGColorSpaceGenericGray))
ONDRIX_SHARED_SPACE(deviceGrayColorSpace, "Device Gray", gray, CGColorSpace::deviceGray())
ONDRIX_SHARED_SPACE(genericGamma22GrayColorSpace, "Generic Gray Gamma 2.2", gray,
                    CGColorSpace::named(kCGColorSpaceGenericGrayGamma2_2))

#undef ONDRIX_SHARED_SPACE
