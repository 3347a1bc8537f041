#pragma once
// The textual form of a value, as it appears in log lines and error texts.

#include <concepts>
#include <exception>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace qo {

// Shortest round-trip text of a floating-point number: "2.0", "0.1", "1e+16", "inf", "nan".
std::string describingDouble(double value);

// The what() text of a thrown error; "Unknown error" for none, or for one that is not a std::exception.
std::string describingError(const std::exception_ptr& error);

template <class T>
std::string describing(const T& value)
{
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return describingDouble(static_cast<double>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_base_of_v<std::exception, T>) {
        return value.what();
    } else if constexpr (requires(std::ostream& out) { out << value; }) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else {
        static_assert(!sizeof(T), "no textual form for this type");
    }
}

} // namespace qo
