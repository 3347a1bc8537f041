#pragma once
// A value kept between a minimum and a maximum, with a default to return to.

#include <concepts>

namespace qo {

inline double doubleValue(double value) { return value; }

// Values that can be measured and scaled: subtraction, addition, scaling by a double and doubleValue().
template <class T>
concept BoundedValueType = std::totally_ordered<T> && requires(T a, T b, double x) {
    { a - b } -> std::convertible_to<T>;
    { a + b } -> std::convertible_to<T>;
    { a * x } -> std::convertible_to<T>;
    { doubleValue(a) } -> std::convertible_to<double>;
};

template <BoundedValueType T>
struct BoundedValue {
    T min;
    T max;
    T _current;
    T defaultValue;

    // The default is stored as it is, even outside the bounds.
    BoundedValue(T min, T max, T defaultValue) : min(min), max(max), _current(defaultValue), defaultValue(defaultValue) {}

    T current() const { return _current; }
    // Raised to min, then lowered to max; when min > max every value ends as max.
    void setCurrent(T value) {
        if (value < min) value = min;
        if (value > max) value = max;
        _current = value;
    }

    double fraction() const { return doubleValue(_current - min) / doubleValue(max - min); }
    void setFraction(double fraction) { setCurrent(min + (max - min) * fraction); }

    void reset() { _current = defaultValue; }
};

}  // namespace qo
