#pragma once
// Platform colours from hexadecimal RGB values.

#include "AppKit/NSColor.h"

#include <cstdint>
#include <string_view>

namespace qo {

// Six hexadecimal digits after any number of "#" on either side (white space trimmed first); null for any
// other text.
NSColor::Ptr colorWithHexString(std::string_view text);
// The low 24 bits as 0xRRGGBB, opaque.
NSColor::Ptr colorWithRGBHex(std::uint32_t rgbHex);

}  // namespace qo
