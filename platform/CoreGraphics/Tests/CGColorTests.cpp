/*
 * Checks colour spaces and colours through their public calls. Spaces are compared as pointers, so
 * equality means the same shared object, and colour equality builds on that.
 */
#include "CoreGraphics/CGColor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

TEST(CGColorSpace, NamedSpacesAreSharedAndDeviceSpacesHaveNoName) {
    EXPECT_EQ(CGColorSpace::named(kCGColorSpaceSRGB), CGColorSpace::named(kCGColorSpaceSRGB));
    EXPECT_NE(CGColorSpace::named(kCGColorSpaceSRGB), CGColorSpace::named(kCGColorSpaceGenericRGB));
    // An unknown name is answered with null, not with an exception.
    EXPECT_EQ(CGColorSpace::named("kCGColorSpaceUnknown"), nullptr);
    EXPECT_EQ(CGColorSpace::named(kCGColorSpaceGenericGrayGamma2_2)->model(), CGColorSpaceModel::monochrome);
    EXPECT_EQ(CGColorSpace::deviceRGB()->name(), std::nullopt);
    EXPECT_EQ(CGColorSpace::deviceRGB()->numberOfComponents(), 3u);
    EXPECT_EQ(CGColorSpace::deviceGray()->numberOfComponents(), 1u);
}

TEST(CGColor, KeepsItsSpaceAndComponentsAndCopiesWithAnotherAlpha) {
    auto color = CGColor::sRGB(1, 0.5, 0, 1);
    EXPECT_EQ(color.colorSpace(), CGColorSpace::named(kCGColorSpaceSRGB));
    // Copied into a vector because std::span has no equality operator.
    EXPECT_EQ(std::vector<CGFloat>(color.components().begin(), color.components().end()),
              (std::vector<CGFloat>{1, 0.5, 0, 1}));

    auto faded = color.copyWithAlpha(0.25);
    EXPECT_EQ(faded.alpha(), 0.25);
    EXPECT_EQ(faded.colorSpace(), color.colorSpace());
    EXPECT_EQ(faded.components()[1], 0.5);
    // The two differ in alpha alone, 1 against 0.25, which is enough to make them unequal.
    EXPECT_FALSE(faded == color);

    EXPECT_EQ(CGColor::genericGray(0.5, 1).numberOfComponents(), 2u);
    // Equal numbers in different spaces are different colours.
    EXPECT_FALSE(CGColor::sRGB(1, 1, 1, 1) == CGColor::genericRGB(1, 1, 1, 1));
}

TEST(CGColor, RejectsAComponentCountThatDoesNotFitTheSpace) {
    // Enough for red, green and blue, but an RGB colour needs a fourth value for alpha.
    const CGFloat three[] = {1, 0, 0};
    EXPECT_THROW(CGColor(CGColorSpace::deviceRGB(), three), std::invalid_argument);
    EXPECT_THROW(CGColor(nullptr, three), std::invalid_argument);
}
