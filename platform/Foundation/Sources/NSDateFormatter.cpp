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
    return UDAT_NONE;
}

const char* locale(const std::string& identifier) { return identifier.empty() ? nullptr : identifier.c_str(); }

std::u16string timeZone(const std::string& identifier) { return NSString(identifier).utf16(); }

UDate icuDate(const Date& date) { return date.timeIntervalSince1970() * 1000.0; }

}  // namespace

NSString NSDateFormatter::localizedStringFromDate(const Date& date, NSDateFormatterStyle dateStyle,
                                                  NSDateFormatterStyle timeStyle, const std::string& localeIdentifier,
                                                  const std::string& timeZoneIdentifier) {
    if (dateStyle == NSDateFormatterNoStyle && timeStyle == NSDateFormatterNoStyle) return NSString();
    UErrorCode status = U_ZERO_ERROR;
    const auto zone = timeZone(timeZoneIdentifier);
    std::unique_ptr<UDateFormat, decltype(&udat_close)> format(
        udat_open(icuStyle(timeStyle), icuStyle(dateStyle), locale(localeIdentifier),
                  zone.empty() ? nullptr : reinterpret_cast<const UChar*>(zone.data()), zone.empty() ? 0 : int32_t(zone.size()),
                  nullptr, 0, &status),
        &udat_close);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("Date formatter: ") + u_errorName(status));
    std::u16string text(64, u'\0');
    int32_t length = udat_format(format.get(), icuDate(date), reinterpret_cast<UChar*>(text.data()), int32_t(text.size()), nullptr, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        text.assign(std::size_t(length), u'\0');
        length = udat_format(format.get(), icuDate(date), reinterpret_cast<UChar*>(text.data()), int32_t(text.size()), nullptr, &status);
    }
    if (U_FAILURE(status)) throw std::runtime_error(std::string("Date formatter: ") + u_errorName(status));
    text.resize(std::size_t(length));
    return NSString(std::move(text));
}

NSInteger Calendar::component(Component, const Date& date) const {
    UErrorCode status = U_ZERO_ERROR;
    const auto zone = timeZone(timeZoneIdentifier_);
    std::unique_ptr<UCalendar, decltype(&ucal_close)> calendar(
        ucal_open(zone.empty() ? nullptr : reinterpret_cast<const UChar*>(zone.data()), zone.empty() ? 0 : int32_t(zone.size()),
                  locale(localeIdentifier_), UCAL_DEFAULT, &status),
        &ucal_close);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("Calendar: ") + u_errorName(status));
    ucal_setMillis(calendar.get(), icuDate(date), &status);
    const int32_t year = ucal_get(calendar.get(), UCAL_YEAR, &status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("Calendar: ") + u_errorName(status));
    return year;
}
