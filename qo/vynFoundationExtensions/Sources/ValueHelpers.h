#pragma once
// Small helpers on platform value types: system versions, runs of a sequence, web URLs.

#include "Foundation/URL.h"
#include "Foundation/NSRange.h"

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qo {

struct OperatingSystemVersion {
    NSInteger majorVersion = 0;
    NSInteger minorVersion = 0;
    NSInteger patchVersion = 0;

    constexpr OperatingSystemVersion() = default;
    constexpr explicit OperatingSystemVersion(NSInteger major, NSInteger minor = 0, NSInteger patch = 0)
        : majorVersion(major), minorVersion(minor), patchVersion(patch) {}
    // Dotted decimal text; pieces that are not numbers are skipped; nothing for none or more than three numbers.
    static std::optional<OperatingSystemVersion> fromString(std::string_view text);

    std::string string(std::string_view separator) const;
    friend constexpr auto operator<=>(const OperatingSystemVersion&, const OperatingSystemVersion&) = default;
};

// Consecutive elements with an equal key collected into one pair.
template <class Element, class KeyOf, class Transform>
auto chunked(const std::vector<Element>& elements, KeyOf key, Transform transform) {
    using Key = std::decay_t<decltype(key(elements.front()))>;
    using Value = std::decay_t<decltype(transform(elements.front()))>;
    std::vector<std::pair<Key, std::vector<Value>>> chunks;
    for (const auto& element : elements) {
        auto elementKey = key(element);
        if (chunks.empty() || !(chunks.back().first == elementKey)) chunks.emplace_back(std::move(elementKey), std::vector<Value>());
        chunks.back().second.push_back(transform(element));
    }
    return chunks;
}

template <class Element, class KeyOf>
auto chunked(const std::vector<Element>& elements, KeyOf key) {
    return chunked(elements, key, [](const Element& element) { return element; });
}

bool isWebURL(const URL& url);
std::string queryString(const std::vector<std::string>& parts);

}  // namespace qo
