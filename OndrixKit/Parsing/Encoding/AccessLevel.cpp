#include "OndrixKit/Parsing/Encoding/AccessLevel.h"

#include "OndrixKit/Parsing/Encoding/RawValueTable.h"

#include "Foundation/CharacterSet.h"
#include "Foundation/NSString.h"
#include "vynFoundationExtensions/QORRegularExpression.h"
#include "vynFoundationExtensions/StringExtensions.h"

#include <algorithm>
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
    static const auto disallowed = std::make_shared<NSRegularExpression>(NSString("[^A-Za-z\\p{Nd}_]"));
    static const auto leadingDigit = std::make_shared<NSRegularExpression>(NSString("^\\p{Nd}"));
    const NSString cleaned = qo::ext(disallowed).replacingMatches(NSString(joinedWords), NSString(""));
    const bool digitFirst = qo::ext(leadingDigit).hasMatch(cleaned);
    return Class{(digitFirst ? "_" : "") + cleaned.utf8()};
}

}  // namespace ondrix
