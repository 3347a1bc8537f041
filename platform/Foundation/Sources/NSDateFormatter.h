#pragma once
// Localized date texts and calendar components over ICU. An empty locale or time-zone identifier
// means the process's current one.

#include "Foundation/Date.h"
#include "Foundation/NSRange.h"
#include "Foundation/NSString.h"

#include <optional>
#include <string>

enum NSDateFormatterStyle : unsigned {
    NSDateFormatterNoStyle = 0,
    NSDateFormatterShortStyle = 1,
    NSDateFormatterMediumStyle = 2,
    NSDateFormatterLongStyle = 3,
    NSDateFormatterFullStyle = 4,
};

class NSDateFormatter {
public:
    static NSString localizedStringFromDate(const Date& date, NSDateFormatterStyle dateStyle, NSDateFormatterStyle timeStyle,
                                            const std::string& localeIdentifier = {},
                                            const std::string& timeZoneIdentifier = {});
};

class Calendar {
public:
    enum class Component { year, month, weekOfYear, day, hour, minute, second, nanosecond };

    static Calendar current() { return Calendar({}, {}); }
    Calendar(std::string localeIdentifier, std::string timeZoneIdentifier)
        : localeIdentifier_(std::move(localeIdentifier)), timeZoneIdentifier_(std::move(timeZoneIdentifier)) {}

    NSInteger component(Component component, const Date& date) const;
    // Start of the given day; nothing when the fields make no date.
    std::optional<Date> date(NSInteger year, NSInteger month, NSInteger day) const;
    // Moves without wrapping, so smaller units carry into larger ones; a day past the month's end clamps.
    std::optional<Date> dateByAdding(Component component, NSInteger amount, const Date& date) const;
    // -1, 0 or 1 as `date` lies in an earlier, the same or a later unit than `other`.
    int compare(const Date& date, const Date& other, Component granularity) const;
    bool isDateInSameDayAs(const Date& date, const Date& other) const;
    bool isDateInToday(const Date& date) const;
    bool isDateInYesterday(const Date& date) const;

private:
    std::string localeIdentifier_;
    std::string timeZoneIdentifier_;
};
