#pragma once
// The user-notification authorisation status; only its raw values are used on this platform.

#include <cstdint>

enum class UNAuthorizationStatus : std::int64_t {
    notDetermined = 0,
    denied = 1,
    authorized = 2,
    provisional = 3,
    ephemeral = 4,
};
