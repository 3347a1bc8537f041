/*
 * Converts Swift token identifiers to and from raw values and names through constant tables. An
 * identifier's integer value is its index in the matching table, so a table must keep the order
 * and length of its enumeration in the header. Lookups from a raw value return no identifier for
 * input outside the table, while lookups from an identifier go through at(), which throws
 * std::out_of_range for a value cast from beyond it.
 */
#include "vynTextTokenization/SwiftToken.h"

#include <array>

namespace qo {
namespace {

constexpr std::array<std::string_view, 18> swiftTokenNames = {
    "keyword",       "keywordType",   "keywordFunc",  "keywordImport",  "className",    "superClassName",
    "systemClassName", "moduleName",  "methodName",   "argumentLabel",  "parameterName", "variableName",
    "propertyName",  "numericValue",  "stringValue",  "booleanValue",   "enumerationValue", "propertyValue",
};

constexpr std::array<std::string_view, 19> symbols = {
    ":", "=", ",", ".", "?", "\"", "{", "}", "(", ")", "[", "]", "|", "+", "_", "*", "<", "&", "!",
};

constexpr std::array<std::string_view, 7> commentNames = {
    "generic", "author", "date", "copyrightYear", "copyrightCompany", "fileName", "projectName",
};

}  // namespace

std::optional<SwiftTokenID> SwiftTokenTraits::fromRawValue(int rawValue) {
    if (rawValue < 0 || rawValue >= int(swiftTokenNames.size())) return std::nullopt;
    return SwiftTokenID(rawValue);
}

std::string_view SwiftTokenTraits::name(SwiftTokenID id) { return swiftTokenNames.at(std::size_t(id)); }

// Compares whole strings, and the index of the match becomes the identifier: "." sits at index 3
// and gives dot, while "->" equals no entry and gives none.
std::optional<SwiftSymbolTokenID> SwiftSymbolTokenTraits::fromRawValue(std::string_view rawValue) {
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (symbols[i] == rawValue) return SwiftSymbolTokenID(i);
    }
    return std::nullopt;
}

std::string_view SwiftSymbolTokenTraits::rawValue(SwiftSymbolTokenID id) { return symbols.at(std::size_t(id)); }

std::optional<SwiftCommentTokenID> SwiftCommentTokenTraits::fromRawValue(int rawValue) {
    if (rawValue < 0 || rawValue >= int(commentNames.size())) return std::nullopt;
    return SwiftCommentTokenID(rawValue);
}

std::string_view SwiftCommentTokenTraits::name(SwiftCommentTokenID id) { return commentNames.at(std::size_t(id)); }

}  // namespace qo
