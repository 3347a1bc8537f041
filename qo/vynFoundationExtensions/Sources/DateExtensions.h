/*
 * Declares free functions that take their date, locale or style as an argument and keep no state,
 * together with the country record and the units-style enum they use. Making or shifting a date
 * can fail and so returns an optional, while comparisons and component reads return plain values.
 */
#pragma once
// Calendar arithmetic, countries and clock style, always in the user's current calendar and locale.

#include "Foundation/Date.h"
#include "Foundation/Locale.h"
#include "Foundation/NSDateFormatter.h"

#include <optional>
#include <string>
#include <vector>

namespace qo {

std::optional<Date> makeDate(NSInteger year, NSInteger month, NSInteger day);
bool isToday(const Date& date);
bool isYesterday(const Date& date);
bool isInSameDay(const Date& date, const Date& other);
// Strictly earlier: false when both dates fall in the same unit of the granularity.
bool isEarlier(const Date& date, const Date& other, Calendar::Component granularity);

std::optional<Date> addingYears(const Date& date, NSInteger years);
std::optional<Date> addingMonths(const Date& date, NSInteger months);
std::optional<Date> addingWeeks(const Date& date, NSInteger weeks);
std::optional<Date> addingDays(const Date& date, NSInteger days);
std::optional<Date> addingHours(const Date& date, NSInteger hours);
std::optional<Date> addingMinutes(const Date& date, NSInteger minutes);
std::optional<Date> addingSeconds(const Date& date, NSInteger seconds);
std::optional<Date> addingNanoseconds(const Date& date, NSInteger nanoseconds);

NSInteger year(const Date& date);
NSInteger month(const Date& date);
NSInteger day(const Date& date);
NSInteger hour(const Date& date);
NSInteger minute(const Date& date);
NSInteger second(const Date& date);

struct CountryInfo {
    std::string isoCode;
    std::string displayName;
    // Both fields count, so one code named in two languages gives unequal records.
    friend bool operator==(const CountryInfo&, const CountryInfo&) = default;
};

std::vector<CountryInfo> countries(const Locale& locale);
std::vector<std::string> countryNames(const Locale& locale);
// Also true when the locale offers no hour pattern.
bool uses24HourClock(const Locale& locale);

enum NSDateComponentsFormatterUnitsStyle : NSInteger {
    NSDateComponentsFormatterUnitsStylePositional = 0,
    NSDateComponentsFormatterUnitsStyleAbbreviated = 1,
    NSDateComponentsFormatterUnitsStyleShort = 2,
    NSDateComponentsFormatterUnitsStyleFull = 3,
    NSDateComponentsFormatterUnitsStyleSpellOut = 4,
    NSDateComponentsFormatterUnitsStyleBrief = 5,
};
// The style's name without the common prefix, such as "spellOut", or "Unknown" for other values.
std::string description(NSDateComponentsFormatterUnitsStyle style);

}  // namespace qo
