/*
 * Exercises calendar arithmetic, comparison at a chosen unit, and texts that depend on a locale.
 * Dates are built from year, month and day and then shifted, and results are read back through the
 * component getters or as seconds since the reference date. Locales are passed in explicitly, so
 * those expectations don't hang on the machine's settings.
 */
#include "vynFoundationExtensions/DateExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qo;

TEST(DateArithmetic, MakesTheStartOfTheDay) {
    const auto leapDay = makeDate(2024, 2, 29);
    ASSERT_TRUE(leapDay);
    EXPECT_EQ(year(*leapDay), 2024);
    EXPECT_EQ(month(*leapDay), 2);
    EXPECT_EQ(day(*leapDay), 29);
    EXPECT_EQ(hour(*leapDay), 0);
    EXPECT_EQ(minute(*leapDay), 0);
    EXPECT_EQ(second(*leapDay), 0);
}

TEST(DateArithmetic, MonthEndClampsAndSmallerUnitsCarry) {
    // The ten hours let the test see that a month step keeps the time of day. January 31 plus one
    // month has no matching day in 2025, so it becomes February 28 at 10:00.
    const auto january31 = *addingHours(*makeDate(2025, 1, 31), 10);
    const auto february = addingMonths(january31, 1);
    ASSERT_TRUE(february);
    EXPECT_EQ(month(*february), 2);
    EXPECT_EQ(day(*february), 28);
    EXPECT_EQ(hour(*february), 10);

    EXPECT_EQ(*addingDays(january31, 0), january31);
    EXPECT_EQ(month(*addingDays(january31, 1)), 2);
    // 24 * 60 minutes are one full day, which carries from December 31 through day and month into
    // the next year.
    EXPECT_EQ(year(*addingMinutes(*makeDate(2025, 12, 31), 24 * 60)), 2026);
    EXPECT_EQ(day(*addingWeeks(january31, -1)), 24);
    EXPECT_EQ(year(*addingYears(*makeDate(2024, 2, 29), 1)), 2025);
    EXPECT_EQ(addingSeconds(january31, 90)->timeIntervalSinceReferenceDate() - january31.timeIntervalSinceReferenceDate(), 90);
    EXPECT_DOUBLE_EQ(addingNanoseconds(january31, 500'000'000)->timeIntervalSinceReferenceDate(),
                     january31.timeIntervalSinceReferenceDate() + 0.5);
}

TEST(DateArithmetic, ComparesAtAGranularity) {
    const auto morning = *addingHours(*makeDate(2025, 3, 10), 8);
    const auto evening = *addingHours(morning, 12);
    // 08:00 and 20:00 share a day, so neither is earlier at day granularity, while at hour
    // granularity 8 comes before 20.
    EXPECT_FALSE(isEarlier(morning, evening, Calendar::Component::day));
    EXPECT_FALSE(isEarlier(evening, morning, Calendar::Component::day));
    EXPECT_TRUE(isEarlier(morning, evening, Calendar::Component::hour));
    EXPECT_FALSE(isEarlier(evening, morning, Calendar::Component::hour));
    EXPECT_TRUE(isInSameDay(morning, evening));
    EXPECT_FALSE(isInSameDay(morning, *addingDays(morning, 1)));

    EXPECT_TRUE(isToday(Date::now()));
    EXPECT_FALSE(isYesterday(Date::now()));
    EXPECT_TRUE(isYesterday(*addingDays(Date::now(), -1)));
}

TEST(LocaleTexts, CountriesHaveNames) {
    const auto list = countries(Locale("en_US"));
    EXPECT_NE(std::find(list.begin(), list.end(), CountryInfo{"DE", "Germany"}), list.end());
    EXPECT_TRUE(std::none_of(list.begin(), list.end(), [](auto& c) { return c.displayName.empty(); }));
    const auto names = countryNames(Locale("de_DE"));
    ASSERT_EQ(names.size(), countries(Locale("de_DE")).size());
    EXPECT_NE(std::find(names.begin(), names.end(), "Deutschland"), names.end());
}

TEST(LocaleTexts, HourClock) {
    EXPECT_FALSE(uses24HourClock(Locale("en_US")));
    EXPECT_TRUE(uses24HourClock(Locale("de_DE")));
}

TEST(LocaleTexts, UnitStyleTexts) {
    // Raw numbers are cast to the enum on purpose: 6 and -1 lie outside the named styles and must
    // still give a text.
    const std::pair<NSInteger, const char*> cases[] = {{0, "positional"}, {1, "abbreviated"}, {2, "short"}, {3, "full"},
                                                       {4, "spellOut"},   {5, "brief"},       {6, "Unknown"}, {-1, "Unknown"}};
    for (auto [value, text] : cases) EXPECT_EQ(description(NSDateComponentsFormatterUnitsStyle(value)), text) << value;
}
