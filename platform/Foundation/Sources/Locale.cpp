/*
 * Answers country codes, country names and date patterns through ICU's C functions. The two
 * lookups pass the locale's identifier to ICU, let it fill a fixed UTF-16 buffer, and convert the
 * result to UTF-8; a failed status or an empty result becomes nullopt.
 */
#include "Foundation/Locale.h"

#include "Foundation/NSString.h"

#include <unicode/udatpg.h>
#include <unicode/uloc.h>

#include <memory>

namespace {
// ICU takes a null locale as its default one. Otherwise the pointer borrows from `identifier`,
// which must outlive its use.
const char* icuLocale(const std::string& identifier) { return identifier.empty() ? nullptr : identifier.c_str(); }
}  // namespace

std::vector<std::string> Locale::ISOCountryCodes() {
    std::vector<std::string> codes;
    // ICU ends the list with a null pointer.
    for (auto code = uloc_getISOCountries(); *code; ++code) codes.emplace_back(*code);
    return codes;
}

std::optional<std::string> Locale::displayNameForCountryCode(const std::string& code) const {
    // ICU expects a whole locale identifier: "FR" alone would be read as a language, while
    // "und_FR" names the region with the language left undetermined.
    const std::string region = "und_" + code;
    std::u16string name(128, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getDisplayCountry(region.c_str(), icuLocale(identifier_), reinterpret_cast<UChar*>(name.data()),
                                                  int32_t(name.size()), &status);
    // ICU falls back to the code itself when it has no name.
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || length <= 0) return std::nullopt;
    name.resize(std::size_t(length));
    auto text = NSString(std::move(name)).utf8();
    if (text == code) return std::nullopt;
    return text;
}

std::optional<std::string> Locale::dateFormatFromTemplate(const std::string& dateTemplate) const {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UDateTimePatternGenerator, decltype(&udatpg_close)> generator(udatpg_open(icuLocale(identifier_), &status),
                                                                                 &udatpg_close);
    if (U_FAILURE(status)) return std::nullopt;
    const auto skeleton = NSString(dateTemplate).utf16();
    // A pattern of more than 64 UTF-16 units makes ICU report an overflow, which ends in nullopt.
    std::u16string pattern(64, u'\0');
    const int32_t length =
        udatpg_getBestPattern(generator.get(), reinterpret_cast<const UChar*>(skeleton.data()), int32_t(skeleton.size()),
                              reinterpret_cast<UChar*>(pattern.data()), int32_t(pattern.size()), &status);
    if (U_FAILURE(status) || length <= 0) return std::nullopt;
    pattern.resize(std::size_t(length));
    return NSString(std::move(pattern)).utf8();
}
