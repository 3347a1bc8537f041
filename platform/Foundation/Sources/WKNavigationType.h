#pragma once
// What started a web navigation; only its raw values are used on this platform.

#include <cstdint>

enum class WKNavigationType : std::int64_t {
    linkActivated = 0,
    formSubmitted = 1,
    backForward = 2,
    reload = 3,
    formResubmitted = 4,
    other = -1,
};
