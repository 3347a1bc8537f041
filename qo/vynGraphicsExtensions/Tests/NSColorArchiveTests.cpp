/*
 * Checks which colours survive keyed archiving and how reading fails when they do not. Good
 * colours go through archivedData and colorWithArchivedData and are compared by space and
 * components or by catalog name. Broken archives are written key by key with archiveOf, which
 * separates data that throws from data that merely holds no colour. Log messages count as part of
 * the behaviour for colours that cannot be stored as they are.
 */
#include "vynGraphicsExtensions/NSColor+Archive.h"

#include "AppKit/NSAppearance.h"
#include "AppKit/NSImage.h"
#include "Foundation/NSKeyedArchiver.h"
#include "OSLog/OSLog.h"

#include <gtest/gtest.h>

#include <random>

using namespace qo;

namespace {

NSColor::Ptr make(const NSColorSpace::Ptr& space, std::vector<CGFloat> components) {
    return NSColor::colorWithColorSpace(space, components);
}

// An RGB colour gives red, green, blue and alpha; any other space is read as grey and gives white
// and alpha.
std::vector<CGFloat> componentsOf(const NSColor& color) {
    std::vector<CGFloat> values(4);
    if (color.colorSpace()->colorSpaceModel() == NSColorSpace::Model::rgb) {
        color.getRed(values[0], values[1], values[2], values[3]);
    } else {
        values.resize(2);
        color.getWhite(values[0], values[1]);
    }
    return values;
}

// Writes raw keys with no colour involved, so a test can leave one out or give it the wrong type.
Data archiveOf(const std::function<void(NSKeyedArchiver&)>& encode) {
    NSKeyedArchiver archiver(true);
    encode(archiver);
    return archiver.encodedData();
}

// Captures what is logged while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, so the destructor has to remove it before the
        // messages go away.
        OSLogSetCaptureSink([this](const OSLogEntry& entry) { messages.push_back(entry.message); });
    }
    ~LogCapture() { OSLogSetCaptureSink({}); }
    std::vector<std::string> messages;
};

}  // namespace

TEST(NSColorArchive, ColoursRoundTripWithTheirSpaceOrName) {
    const std::vector<std::pair<std::string, NSColor::Ptr>> colors = {
        {"sRGB", NSColor::colorWithRed(1, 0.5, 0, 0.25)},
        {"device grey", make(NSColorSpace::deviceGrayColorSpace(), {0.5, 1})},
        {"generic RGB", make(NSColorSpace::genericRGBColorSpace(), {0.1, 0.2, 0.3, 0.4})},
        {"gamma 2.2 grey", NSColor::colorWithWhite(1.0 / 3, 0.75)},
        {"system blue", NSColor::systemBlueColor()},
        {"label", NSColor::labelColor()},
    };
    for (const auto& [what, color] : colors) {
        auto decoded = colorWithArchivedData(archivedData(*color));
        ASSERT_NE(decoded, nullptr) << what;
        ASSERT_EQ(decoded->type(), color->type()) << what;
        // Catalog colours are identified by their two names and have no components to compare, so
        // the loop goes on to the next colour.
        if (color->type() == NSColor::ColorType::catalog) {
            EXPECT_EQ(decoded->catalogNameComponent(), color->catalogNameComponent()) << what;
            EXPECT_EQ(decoded->colorNameComponent(), color->colorNameComponent()) << what;
            continue;
        }
        EXPECT_EQ(decoded->colorSpace(), color->colorSpace()) << what;
        auto expected = componentsOf(*color), actual = componentsOf(*decoded);
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6) << what << " " << i;
    }
}

// A provider function cannot be archived, so the colour is resolved first and comes back as plain
// components without its name. This is logged once. A pattern has no such value: it logs a second
// message and reads back as null.
TEST(NSColorArchive, ADynamicColourIsArchivedAsItsCurrentValueAndAPatternAsNothing) {
    LogCapture log;
    auto accent = NSColor::colorWithName("accent", [](const NSAppearance& appearance) {
        bool dark = appearance.name() == NSAppearanceName(NSAppearanceNameDarkAqua);
        return NSColor::colorWithRed(dark ? 0.9 : 0.1, 0.2, 0.3, 1);
    });
    auto decoded = colorWithArchivedData(archivedData(*accent));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->type(), NSColor::ColorType::componentBased);
    // Both sides are resolved under the same current appearance, so the test does not depend on
    // which one that is.
    EXPECT_TRUE(decoded->isEqual(*accent->colorUsingType(NSColor::ColorType::componentBased)));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].find("current value"), std::string::npos) << log.messages[0];

    auto pattern = NSColor::colorWithPatternImage(std::make_shared<NSImage>(CGSize{2, 2}));
    EXPECT_EQ(colorWithArchivedData(archivedData(*pattern)), nullptr);
    EXPECT_EQ(log.messages.size(), 2u);
}

TEST(NSColorArchive, UnreadableDataThrowsAndAnArchiveWithoutAColourAnswersNone) {
    Data good = archivedData(*NSColor::colorWithRed(1, 0.5, 0, 0.25));
    // The fixed seed gives the same noise on every run.
    std::mt19937 random(4864);
    Data::Bytes noise(200);
    for (auto& byte : noise) byte = std::uint8_t(random());

    const std::vector<std::pair<std::string, Data>> unreadable = {
        {"empty data", Data()},
        {"200 random bytes", Data(noise)},
        {"a truncated archive", Data(good.view().substr(0, good.count() / 2))},
        {"a space that is not text",
         archiveOf([](NSKeyedArchiver& archiver) { archiver.encodeDouble(1, "NSColorSpace"); })},
        {"an unknown space",
         archiveOf([](NSKeyedArchiver& archiver) { archiver.encodeString("CMYK", "NSColorSpace"); })},
        {"a component that is not a number",
         archiveOf([](NSKeyedArchiver& archiver) {
             // The grey space is valid here and so is the alpha; only the type of the white value
             // is wrong.
             archiver.encodeString("deviceGray", "NSColorSpace");
             archiver.encodeString("half", "NSWhite");
             archiver.encodeDouble(1, "NSAlpha");
         })},
        {"a missing component",
         archiveOf([](NSKeyedArchiver& archiver) {
             // Green, blue and alpha are left out, and no default is put in their place.
             archiver.encodeString("sRGB", "NSColorSpace");
             archiver.encodeDouble(1, "NSRed");
         })},
        {"a catalog colour without a name",
         archiveOf([](NSKeyedArchiver& archiver) { archiver.encodeString("System", "NSCatalogName"); })},
    };
    for (const auto& [what, data] : unreadable) {
        try {
            auto color = colorWithArchivedData(data);
            // Reached only when nothing was thrown, so the message tells what was answered
            // instead.
            ADD_FAILURE() << what << " gave " << (color ? color->description() : "no colour");
        } catch (const NSError& error) {
            EXPECT_EQ(error.domain(), NSCocoaErrorDomain) << what;
            EXPECT_EQ(error.code(), NSCoderReadCorruptError) << what;
        }
    }

    // These archives are readable but give no colour: one holds only a string under the root key,
    // the other names a colour the catalog does not have. An unknown name answers null, while the
    // missing name above is an error.
    const std::vector<std::pair<std::string, Data>> colourless = {
        {"an archived string",
         archiveOf([](NSKeyedArchiver& archiver) { archiver.encodeString("#FF8000", NSKeyedArchiveRootObjectKey); })},
        {"an unknown catalog colour",
         archiveOf([](NSKeyedArchiver& archiver) {
             archiver.encodeString("System", "NSCatalogName");
             archiver.encodeString("noSuchColor", "NSColorName");
         })},
    };
    for (const auto& [what, data] : colourless) EXPECT_EQ(colorWithArchivedData(data), nullptr) << what;
}
