#pragma once
// Emission and status flags of a property.

#include "OndrixKit/Parsing/Elements/Base/OptionSet.h"

#include <array>
#include <string_view>
#include <utility>

namespace ondrix {

struct PropertyTraitsTag;

class PropertyTraits : public OptionSet<PropertyTraitsTag> {
public:
    using OptionSet::OptionSet;
    constexpr PropertyTraits() = default;
    constexpr PropertyTraits(OptionSet set) : OptionSet(set) {}

    static constexpr OptionSet isEncodableProperty{1};
    static constexpr OptionSet isDefaultProperty{2};
    static constexpr OptionSet isDeprecatedProperty{4};
    static constexpr OptionSet isSoftDeprecatedProperty{8};
    static constexpr OptionSet isControlProperty{16};
    static constexpr OptionSet isDefinesProperty{32};

    // Encodable and defines set, default and deprecated clear; the other bits take no part.
    constexpr bool isEncodable() const { return matches(0x27, 0x21); }
    constexpr bool isDeprecated() const { return !matches(0x0C, 0); }

    // Each of the six flags by name, in raw-value order, and whether it is set.
    std::array<std::pair<std::string_view, bool>, 6> mirror() const
    {
        return {{{"isEncodableProperty", contains(isEncodableProperty)},
                 {"isDefaultProperty", contains(isDefaultProperty)},
                 {"isDeprecatedProperty", contains(isDeprecatedProperty)},
                 {"isSoftDeprecatedProperty", contains(isSoftDeprecatedProperty)},
                 {"isControlProperty", contains(isControlProperty)},
                 {"isDefinesProperty", contains(isDefinesProperty)}}};
    }
};

}  // namespace ondrix
