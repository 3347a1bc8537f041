/*
 * Checks how platform colours are read as RGB, HSB or grey components, and that unreadable ones
 * are reported. A recording logger replaces the normal one for each test, so the tests can count
 * and inspect the reports.
 */
#include "vynDrawing/Colors/ColorComponents.h"
#include "vynDrawing/Colors/GradientPoint.h"
#include "vynDrawing/Colors/RGBAColor.h"

#include "../../vynRuntime/Tests/RecordingLogger.h"

#include "AppKit/NSAppearance.h"
#include "AppKit/NSImage.h"

#include <gtest/gtest.h>

using namespace qo;
using qo::testing::RecordingLogger;

namespace {

// The logger class is shared by the process: it is replaced and the old records are cleared before
// each test, and the plain logger returns afterwards.
class ColorValues : public ::testing::Test {
protected:
    void SetUp() override {
        Logger::setLoggerClass(Logger::factory<RecordingLogger>());
        RecordingLogger::clear();
    }
    void TearDown() override { Logger::setLoggerClass(Logger::factory<Logger>()); }
};

}  // namespace

TEST_F(ColorValues, ComponentsAreReadInTheRGBModel) {
    EXPECT_EQ(RGBAColor(*NSColor::colorWithRed(0.1, 0.2, 0.3, 0.4)), RGBAColor(0.1, 0.2, 0.3, 0.4));
    EXPECT_EQ(RGBAColor(*NSColor::colorWithWhite(0.5, 0.25)), RGBAColor(0.5, 0.5, 0.5, 0.25));
    // Pure blue lies at 240 of 360 degrees, hence the hue of 2/3.
    EXPECT_EQ(HSBAColor(*NSColor::colorWithRed(0, 0, 1, 1)), HSBAColor(2.0 / 3, 1, 1, 1));

    // The catalog colour has to be read inside the callback, where the dark appearance is current;
    // the optional carries the result out.
    std::optional<RGBAColor> dark;
    NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua)->performAsCurrentDrawingAppearance([&] {
        dark = RGBAColor(*NSColor::systemBlueColor());
    });
    EXPECT_EQ(dark, RGBAColor(10 / 255.0, 132 / 255.0, 1, 1));
    EXPECT_TRUE(RecordingLogger::records().empty());
}

TEST_F(ColorValues, AColourWithoutComponentsReadsAsOpaqueBlackAndIsReported) {
    auto pattern = NSColor::colorWithPatternImage(std::make_shared<NSImage>(CGSize{2, 2}));
    EXPECT_EQ(RGBAColor(*pattern), RGBAColor(0, 0, 0, 1));
    EXPECT_EQ(HSBAColor(*pattern), HSBAColor(0, 0, 0, 1));
    auto records = RecordingLogger::records();
    // One report comes from each of the two constructors above.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, LogLevel::error);
    // Finding the text at position 0 makes this a prefix check, so the logger may append more to
    // the message.
    EXPECT_EQ(records[0].message.rfind("Unable to initialize from color: " + pattern->description(), 0), 0u)
        << records[0].message;
}

TEST_F(ColorValues, ComponentsFollowTheColourSpace) {
    const CGFloat deviceGray[] = {0.25, 1};
    // Comparing variants also checks which alternative is held, so grey components would not equal
    // RGB ones with the same numbers.
    EXPECT_EQ(colorComponents(*NSColor::colorWithColorSpace(NSColorSpace::deviceGrayColorSpace(), deviceGray)),
              ColorComponents(GrayscaleComponents{0.25, 1}));
    EXPECT_EQ(colorComponents(*NSColor::colorWithRed(1, 0.5, 0, 0.5)), ColorComponents(RGBComponents{1, 0.5, 0, 0.5}));
    // A pattern has no colour space, which leads to the opaque black fallback; here even the image
    // is null.
    EXPECT_EQ(colorComponents(*NSColor::colorWithPatternImage(nullptr)), ColorComponents(RGBComponents{0, 0, 0, 1}));
}

TEST_F(ColorValues, TriplesTakeTheComponentsInTheirType) {
    // The expected values are float literals because narrowing the double 0.1 gives 0.1f, which
    // differs from 0.1.
    EXPECT_EQ(makeTriple<float>(0.1, 0.2, 0.3), (std::array<float, 3>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(makeTriple<double>(0.1, 0.2, 0.3), (std::array<double, 3>{0.1, 0.2, 0.3}));
    GradientPoint<NSColor::Ptr> stop(0.5, NSColor::redColor());
    EXPECT_EQ(stop.location, 0.5);
    EXPECT_EQ(stop.color, NSColor::redColor());
}
