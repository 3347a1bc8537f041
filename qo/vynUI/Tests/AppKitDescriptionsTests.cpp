/*
 * Checks how AppKit enum and option values are turned into text, reflected as flags and listed.
 * The description tests feed raw numbers through tables of cases and then look at what the
 * recording logger caught, because some functions fall back silently and others also report the
 * unknown value. The logger's records are shared between tests, so each of these checks clears
 * them first.
 */
#include "vynUI/Extensions/AppKitDescriptions.h"

#include "RecordingLogger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

using namespace qo;
using qo::testing::RecordingLogger;

// The "util" logger records: the environment that installs it lives in EventVocabularyTests.cpp.

TEST(AppKitDescriptions, ValuesReadAsTheirCaseNamesElseTheFallback)
{
    // The std::function member lets one table drive every description function with a plain long.
    // The fallback text is part of what is checked: modal responses, popover behaviors and
    // distributions give "unknown", while bezel styles, control states and others give "Unknown".
    // Bezel values 3 and 4 fall in a gap between known styles, and 16 lies just past the last one.
    struct Case {
        const char* label;
        std::function<std::string(long)> describe;
        long rawValue;
        std::string text;
    } cases[] = {
        {"modal stop", modalResponseDescription, -1000, "stop"},
        {"modal continue", modalResponseDescription, -1002, "continue"},
        {"modal ok", modalResponseDescription, 1, "ok"},
        {"modal third button", modalResponseDescription, 1002, "alertThirdButtonReturn"},
        {"modal 1003", modalResponseDescription, 1003, "unknown"},
        {"bezel automatic", bezelStyleDescription, 0, "automatic"},
        {"bezel 3", bezelStyleDescription, 3, "Unknown"},
        {"bezel 4", bezelStyleDescription, 4, "Unknown"},
        {"bezel inline", bezelStyleDescription, 15, "inline"},
        {"bezel 16", bezelStyleDescription, 16, "Unknown"},
        {"state mixed", controlStateValueDescription, -1, "mixed"},
        {"state 2", controlStateValueDescription, 2, "Unknown"},
        {"element gap", collectionElementCategoryDescription, 3, "interItemGap"},
        {"element 4", collectionElementCategoryDescription, 4, "Unknown"},
        {"popover semitransient", popoverBehaviorDescription, 2, "semitransient"},
        {"popover 3", popoverBehaviorDescription, 3, "unknown"},
        {"gravity areas", stackViewDistributionDescription, -1, "gravityAreas"},
        {"distribution 5", stackViewDistributionDescription, 5, "unknown"},
        {"tab style unspecified", tabViewControllerTabStyleDescription, -1, "unspecified"},
        {"tab style 3", tabViewControllerTabStyleDescription, 3, "Unknown"},
        {"activation replied", userNotificationActivationTypeDescription, 3, "replied"},
        {"activation 5", userNotificationActivationTypeDescription, 5, "Unknown"},
        {"line break middle", lineBreakModeDescription, 5, "byTruncatingMiddle"},
        {"progress spinning", progressIndicatorStyleDescription, 1, "spinning"},
        {"table plain", tableViewStyleDescription, 4, "plain"},
    };
    // Records left by an earlier test would make the emptiness check below fail.
    RecordingLogger::clear();
    for (const Case& c : cases) EXPECT_EQ(c.describe(c.rawValue), c.text) << c.label;
    // The unknown values in the table must fall back without logging. Line break, progress and
    // table styles appear above with known values only, because their unknown values do log, as
    // the next test shows.
    EXPECT_TRUE(RecordingLogger::records().empty());
}

// Covers the three functions whose fallback also logs. Table view style differs from the other two
// in both its text, "unknown", and the function name recorded.
TEST(AppKitDescriptions, SomeUnknownValuesAreReportedOnce)
{
    struct Case {
        std::function<std::string(long)> describe;
        long rawValue;
        std::string text;
        std::string function;
        std::string message;
    } cases[] = {
        {lineBreakModeDescription, 9, "Unknown", "failure(_:file:line:)", "Unknown value: \"9\". Please update "},
        {progressIndicatorStyleDescription, 2, "Unknown", "failure(_:file:line:)",
         "Unknown value: \"2\". Please update "},
        {tableViewStyleDescription, 5, "unknown", "unknown(_:file:line:)", "Unknown value: \"5\". Please update "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        RecordingLogger::clear();
        EXPECT_EQ(c.describe(c.rawValue), c.text);
        auto records = RecordingLogger::records();
        // An assertion and not an expectation, because the lines below index records[0]; a failure
        // ends the test and skips the remaining cases.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].function, c.function);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(records[0].message.rfind(c.message, 0), 0u) << records[0].message;
        // The defining file follows at once.
        std::string rest = records[0].message.substr(c.message.size());
        // Cuts the rest just after its first ".cpp" and compares the end, so the directory and
        // whatever follows the file name do not matter. For "/x/AppKitDescriptions.cpp:9" the find
        // gives 21, and 21 + 4 = 25 characters are kept. Without any ".cpp" the sum wraps round to
        // 3, and the check fails as it should.
        EXPECT_TRUE(rest.substr(0, rest.find(".cpp") + 4).ends_with("/AppKitDescriptions.cpp")) << rest;
    }
}

// Bit 13 lies above the 13 known flags, which occupy bits 0 to 12. It must add no child, and only
// fullScreen may read true.
TEST(AppKitDescriptions, PresentationOptionsReflectOneFlagPerBit)
{
    Mirror mirror = presentationOptionsMirror(NSApplicationPresentationFullScreen | (1ULL << 13));
    ASSERT_EQ(mirror.children().size(), 13u);
    EXPECT_EQ(mirror.displayStyle(), std::nullopt);
    EXPECT_EQ(mirror.ancestorRepresentation().kind, Mirror::AncestorRepresentation::Kind::generated);
    EXPECT_EQ(mirror.children().front().label, "autoHideDock");
    EXPECT_EQ(mirror.children().back().label, "disableCursorLocationAssistance");
    for (const auto& child : mirror.children())
        EXPECT_EQ(child.value.as<bool>(), child.label == "fullScreen") << *child.label;
    // 0x1FFF is 8191, the 13 low bits all set, so this also catches a child tied to a wrong or
    // repeated bit outside that range.
    auto every = presentationOptionsMirror(0x1FFF);
    EXPECT_TRUE(std::all_of(every.children().begin(), every.children().end(),
                            [](const Mirror::Child& child) { return child.value.as<bool>() == true; }));
}

// Pins the contents of the bezel style list and the ends of the popover list. Seven raw values
// occur twice and seven once, 7 * 2 + 7 = 21, which accounts for the whole list, so a stray value
// such as 3 or 16 cannot hide in it.
TEST(AppKitDescriptions, CaseLists)
{
    auto styles = allBezelStyleRawValues();
    ASSERT_EQ(styles.size(), 21u);
    EXPECT_EQ(styles.back(), 0);
    std::map<long, int> counts;
    for (long style : styles) ++counts[style];
    // A value absent from the list reads as 0 through operator[], so it fails the comparison here
    // instead of throwing.
    for (long twice : {1, 2, 11, 12, 13, 14, 15}) EXPECT_EQ(counts[twice], 2) << twice;
    for (long once : {0, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(counts[once], 1) << once;
    EXPECT_EQ(allPopoverBehaviors.size(), 3u);
    EXPECT_EQ(allPopoverBehaviors.front(), NSPopoverBehavior::applicationDefined);
    EXPECT_EQ(allPopoverBehaviors.back(), NSPopoverBehavior::semitransient);
}
