/*
 * Reads the version texts from the main bundle and turns the build text into a number. `version`
 * reads the bundle at each call, while the functions without arguments keep their first result in
 * a static, so a later change of main bundle doesn't reach them.
 */
#include "vynUtil/AppVersion.h"

#include "vynFoundationExtensions/BundleExtensions.h"

#include <charconv>

namespace qo {

namespace {

// A missing key and a value that isn't a string both give an empty text.
std::string infoText(Bundle::Key key) {
    auto found = value(*Bundle::mainBundle(), key);
    if (!found || !found->is_string()) return {};
    return found->get<std::string>();
}

} // namespace

std::string AppVersion::version(const Style& style) {
    auto shortVersion = infoText(Bundle::Key::CFBundleShortVersionString);
    if (!style.isFull()) return shortVersion;
    return shortVersion + style.separator() + infoText(Bundle::Key::CFBundleVersion);
}

const std::string& AppVersion::build() {
    static const std::string value = infoText(Bundle::Key::CFBundleVersion);
    return value;
}

std::int64_t AppVersion::buildNumber() {
    static const std::int64_t value = buildNumber(build());
    return value;
}

const std::string& AppVersion::short_() {
    static const std::string value = version(Style::short_());
    return value;
}

const std::string& AppVersion::full() {
    static const std::string value = version(Style::full("x"));
    return value;
}

std::int64_t AppVersion::buildNumber(std::string_view build) {
    std::string_view digits = build;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        // `from_chars` accepts a minus but no plus, so the sign is taken off here and only a minus
        // is put back.
        digits.remove_prefix(1);
    }
    if (digits.empty()) return 0;
    // `from_chars` would stop at the first other character and accept "5a" as 5.
    for (char c : digits)
        if (c < '0' || c > '9') return 0;
    // Parsed with the sign so that the smallest 64-bit value fits.
    std::string text = (negative ? "-" : "") + std::string(digits);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

} // namespace qo
