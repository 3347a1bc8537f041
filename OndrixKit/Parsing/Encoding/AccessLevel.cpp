#include "OndrixKit/Parsing/Encoding/AccessLevel.h"

#include "Foundation/CharacterSet.h"
#include "Foundation/NSRegularExpression.h"
#include "Foundation/NSString.h"
#include "vynFoundationExtensions/StringExtensions.h"

#include <array>

namespace ondrix {
namespace {
constexpr std::array<std::string_view, 3> rawValues = {"internal", "private", "privateSet"};
}

std::string_view rawValue(AccessLevel level) { return rawValues.at(std::size_t(level)); }

std::optional<AccessLevel> accessLevelFromRawValue(std::string_view rawValue) {
    for (std::size_t i = 0; i < rawValues.size(); ++i) {
        if (rawValues[i] == rawValue) return AccessLevel(i);
    }
    return std::nullopt;
}

Class Class::fromTitle(std::string_view title) {
    const auto trimmed = NSString(title).stringByTrimmingCharactersInSet(CharacterSet::whitespacesAndNewlines()).utf8();
    // Tabs and line breaks become escapes here, so they join their neighbours instead of separating words.
    const auto words = qo::whitespaceSeparatedComponents(qo::escaped(trimmed));
    std::string joinedWords;
    for (std::size_t i = 0; i < words.size(); ++i) joinedWords += i == 0 ? words[i] : qo::uppercasingFirstLetter(words[i]);

    static const NSRegularExpression disallowed(NSString("[^A-Za-z\\p{Nd}_]"));
    static const NSRegularExpression leadingDigit(NSString("^\\p{Nd}"));
    const NSString text(joinedWords);
    const NSString cleaned = disallowed.stringByReplacingMatchesInString(text, 0, NSRange{0, text.length()}, NSString(""));
    const bool digitFirst = leadingDigit.numberOfMatchesInString(cleaned, 0, NSRange{0, cleaned.length()}) > 0;
    return Class{(digitFirst ? "_" : "") + cleaned.utf8()};
}

}  // namespace ondrix
