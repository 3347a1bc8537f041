/*
 * Filters texts by regular expressions and converts C strings to an array. Both public filters
 * share one loop and differ only in the flag that says whether all expressions or none must match.
 */
#include "vynFoundationExtensions/ArrayExtensions.h"

#include "Foundation/NSRegularExpression.h"
#include "Foundation/NSString.h"

#include <algorithm>

namespace qo {

namespace {

// For the texts "ab", "b", "c" and the expressions "a" and "b", all keeps "ab" and none keeps "c";
// "b" matches just one and is dropped by both. The expressions are dereferenced, so none may be
// null.
std::vector<std::string> filterByMatches(const std::vector<std::string>& array,
                                         const std::vector<std::shared_ptr<NSRegularExpression>>& expressions, unsigned options,
                                         bool all) {
    std::vector<std::string> result;
    for (const std::string& text : array) {
        const NSString string(text);
        const auto matches = [&](const std::shared_ptr<NSRegularExpression>& expression) {
            // The range spans the whole text, but a match on part of it is enough.
            return expression->numberOfMatchesInString(string, options, NSRange(0, string.length())) > 0;
        };
        const bool keep = all ? std::all_of(expressions.begin(), expressions.end(), matches)
                              : std::none_of(expressions.begin(), expressions.end(), matches);
        if (keep) result.push_back(text);
    }
    return result;
}

}  // namespace

std::vector<std::string> filterMatchingAll(const std::vector<std::string>& array,
                                           const std::vector<std::shared_ptr<NSRegularExpression>>& expressions,
                                           unsigned options) {
    return filterByMatches(array, expressions, options, true);
}

std::vector<std::string> filterMatchingNone(const std::vector<std::string>& array,
                                            const std::vector<std::shared_ptr<NSRegularExpression>>& expressions,
                                            unsigned options) {
    return filterByMatches(array, expressions, options, false);
}

std::vector<std::string> arrayWithCStrings(const char* const* cStrings, NSInteger count) {
    std::vector<std::string> result;
    // A negative count is raised to 0 first, since the unsigned conversion would otherwise ask for
    // a huge reservation.
    result.reserve(std::size_t(std::max<NSInteger>(count, 0)));
    for (NSInteger i = 0; i < count; ++i) result.push_back(NSString(std::string_view(cStrings[i])).utf8());
    return result;
}

}  // namespace qo
