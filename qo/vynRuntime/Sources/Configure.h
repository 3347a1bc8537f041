#pragma once
// Set-up in one expression: configure(makeThing(), [](auto& thing) { ... }).

#include <utility>

namespace qo {

// Calls body once with the value and returns the value (for a pointer, the same object).
template <class T, class Body>
T configure(T value, Body&& body)
{
    std::forward<Body>(body)(value);
    return value;
}

} // namespace qo
