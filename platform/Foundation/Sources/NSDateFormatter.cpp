/*
 * Turns dates into localized text and calendar fields through ICU's C API. ICU handles are opened
 * per operation from the locale and time-zone identifiers and closed by unique_ptr, so no ICU
 * object is kept between calls. ICU counts time in milliseconds since 1970, so dates are converted
 * on the way in and out. The comparison walks the fields that Calendar::component reads, and the
 * same-day, today and yesterday tests rest on that comparison.
 */
#include "Foundation/NSDateFormatter.h"

#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/ustring.h>

#include <memory>
#include <stdexcept>

namespace {

UDateFormatStyle icuStyle(NSDateFormatterStyle style) {
    switch (style) {
    case NSDateFormatterNoStyle: return UDAT_NONE;
    case NSDateFormatterShortStyle: return UDAT_SHORT;
    case NSDateFormatterMediumStyle: return UDAT_MEDIUM;
    case NSDateFormatterLongStyle: return UDAT_LONG;
    case NSDateFormatterFullStyle: return UDAT_FULL;
    }
    // A value outside the enumerators leaves that part out of the text instead of failing.
    return UDAT_NONE;
}

// ICU takes a null locale as its default one. The pointer borrows the identifier's storage, so the
// identifier must outlive the ICU call.
const char* locale(const std::string& identifier) { return identifier.empty() ? nullptr : identifier.c_str(); }

// ICU reads zone identifiers as UTF-16. Callers hold the result in a local variable because the
// open call reads through its data pointer.
std::u16string timeZone(const std::string& identifier) { return NSString(identifier).utf16(); }

// UDate is a double of milliseconds: 1.5 seconds becomes 1500.0.
UDate icuDate(const Date& date) { return date.timeIntervalSince1970() * 1000.0; }

}  // namespace

NSString NSDateFormatter::localizedStringFromDate(const Date& date, NSDateFormatterStyle dateStyle,
                                                  NSDateFormatterStyle timeStyle, const std::string& localeIdentifier,
                                                  const std::string& timeZoneIdentifier) {
    if (dateStyle == NSDateFormatterNoStyle && timeStyle == NSDateFormatterNoStyle) return NSString();
    UErrorCode status = U_ZERO_ERROR;
    const auto zone = timeZone(timeZoneIdentifier);
    // udat_open takes the time style before the date style, the reverse of this method's
    // parameters.
    std::unique_ptr<UDateFormat, decltype(&udat_close)> format(
        udat_open(icuStyle(timeStyle), icuStyle(dateStyle), locale(localeIdentifier),
                  zone.empty() ? nullptr : reinterpret_cast<const UChar*>(zone.data()), zone.empty() ? 0 : int32_t(zone.size()),
                  nullptr, 0, &status),
        &udat_close);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("Date formatter: ") + u_errorName(status));
    std::u16string text(64, u'\0');
    // The first attempt has room for 64 UTF-16 units. When that is too little, ICU still reports
    // the full length, and the second attempt uses a buffer of just that size.
    int32_t length = udat_format(format.get(), icuDate(date), reinterpret_cast<UChar*>(text.data()), int32_t(text.size()), nullptr, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        // ICU functions return at once when given a failed status, so without this reset the
        // second udat_format would do nothing.
        status = U_ZERO_ERROR;
        text.assign(std::size_t(length), u'\0');
        length = udat_format(format.get(), icuDate(date), reinterpret_cast<UChar*>(text.data()), int32_t(text.size()), nullptr, &status);
    }
    if (U_FAILURE(status)) throw std::runtime_error(std::string("Date formatter: ") + u_errorName(status));
    // Cuts the zero padding behind the formatted text.
    text.resize(std::size_t(length));
    return NSString(std::move(text));
}

namespace {

using CalendarHandle = std::unique_ptr<UCalendar, decltype(&ucal_close)>;

void check(UErrorCode status) {
    if (U_FAILURE(status)) throw std::runtime_error(std::string("Calendar: ") + u_errorName(status));
}

UCalendarDateFields field(Calendar::Component component) {
    switch (component) {
    case Calendar::Component::year: return UCAL_YEAR;
    case Calendar::Component::month: return UCAL_MONTH;
    case Calendar::Component::weekOfYear: return UCAL_WEEK_OF_YEAR;
    case Calendar::Component::day: return UCAL_DAY_OF_MONTH;
    case Calendar::Component::hour: return UCAL_HOUR_OF_DAY;
    case Calendar::Component::minute: return UCAL_MINUTE;
    case Calendar::Component::second: return UCAL_SECOND;
    // ICU's finest field is the millisecond; Calendar::component scales it up to nanoseconds.
    case Calendar::Component::nanosecond: return UCAL_MILLISECOND;
    }
    return UCAL_YEAR;
}

Date fromIcu(UDate millis) { return Date::fromTimeIntervalSince1970(millis / 1000.0); }

}  // namespace

static CalendarHandle openCalendar(const std::string& localeIdentifier, const std::string& timeZoneIdentifier, const Date& date) {
    UErrorCode status = U_ZERO_ERROR;
    const auto zone = timeZone(timeZoneIdentifier);
    CalendarHandle calendar(
        ucal_open(zone.empty() ? nullptr : reinterpret_cast<const UChar*>(zone.data()), zone.empty() ? 0 : int32_t(zone.size()),
                  locale(localeIdentifier), UCAL_DEFAULT, &status),
        &ucal_close);
    // Must come before the handle is used, since a failed ucal_open gives no calendar to set a
    // time on.
    check(status);
    ucal_setMillis(calendar.get(), icuDate(date), &status);
    check(status);
    return calendar;
}

NSInteger Calendar::component(Component component, const Date& date) const {
    auto calendar = openCalendar(localeIdentifier_, timeZoneIdentifier_, date);
    UErrorCode status = U_ZERO_ERROR;
    NSInteger value = ucal_get(calendar.get(), field(component), &status);
    check(status);
    // ICU counts months from 0, so January arrives as 0 and leaves as 1.
    if (component == Component::month) return value + 1;
    // Milliseconds to nanoseconds: 250 becomes 250000000.
    if (component == Component::nanosecond) return value * 1000000;
    return value;
}

std::optional<Date> Calendar::date(NSInteger year, NSInteger month, NSInteger day) const {
    // The int32_t casts below would change larger values. The month's lower bound is one higher
    // because month - 1 must fit as well.
    if (year < INT32_MIN || year > INT32_MAX || month < INT32_MIN + 1 || month > INT32_MAX || day < INT32_MIN || day > INT32_MAX)
        return std::nullopt;
    auto calendar = openCalendar(localeIdentifier_, timeZoneIdentifier_, Date());
    // Clears the time of day that openCalendar set; otherwise the result would carry it instead of
    // being the start of the day.
    ucal_clear(calendar.get());
    UErrorCode status = U_ZERO_ERROR;
    ucal_setDate(calendar.get(), int32_t(year), int32_t(month - 1), int32_t(day), &status);
    const UDate millis = ucal_getMillis(calendar.get(), &status);
    // One check covers both calls, because ucal_getMillis passes an earlier failure through.
    // Failures here give nothing, while those in openCalendar throw.
    if (U_FAILURE(status)) return std::nullopt;
    return fromIcu(millis);
}

std::optional<Date> Calendar::dateByAdding(Component component, NSInteger amount, const Date& date) const {
    // Bypasses ICU, whose field holds whole milliseconds only. The amount has no 32-bit limit
    // here: 1500000000 adds 1.5 seconds.
    if (component == Component::nanosecond) return Date(date.timeIntervalSinceReferenceDate() + double(amount) / 1e9);
    // ucal_add takes a 32-bit amount, so a larger one is refused rather than truncated.
    if (amount < INT32_MIN || amount > INT32_MAX) return std::nullopt;
    auto calendar = openCalendar(localeIdentifier_, timeZoneIdentifier_, date);
    UErrorCode status = U_ZERO_ERROR;
    ucal_add(calendar.get(), field(component), int32_t(amount), &status);
    const UDate millis = ucal_getMillis(calendar.get(), &status);
    if (U_FAILURE(status)) return std::nullopt;
    // ucal_getMillis drops the sub-millisecond part of the input; keep it.
    const double fraction = date.timeIntervalSince1970() * 1000.0 - icuDate(date);
    return fromIcu(millis + fraction);
}

// Goes from the largest unit down and stops at the first difference or at the granularity. For 31
// March and 1 April 2024 by day, the years match and month 3 is below 4, so the answer is -1 and
// the days are not read. Weeks do not nest in months or years, so they take a separate path.
int Calendar::compare(const Date& date, const Date& other, Component granularity) const {
    static constexpr Component order[] = {Component::year, Component::month, Component::day, Component::hour,
                                          Component::minute, Component::second, Component::nanosecond};
    if (granularity == Component::weekOfYear) {
        // Compare the starts of the two weeks.
        auto start = [&](const Date& d) {
            auto calendar = openCalendar(localeIdentifier_, timeZoneIdentifier_, d);
            UErrorCode status = U_ZERO_ERROR;
            const int32_t week = ucal_get(calendar.get(), UCAL_WEEK_OF_YEAR, &status);
            // The year the week belongs to, which can differ from the calendar year. Where 30
            // December 2024 falls in week 1 of 2025, the pair is (2025, 1); with the plain year it
            // would be (2024, 1) and sort before the earlier weeks of that December.
            const int32_t year = ucal_get(calendar.get(), UCAL_YEAR_WOY, &status);
            check(status);
            return std::pair(year, week);
        };
        const auto a = start(date), b = start(other);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    for (const auto component : order) {
        const auto a = this->component(component, date), b = this->component(component, other);
        if (a != b) return a < b ? -1 : 1;
        if (component == granularity) return 0;
    }
    return date < other ? -1 : (other < date ? 1 : 0);
}

bool Calendar::isDateInSameDayAs(const Date& date, const Date& other) const { return compare(date, other, Component::day) == 0; }

bool Calendar::isDateInToday(const Date& date) const { return isDateInSameDayAs(date, Date::now()); }

bool Calendar::isDateInYesterday(const Date& date) const {
    // Steps back one calendar day rather than 24 hours, so days lengthened or shortened by a clock
    // change still count as one. If the step fails, the answer is false.
    const auto yesterday = dateByAdding(Component::day, -1, Date::now());
    return yesterday && isDateInSameDayAs(date, *yesterday);
}
