#pragma once
// Localized date texts and calendar components over ICU. An empty locale or time-zone identifier
// means the process's current one.

#include "Foundation/Date.h"
#include "Foundation/NSRange.h"
#include "Foundation/NSString.h"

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
    enum class Component { year };

    static Calendar current() { return Calendar({}, {}); }
    Calendar(std::string localeIdentifier, std::string timeZoneIdentifier)
        : localeIdentifier_(std::move(localeIdentifier)), timeZoneIdentifier_(std::move(timeZoneIdentifier)) {}

    NSInteger component(Component component, const Date& date) const;

private:
    std::string localeIdentifier_;
    std::string timeZoneIdentifier_;
};
