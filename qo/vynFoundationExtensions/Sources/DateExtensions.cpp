/*
 * Answers date questions by handing them to Calendar::current(), which is asked for on each call
 * and not kept here. The adding functions go through one helper and pass on its empty result when
 * the calendar yields no date. Country lists and the clock style depend on the locale passed in
 * instead, and countryNames is built on countries.
 */
#include "vynFoundationExtensions/DateExtensions.h"

namespace qo {

namespace {
// Going through the calendar instead of adding a fixed number of seconds lets months of different
// lengths and daylight-saving changes be taken into account. A negative amount moves back in time.
std::optional<Date> adding(const Date& date, Calendar::Component component, NSInteger amount) {
    return Calendar::current().dateByAdding(component, amount, date);
}
}  // namespace

std::optional<Date> makeDate(NSInteger year, NSInteger month, NSInteger day) { return Calendar::current().date(year, month, day); }
bool isToday(const Date& date) { return Calendar::current().isDateInToday(date); }
bool isYesterday(const Date& date) { return Calendar::current().isDateInYesterday(date); }
bool isInSameDay(const Date& date, const Date& other) { return Calendar::current().isDateInSameDayAs(date, other); }
// Units finer than the granularity are ignored: with day, 09:00 and 17:00 on one date compare as
// equal, so neither is earlier than the other.
bool isEarlier(const Date& date, const Date& other, Calendar::Component granularity) {
    return Calendar::current().compare(date, other, granularity) < 0;
}

std::optional<Date> addingYears(const Date& date, NSInteger years) { return adding(date, Calendar::Component::year, years); }
std::optional<Date> addingMonths(const Date& date, NSInteger months) { return adding(date, Calendar::Component::month, months); }
std::optional<Date> addingWeeks(const Date& date, NSInteger weeks) { return adding(date, Calendar::Component::weekOfYear, weeks); }
std::optional<Date> addingDays(const Date& date, NSInteger days) { return adding(date, Calendar::Component::day, days); }
std::optional<Date> addingHours(const Date& date, NSInteger hours) { return adding(date, Calendar::Component::hour, hours); }
std::optional<Date> addingMinutes(const Date& date, NSInteger minutes) { return adding(date, Calendar::Component::minute, minutes); }
std::optional<Date> addingSeconds(const Date& date, NSInteger seconds) { return adding(date, Calendar::Component::second, seconds); }
std::optional<Date> addingNanoseconds(const Date& date, NSInteger nanoseconds) {
    return adding(date, Calendar::Component::nanosecond, nanoseconds);
}

NSInteger year(const Date& date) { return Calendar::current().component(Calendar::Component::year, date); }
NSInteger month(const Date& date) { return Calendar::current().component(Calendar::Component::month, date); }
NSInteger day(const Date& date) { return Calendar::current().component(Calendar::Component::day, date); }
NSInteger hour(const Date& date) { return Calendar::current().component(Calendar::Component::hour, date); }
NSInteger minute(const Date& date) { return Calendar::current().component(Calendar::Component::minute, date); }
NSInteger second(const Date& date) { return Calendar::current().component(Calendar::Component::second, date); }

std::vector<CountryInfo> countries(const Locale& locale) {
    std::vector<CountryInfo> result;
    // Codes the locale has no name for are left out, so the result can be shorter than the code
    // list. It keeps the order of the codes and is not sorted by name.
    for (auto& code : Locale::ISOCountryCodes())
        if (auto name = locale.displayNameForCountryCode(code)) result.push_back({code, std::move(*name)});
    return result;
}

std::vector<std::string> countryNames(const Locale& locale) {
    std::vector<std::string> names;
    // The list is a temporary that belongs to this loop, so the names can be moved out of it.
    for (auto& country : countries(locale)) names.push_back(std::move(country.displayName));
    return names;
}

bool uses24HourClock(const Locale& locale) {
    // The template "j" asks for the locale's preferred hour format. A 12-hour pattern such as "h
    // a" carries the day-period letter a, while "HH" does not. Without a pattern the answer is
    // 24-hour.
    const auto format = locale.dateFormatFromTemplate("j");
    return !format || format->find('a') == std::string::npos;
}

std::string description(NSDateComponentsFormatterUnitsStyle style) {
    switch (style) {
    case NSDateComponentsFormatterUnitsStylePositional: return "positional";
    case NSDateComponentsFormatterUnitsStyleAbbreviated: return "abbreviated";
    case NSDateComponentsFormatterUnitsStyleShort: return "short";
    case NSDateComponentsFormatterUnitsStyleFull: return "full";
    case NSDateComponentsFormatterUnitsStyleSpellOut: return "spellOut";
    case NSDateComponentsFormatterUnitsStyleBrief: return "brief";
    }
    // Reached by a number outside the named styles, which a cast can produce.
    return "Unknown";
}

}  // namespace qo
