#pragma once
// Searches for ranges enclosed by delimiter characters. Each delimiter argument stands for the set of
// its characters; the delimiters are never part of a result. An absent range means the whole string.
// Made fresh by qo::asRange(string) on every use.

#include "vynTypes/InstanceHolder.h"

#include "Foundation/NSString.h"

#include <optional>
#include <vector>

namespace qo {

class StringAsRange : public InstanceHolder<NSString> {
public:
    enum class SearchDirection { forward, backward };

    using InstanceHolder::InstanceHolder;

    // Every enclosed range in search order; a delimiter belongs to the range it opens or closes.
    std::vector<NSString::IndexRange> rangesEnclosedBy(const NSString& delimiters, SearchDirection direction,
                                                       std::optional<NSString::IndexRange> in = std::nullopt) const;
    // The first enclosed range in the direction, with one set for both ends.
    std::optional<NSString::IndexRange> rangeEnclosedBy(const NSString& delimiters, SearchDirection direction,
                                                        std::optional<NSString::IndexRange> in = std::nullopt) const;
    // The first range between a character of `opening` and a following character of `closing`.
    std::optional<NSString::IndexRange> rangeBetween(const NSString& opening, const NSString& closing, SearchDirection direction,
                                                     std::optional<NSString::IndexRange> in = std::nullopt) const;
};

inline StringAsRange asRange(const NSString& string) { return StringAsRange(string); }

}  // namespace qo
