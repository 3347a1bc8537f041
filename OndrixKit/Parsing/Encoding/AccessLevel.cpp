#include "OndrixKit/Parsing/Encoding/AccessLevel.h"

#include "OndrixKit/Parsing/Encoding/RawValueTable.h"

#include "Foundation/CharacterSet.h"
#include "Foundation/NSString.h"
#include "vynFoundationExtensions/QORRegularExpression.h"
#include "vynFoundationExtensions/StringExtensions.h"

namespace ondrix {
namespace {
constexpr RawValueTable<AccessLevel, 3> levels = {{"internal", "private", "privateSet"}};
}  // namespace

std::string_view rawValue(AccessLevel level) { return levels.rawValue(level); }

std::optional<AccessLevel> accessLevelFromRawValue(std::string_view rawValue) { return levels.fromRawValue(rawValue); }

Class Class::fromTitle(std::string_view title) {
    const auto trimmed = NSString(title).stringByTrimmingCharactersInSet(CharacterSet::whitespacesAndNewlines()).utf8();
    // Tabs and line breaks become escapes here, so they join their neighbours instead of separating words.
    const auto words = qo::whitespaceSeparatedComponents(qo::escaped(trimmed));
    std::string joinedWords;
    for (std::size_t i = 0; i < words.size(); ++i) joinedWords += i == 0 ? words[i] : qo::uppercasingFirstLetter(words[i]);

    static const auto disallowed = std::make_shared<NSRegularExpression>(NSString("[^A-Za-z\\p{Nd}_]"));
    static const auto leadingDigit = std::make_shared<NSRegularExpression>(NSString("^\\p{Nd}"));
    const NSString cleaned = qo::ext(disallowed).replacingMatches(NSString(joinedWords), NSString(""));
    const bool digitFirst = qo::ext(leadingDigit).hasMatch(cleaned);
    return Class{(digitFirst ? "_" : "") + cleaned.utf8()};
}

}  // namespace ondrix
