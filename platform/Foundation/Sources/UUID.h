#pragma once
// A random (version 4) universally unique identifier.
#include <array>
#include <cstdint>
#include <string>

class UUID {
public:
    // Fresh random bytes from the system's source.
    UUID();

    // Upper-case hexadecimal in the 8-4-4-4-12 grouping.
    std::string uuidString() const;

private:
    std::array<std::uint8_t, 16> bytes_;
};
