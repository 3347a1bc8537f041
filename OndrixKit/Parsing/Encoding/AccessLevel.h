#pragma once
// The visibility of a generated declaration, and Swift identifiers made from document texts.

#include <optional>
#include <string>
#include <string_view>

namespace ondrix {

enum class AccessLevel { internal, private_, privateSet };

// "internal", "private", "privateSet".
std::string_view rawValue(AccessLevel level);
std::optional<AccessLevel> accessLevelFromRawValue(std::string_view rawValue);

struct Class {
    std::string name;

    // A title ("my first view", "2nd item") as an identifier ("myFirstView", "_2ndItem"): words after
    // the first capitalised and joined, everything but ASCII letters, digits and "_" removed.
    static Class fromTitle(std::string_view title);

    friend bool operator==(const Class&, const Class&) = default;
};

}  // namespace ondrix
