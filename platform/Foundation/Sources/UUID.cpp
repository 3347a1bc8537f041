/*
 * Takes 32 random bits from each of four draws to fill the sixteen bytes, then fixes six version
 * and variant bits; the text form only reads them.
 */
#include "Foundation/UUID.h"

#include <cstdio>
#include <random>

UUID::UUID()
{
    static thread_local std::random_device device;
    for (std::size_t i = 0; i < bytes_.size(); i += 4) {
        auto word = device();
        for (std::size_t k = 0; k < 4; ++k)
            bytes_[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    // The low four bits stay random: 0xA7 becomes 0x47.
    bytes_[6] = static_cast<std::uint8_t>((bytes_[6] & 0x0F) | 0x40);
    bytes_[8] = static_cast<std::uint8_t>((bytes_[8] & 0x3F) | 0x80);
}

std::string UUID::uuidString() const
{
    const auto& b = bytes_;
    // 32 digits, 4 hyphens and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}
