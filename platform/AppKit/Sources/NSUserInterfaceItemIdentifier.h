#pragma once
// The identifier of a user-interface item (reuse identifiers of cells, toolbar items, columns).

#include <compare>
#include <functional>
#include <string>

struct NSUserInterfaceItemIdentifier {
    std::string rawValue;

    NSUserInterfaceItemIdentifier() = default;
    explicit NSUserInterfaceItemIdentifier(std::string value) : rawValue(std::move(value)) {}

    friend auto operator<=>(const NSUserInterfaceItemIdentifier&, const NSUserInterfaceItemIdentifier&) = default;
};

template <>
struct std::hash<NSUserInterfaceItemIdentifier> {
    size_t operator()(const NSUserInterfaceItemIdentifier& identifier) const noexcept {
        return std::hash<std::string>()(identifier.rawValue);
    }
};
