#pragma once
// A locale by its identifier, over ICU. An empty identifier means the process's current locale.

#include <optional>
#include <string>
#include <vector>

class Locale {
public:
    Locale() = default;
    explicit Locale(std::string identifier) : identifier_(std::move(identifier)) {}
    static Locale current() { return Locale(); }

    const std::string& identifier() const { return identifier_; }

    // ISO 3166 two-letter codes in ICU's order.
    static std::vector<std::string> ISOCountryCodes();
    // The country's name in this locale; nothing when the locale has none.
    std::optional<std::string> displayNameForCountryCode(const std::string& code) const;
    // The locale's best pattern for a date template such as "j"; nothing when none is found.
    std::optional<std::string> dateFormatFromTemplate(const std::string& dateTemplate) const;

private:
    std::string identifier_;
};
