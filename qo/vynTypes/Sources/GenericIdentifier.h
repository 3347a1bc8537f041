#pragma once
// A raw value tagged with the kind of thing it identifies; identifiers of different kinds are
// different types.

#include <compare>
#include <functional>
#include <type_traits>
#include <utility>

namespace qo {

template <class Tag, class Raw>
class GenericIdentifier {
public:
    using RawValue = Raw;

    // Implicit for integers, so that a literal makes an identifier.
    explicit(!std::is_integral_v<Raw>) GenericIdentifier(Raw rawValue) : rawValue_(std::move(rawValue)) {}

    // For decoding.
    GenericIdentifier()
        requires std::is_default_constructible_v<Raw>
    = default;

    const Raw& rawValue() const { return rawValue_; }

    friend bool operator==(const GenericIdentifier& a, const GenericIdentifier& b) { return a.rawValue_ == b.rawValue_; }

    // Encoded as the bare raw value.
    template <class Json>
    friend void to_json(Json& json, const GenericIdentifier& id)
    {
        json = id.rawValue_;
    }
    template <class Json>
    friend void from_json(const Json& json, GenericIdentifier& id)
    {
        id.rawValue_ = json.template get<Raw>();
    }

private:
    Raw rawValue_;
};

} // namespace qo

template <class Tag, class Raw>
struct std::hash<qo::GenericIdentifier<Tag, Raw>> {
    std::size_t operator()(const qo::GenericIdentifier<Tag, Raw>& id) const { return std::hash<Raw>()(id.rawValue()); }
};
