#pragma once
// A set of flags over a signed integer raw value; Tag keeps two flag sets of different meaning apart.

#include <cstdint>

namespace ondrix {

template <class Tag>
class OptionSet {
public:
    using RawValue = std::int64_t;

    constexpr OptionSet() = default;
    constexpr explicit OptionSet(RawValue rawValue) : rawValue_(rawValue) {}

    constexpr RawValue rawValue() const { return rawValue_; }
    constexpr bool contains(OptionSet other) const { return (rawValue_ & other.rawValue_) == other.rawValue_; }
    constexpr bool isEmpty() const { return rawValue_ == 0; }
    constexpr void insert(OptionSet other) { rawValue_ |= other.rawValue_; }
    constexpr void remove(OptionSet other) { rawValue_ &= ~other.rawValue_; }
    // The bits selected by the mask equal the expected ones.
    constexpr bool matches(RawValue mask, RawValue expected) const { return (rawValue_ & mask) == expected; }

    constexpr OptionSet operator|(OptionSet other) const { return OptionSet(rawValue_ | other.rawValue_); }
    constexpr OptionSet operator&(OptionSet other) const { return OptionSet(rawValue_ & other.rawValue_); }
    friend constexpr bool operator==(OptionSet, OptionSet) = default;

private:
    RawValue rawValue_ = 0;
};

}  // namespace ondrix
