/*
 * Builds the typealias lines of a generated file from the aliases collected for it. Repeats are
 * removed by distinctTypeAliases alone; typeAliasLines writes each alias it is given, so a list
 * with repeats has to pass through the first function beforehand.
 */
#include "OndrixKit/Parsing/Encoding/Context/TypeAlias.h"

#include "vynRuntime/RuntimeInfo.h"

#include <algorithm>

namespace ondrix {

std::vector<TypeAlias> distinctTypeAliases(const std::vector<TypeAlias>& aliases) {
    std::vector<TypeAlias> result;
    for (const auto& alias : aliases) {
        if (std::find(result.begin(), result.end(), alias) == result.end()) result.push_back(alias);
    }
    return result;
}

std::vector<SourceIdentityPtr> typeAliasLines(const std::vector<TypeAlias>& aliases, const std::string& className,
                                              const std::string& superClass) {
    if (!qo::RuntimeInfo::isUnitTesting()) return {};
    std::vector<std::string> texts;
    for (const auto& alias : aliases) {
        if (alias.name == className && alias.type == superClass) continue;
        texts.push_back("typealias " + alias.name + " = " + alias.type + " // This line generated only when running Tests");
    }
    if (texts.empty()) return {};
    // Sorting makes the output independent of the order in which aliases were collected.
    std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) { return textLess(a, b); });
    std::vector<SourceIdentityPtr> lines;
    // The line is one piece of unmarked text, so it carries no tokens.
    for (auto& text : texts) lines.push_back(SourceIdentity::make("", SourceCode::whitespace(std::move(text))));
    lines.push_back(SourceIdentity::make("", SourceCode::empty()));
    return lines;
}

}  // namespace ondrix
