/*
 * Checks the texts made for AppKit numbers and option sets, and the small vocabulary of menu
 * identifiers, modifier masks, mouse types, edges and reuse identifiers. A global test environment
 * installs RecordingLogger, so the description tests can also see what was reported. They clear
 * the shared records before calling and inspect them afterwards. Some unknown values are described
 * silently, while unlisted event types and subtypes leave a record.
 */
#include "vynUI/Extensions/AppKitDescriptions.h"
#include "vynUI/Extensions/EventVocabulary.h"

#include "RecordingLogger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_set>

using namespace qo;
using qo::testing::RecordingLogger;

namespace {

// Sits in an unnamed namespace, yet its reuse identifier is expected to hold the bare class name.
class MyCell {};

// The "util" logger is made on first use; its class goes in before any test of this binary runs.
class RecordingEnvironment : public ::testing::Environment {
public:
    void SetUp() override { Logger::setLoggerClass(Logger::factory<RecordingLogger>()); }
};
// Registration happens during static initialisation, ahead of the test run. GoogleTest takes
// ownership of the environment, so it must not be deleted here.
const bool recording = ::testing::AddGlobalTestEnvironment(new RecordingEnvironment) != nullptr;

}  // namespace

TEST(AppKitDescriptions, NameValuesAndOptionSets)
{
    ASSERT_TRUE(recording);
    using Attribute = NSLayoutConstraint::Attribute;
    // Each description is wrapped in a function so that it is computed in the loop below, after
    // the records are cleared. Option names come out alphabetically, not in bit order: 0x20000 |
    // 0x100000 gives command before shift. Borderless has the value 0 and therefore appears in
    // each style mask, even beside titled, whereas an empty collection behaviour or modifier set
    // gives {}.
    struct Case {
        const char* label;
        std::function<std::string()> describe;
        std::string text;
    } cases[] = {
        {"event type", [] { return eventTypeDescription(25); }, "otherMouseDown"},
        {"event subtype", [] { return eventSubtypeDescription(8); }, "screenChanged"},
        {"shift and command", [] { return modifierFlagsDescription(0x20000 | 0x100000); }, "{command; shift}"},
        {"control and command", [] { return modifierFlagsDescription(0x40000 | 0x100000); }, "{command; control}"},
        {"no flags", [] { return modifierFlagsDescription(0); }, "{}"},
        {"every independent flag", [] { return modifierFlagsDescription(0xFFFF0000); },
         "{capsLock; command; control; deviceIndependentFlagsMask; function; help; numericPad; option; shift}"},
        {"layout attribute", [] { return layoutAttributeDescription(Attribute::firstBaseline); }, "firstBaseline"},
        {"unknown layout attribute", [] { return layoutAttributeDescription(Attribute(40)); }, "Unknown"},
        {"material", [] { return visualEffectMaterialDescription(21); }, "underWindowBackground"},
        {"unknown material", [] { return visualEffectMaterialDescription(14); }, "Unknown"},
        {"blending mode", [] { return visualEffectBlendingModeDescription(1); }, "withinWindow"},
        {"unknown blending mode", [] { return visualEffectBlendingModeDescription(2); }, "Unknown"},
        {"default collection behaviour", [] { return windowCollectionBehaviorDescription(0); }, "{}"},
        {"collection behaviour", [] { return windowCollectionBehaviorDescription(0x80 | 0x1); },
         "{canJoinAllSpaces; fullScreenPrimary}"},
        {"borderless style mask", [] { return windowStyleMaskDescription(0); }, "{borderless}"},
        {"titled, closable window", [] { return windowStyleMaskDescription(3); }, "{borderless; closable; titled}"},
        {"panel style mask", [] { return windowStyleMaskDescription(0x2000 | 0x10); },
         "{borderless; hudWindow; utilityWindow}"},
    };
    RecordingLogger::clear();
    for (const Case& c : cases) EXPECT_EQ(c.describe(), c.text) << c.label;
    // Known values and the silent "Unknown" fallbacks report nothing.
    EXPECT_TRUE(RecordingLogger::records().empty());
}

TEST(AppKitDescriptions, AnUnlistedEventTypeIsUnknownAndReportedOnce)
{
    for (auto describe : {std::function<std::string()>([] { return eventTypeDescription(28); }),
                          std::function<std::string()>([] { return eventSubtypeDescription(5); })}) {
        // Cleared in each round so that the count of one belongs to this description alone.
        RecordingLogger::clear();
        EXPECT_EQ(describe(), "unknown");
        auto records = RecordingLogger::records();
        // Guards the access to the first record below.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].function, "shouldNeverHappen(file:line:)");
        EXPECT_NE(records[0].message.find("AppKitDescriptions.cpp"), std::string::npos) << records[0].message;
    }
}

TEST(EventVocabulary, MenuIdentifiersComeOnlyFromTheirNumbers)
{
    EXPECT_EQ(SMenuId::editFromRawValue(303), SMenuId::Edit::selectAll);
    EXPECT_EQ(SMenuId::editFromRawValue(306), std::nullopt);
    // 200 is a valid number, but it belongs to the File menu, as the next check shows. Each menu
    // accepts its own numbers, and 306 lies just past the last Edit case, 305.
    EXPECT_EQ(SMenuId::editFromRawValue(200), std::nullopt);
    EXPECT_EQ(SMenuId::fileFromRawValue(200), SMenuId::File::close);
    EXPECT_EQ(int(SMenuId::allEditCases.back()), 305);
    EXPECT_EQ(SMenuKeyCharacter::escape, "\x1b");
}

TEST(EventVocabulary, ModifierSetsAndMouseTypes)
{
    EXPECT_EQ(ModifierFlags::standardModifiers(), 0xFFFF0000u);
    // The mask 0xFFFF0000 drops the low bit 0x100 and leaves 0x1E0000.
    EXPECT_EQ(ModifierFlags::standardModifiersOnly(0x1E0100), 0x1E0000u);
    // Of these three bits only 0x100000, the command key, counts as a keyboard modifier here.
    EXPECT_EQ(ModifierFlags::keyboardModifiersOnly(0x10000 | 0x100000 | 0x800000), 0x100000u);
    for (long type : {1, 3, 25}) EXPECT_TRUE(isMouseDown(type) && !isMouseUp(type)) << type;
    for (long type : {2, 4, 26}) EXPECT_TRUE(isMouseUp(type) && !isMouseDown(type)) << type;
    EXPECT_FALSE(isMouseDown(6) || isMouseUp(6));
}

TEST(EventVocabulary, RectEdgesHashByRawValue)
{
    // The repeated minX collapses into one entry, which needs equality and hash to agree.
    std::unordered_set<NSRectEdge> edges{NSRectEdge::minX, NSRectEdge::maxY, NSRectEdge::minX};
    EXPECT_EQ(edges.size(), 2u);
    EXPECT_EQ(std::hash<NSRectEdge>()(NSRectEdge::maxY), std::hash<unsigned>()(3));
}

TEST(EventVocabulary, ReuseIdentifiersNameTheClass)
{
    EXPECT_EQ(reusableID<MyCell>().rawValue, "vid:MyCell");
    // The registry is shared state, so the plain name has to be checked before this call.
    // Afterwards the registered name wins, which also shows that the first answer was not cached.
    NSClassRegistry::registerName(typeid(MyCell), "App.RegisteredCell");
    EXPECT_EQ(reusableID<MyCell>().rawValue, "vid:App.RegisteredCell");
}
