#include "OndrixKit/Parsing/Encoding/AccessLevel.h"

#include "OndrixKit/Parsing/Encoding/RawValueTable.h"

#include "Foundation/CharacterSet.h"
#include "Foundation/NSString.h"
#include "vynFoundationExtensions/StringExtensions.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace ondrix {
namespace {
constexpr RawValueTable<AccessLevel, 3> levels = {{"internal", "private", "privateSet"}};
}  // namespace

std::string_view rawValue(AccessLevel level) { return levels.rawValue(level); }

std::optional<AccessLevel> accessLevelFromRawValue(std::string_view rawValue) { return levels.fromRawValue(rawValue); }

Class Class::fromTitle(std::string_view title) {
    // A title that is already one word of ASCII letters, digits and underscores is its own class name:
    // nothing to trim, escape, join or remove. Custom class names are mostly such words.
    const auto isWordCharacter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    };
    if (std::all_of(title.begin(), title.end(), isWordCharacter)) {
        const bool digitFirst = !title.empty() && title.front() >= '0' && title.front() <= '9';
        return Class{(digitFirst ? "_" : "") + std::string(title)};
    }
    const auto isASCII = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (std::all_of(title.begin(), title.end(), isASCII)) {
        // In ASCII, whitespace and line breaks are tab to carriage return and space, and words are separated
        // by spaces and tabs: the same steps as below on bytes, without a string of UTF-16 units.
        const auto isTrimmed = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        std::size_t start = 0, end = title.size();
        while (start < end && isTrimmed(title[start])) ++start;
        while (end > start && isTrimmed(title[end - 1])) --end;
        const auto escapedTitle = qo::escaped(title.substr(start, end - start));
        std::string cleaned;
        bool wordStart = false;
        for (const char c : escapedTitle) {
            if (c == ' ' || c == '\t') {
                wordStart = true;
                continue;
            }
            if (!isWordCharacter(c)) {
                wordStart = false;
                continue;
            }
            cleaned += wordStart && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
            wordStart = false;
        }
        const bool digitFirst = !cleaned.empty() && cleaned.front() >= '0' && cleaned.front() <= '9';
        return Class{(digitFirst ? "_" : "") + cleaned};
    }
    const auto trimmed = NSString(title).stringByTrimmingCharactersInSet(CharacterSet::whitespacesAndNewlines()).utf8();
    // Tabs and line breaks become escapes here, so they join their neighbours instead of separating words.
    const auto words = qo::whitespaceSeparatedComponents(qo::escaped(trimmed));
    std::string joinedWords;
    for (std::size_t i = 0; i < words.size(); ++i) joinedWords += i == 0 ? words[i] : qo::uppercasingFirstLetter(words[i]);

    // In ASCII, the only decimal digits are 0 to 9: the words are cleaned without a regular expression.
    if (std::all_of(joinedWords.begin(), joinedWords.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string cleaned;
        std::copy_if(joinedWords.begin(), joinedWords.end(), std::back_inserter(cleaned), isWordCharacter);
        const bool digitFirst = !cleaned.empty() && cleaned.front() >= '0' && cleaned.front() <= '9';
        return Class{(digitFirst ? "_" : "") + cleaned};
    }
    // Everything but ASCII letters, decimal digits of any script and "_" is removed; a leading digit of any
    // script gets "_" in front.
    std::string cleaned;
    cleaned.reserve(joinedWords.size());
    bool digitFirst = false;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(joinedWords.data());
    const auto length = std::int32_t(joinedWords.size());
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 scalar;
        U8_NEXT(bytes, i, length, scalar);
        const bool isDigit = scalar >= 0 && u_charType(scalar) == U_DECIMAL_DIGIT_NUMBER;
        const bool kept = isDigit || (scalar < 0x80 && scalar >= 0 && isWordCharacter(char(scalar)));
        if (!kept) continue;
        if (cleaned.empty()) digitFirst = isDigit;
        cleaned.append(joinedWords, std::size_t(start), std::size_t(i - start));
    }
    return Class{(digitFirst ? "_" : "") + cleaned};
}

}  // namespace ondrix
