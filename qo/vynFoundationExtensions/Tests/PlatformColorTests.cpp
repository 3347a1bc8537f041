/*
 * Checks the named colours against their own names. QO_PLATFORM_COLORS expands into a table that
 * pairs each hex text with its getter, and the tests parse the text to work out the components the
 * getter must give. Further tests pin the single-precision rounding and require that repeated
 * reads, also from several threads, return one shared object.
 */
#include "vynFoundationExtensions/PlatformColor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

using qo::PlatformColor;

namespace {

struct Member {
    const char* hex;
    std::shared_ptr<NSColor> (*read)();
};

// Text and getter come from the same token, so they cannot drift apart: 2AA198 yields "2AA198" and
// rgb2AA198.
#define QO_MEMBER(hex) Member{#hex, &PlatformColor::rgb##hex},
const std::vector<Member> kMembers{QO_PLATFORM_COLORS(QO_MEMBER)};
#undef QO_MEMBER

}  // namespace

TEST(PlatformColor, HasTheHundredAndThirtyOneMembers) { EXPECT_EQ(kMembers.size(), 131u); }

TEST(PlatformColor, EveryMemberIsTheOpaqueSRGBColourOfItsName) {
    for (const auto& member : kMembers) {
        auto rgb = static_cast<std::uint32_t>(std::stoul(member.hex, nullptr, 16));
        auto color = member.read();
        // Stops here on a mismatch, because components read in another colour space could not be
        // compared with the hex digits.
        ASSERT_EQ(color->colorSpace(), NSColorSpace::sRGBColorSpace()) << member.hex;
        CGFloat red = 0, green = 0, blue = 0, alpha = 0;
        color->getRed(red, green, blue, alpha);
        // The division is done in float and then widened, so exact equality holds only if the
        // colour was computed the same way.
        EXPECT_EQ(red, CGFloat(float(rgb >> 16 & 0xFF) / 255.0f)) << member.hex;
        EXPECT_EQ(green, CGFloat(float(rgb >> 8 & 0xFF) / 255.0f)) << member.hex;
        EXPECT_EQ(blue, CGFloat(float(rgb & 0xFF) / 255.0f)) << member.hex;
        EXPECT_EQ(alpha, 1) << member.hex;
    }
}

TEST(PlatformColor, ComponentsAreSinglePrecisionFractions) {
    CGFloat red = 0, green = 0, blue = 0, alpha = 0;
    PlatformColor::rgb0028AA()->getRed(red, green, blue, alpha);
    EXPECT_EQ(red, 0);
    EXPECT_EQ(green, CGFloat(0.156862751f));
    // 0x28 is 40, and 40/255 in double differs from the float result in the later digits.
    EXPECT_NE(green, 40.0 / 255.0);
    EXPECT_EQ(blue, CGFloat(0.666666687f));

    PlatformColor::rgbFFFFFF()->getRed(red, green, blue, alpha);
    EXPECT_EQ((std::vector<CGFloat>{red, green, blue, alpha}), (std::vector<CGFloat>{1, 1, 1, 1}));
    PlatformColor::rgb0000FF()->getRed(red, green, blue, alpha);
    EXPECT_EQ((std::vector<CGFloat>{red, green, blue}), (std::vector<CGFloat>{0, 0, 1}));
}

TEST(PlatformColor, EveryReadAnswersTheSameObjectAcrossThreads) {
    std::vector<std::shared_ptr<NSColor>> seen(8);
    std::vector<std::thread> threads;
    // Each thread writes only its own slot, so no lock is needed; the joins come before the slots
    // are read.
    for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = PlatformColor::rgb2AA198(); });
    for (auto& thread : threads) thread.join();
    // Comparing shared pointers compares addresses, so an equal colour in a second object would
    // fail.
    for (const auto& color : seen) EXPECT_EQ(color, PlatformColor::rgb2AA198());
    EXPECT_EQ(PlatformColor::rgb0028AA(), PlatformColor::rgb0028AA());
    EXPECT_NE(PlatformColor::rgb0028AA(), PlatformColor::rgb002760());
}
