/*
 * Pins down how fixed instants read as dates in different locales and time zones. Wherever an
 * exact text or year is expected, the locale and zone are passed in, so the result does not hang
 * on the settings of the machine.
 */
#include "Foundation/NSDateFormatter.h"

#include <gtest/gtest.h>

namespace {

// 2026-12-14 10:00:00 UTC.
const Date date = Date::fromTimeIntervalSince1970(1797242400);

TEST(NSDateFormatterTests, ShortDatesFollowTheLocale) {
    const struct {
        std::string locale, text;
    } cases[] = {{"en_US", "12/14/26"}, {"en_GB", "14/12/2026"}, {"de_DE", "14.12.26"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(NSDateFormatter::localizedStringFromDate(date, NSDateFormatterShortStyle, NSDateFormatterNoStyle, c.locale, "UTC")
                      .utf8(),
                  c.text);
    }
    EXPECT_EQ(NSDateFormatter::localizedStringFromDate(date, NSDateFormatterNoStyle, NSDateFormatterNoStyle).utf8(), "");
    // Without a locale and zone the text varies by machine, so only its presence is checked.
    EXPECT_FALSE(NSDateFormatter::localizedStringFromDate(date, NSDateFormatterShortStyle, NSDateFormatterNoStyle).isEmpty());
}

TEST(NSDateFormatterTests, YearDependsOnTheTimeZone) {
    const Date newYearUTC = Date::fromTimeIntervalSince1970(1798761600);  // 2027-01-01 00:00 UTC
    EXPECT_EQ(Calendar("en_US", "UTC").component(Calendar::Component::year, newYearUTC), 2027);
    // New York is five hours behind UTC in winter, so there this instant is still 19:00 on 31
    // December 2026.
    EXPECT_EQ(Calendar("en_US", "America/New_York").component(Calendar::Component::year, newYearUTC), 2026);
    EXPECT_EQ(Calendar("en_US", "UTC").component(Calendar::Component::year, date), 2026);
}

}  // namespace
