/*
 * Picks the property-list format for reading and writing, and supplies the date conversions
 * declared for the XML form. Reading looks at the first bytes to choose a parser, while writing
 * follows the format asked for. Date conversion goes through day numbers counted from 1970-01-01,
 * shifted by referenceDay to match Date's own start in 2001. The two calendar helpers are
 * inverses, and parsing relies on this to reject days that do not exist.
 */
#include "Foundation/PropertyListSerialization.h"

#include "Foundation/PropertyListFormats_p.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// The base class is initialised first, so the message is built before the two strings are moved
// into the members.
PropertyListSerialization::Error::Error(Kind kind, std::string expected, std::string observed)
    : std::runtime_error("Unexpected type: expected=" + expected + "; observed=" + observed),
      kind_(kind),
      expected_(std::move(expected)),
      observed_(std::move(observed)) {}

PropertyListSerialization::Error PropertyListSerialization::Error::unexpectedType(std::string expected,
                                                                                  std::string observed) {
    return Error(Kind::unexpectedType, std::move(expected), std::move(observed));
}

Any PropertyListSerialization::propertyListFrom(const Data& data, PropertyListFormat* format) {
    // Only the first six bytes decide, so data with another version after "bplist" goes to
    // readBinary(), which refuses it.
    bool binary = data.view().substr(0, 6) == "bplist";
    Any value = binary ? propertylist::readBinary(data) : propertylist::readXML(data);
    // Set after parsing, so a reader that throws leaves the caller's format untouched.
    if (format) *format = binary ? PropertyListFormat::binary : PropertyListFormat::xml;
    return value;
}

Data PropertyListSerialization::dataFromPropertyList(const Any& propertyList, PropertyListFormat format) {
    return format == PropertyListFormat::binary ? propertylist::writeBinary(propertyList)
                                                : propertylist::writeXML(propertyList);
}

namespace propertylist {

namespace {

constexpr std::int64_t secondsPerDay = 86400;
// Days from 1970-01-01 to 2001-01-01.
constexpr std::int64_t referenceDay = 11323;

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    year -= month <= 2;
    // Rounds down for negative years too: -1 falls in era -1, not 0.
    std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    unsigned yearOfEra = unsigned(year - era * 400);
    // With March as month 0, the formula gives the days before a month: for April, (153 + 2) / 5 =
    // 31.
    unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days; 719468 is the distance from 0000-03-01 to 1970-01-01.
    return era * 146097 + std::int64_t(dayOfEra) - 719468;
}

void civilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day) {
    days += 719468;
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    unsigned dayOfEra = unsigned(days - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives whole years.
    unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    unsigned mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = std::int64_t(yearOfEra) + era * 400 + (month <= 2);
}

}  // namespace

std::optional<std::string> dateText(const Date& date) {
    double seconds = std::floor(date.timeIntervalSinceReferenceDate());
    // About ±290,000 years; the four-digit years below are checked after the conversion.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e13) return std::nullopt;
    std::int64_t total = std::int64_t(seconds);
    std::int64_t days = total / secondsPerDay;
    std::int64_t rest = total % secondsPerDay;
    // Division truncates towards zero, so times before 2001 need a correction: -1 second gives day
    // 0 and rest -1, which become day -1 and 86399, or 2000-12-31T23:59:59Z.
    if (rest < 0) {
        rest += secondsPerDay;
        --days;
    }
    std::int64_t year;
    unsigned month, day;
    civilFromDays(days + referenceDay, year, month, day);
    if (year < 0 || year > 9999) return std::nullopt;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<long long>(year), month,
                  day, static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                  static_cast<long long>(rest % 60));
    return buffer;
}

std::optional<Date> dateFromText(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    // Returns -1 at the first character that is not a digit, which the range checks below refuse.
    auto number = [&](std::size_t at, std::size_t length) -> int {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // Second 60 is accepted and carries over: 23:59:60 becomes midnight of the next day.
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 60)
        return std::nullopt;
    std::int64_t days = daysFromCivil(year, unsigned(month), unsigned(day));
    std::int64_t checkYear;
    unsigned checkMonth, checkDay;
    civilFromDays(days, checkYear, checkMonth, checkDay);
    // A day past the end of its month comes back changed: 04-31 returns as 05-01 and is refused.
    if (checkMonth != unsigned(month) || checkDay != unsigned(day)) return std::nullopt;
    days -= referenceDay;
    return Date(double(days * secondsPerDay + hour * 3600 + minute * 60 + second));
}

}  // namespace propertylist
