#pragma once
// The location-authorisation status; only its raw values are used on this platform.

#include <cstdint>

enum class CLAuthorizationStatus : std::int32_t {
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    authorizedAlways = 3,
    authorizedWhenInUse = 4,
};
