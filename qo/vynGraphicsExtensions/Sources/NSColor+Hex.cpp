/*
 * Reduces text to a 24 bit number and splits that into three channels, so both entry points make
 * their colour in the same place.
 */
#include "vynGraphicsExtensions/NSColor+Hex.h"

#include "Foundation/CharacterSet.h"
#include "Foundation/NSScanner.h"

namespace qo {

NSColor::Ptr colorWithHexString(std::string_view text) {
    // White space goes first, so a space between "#" and the digits remains and makes the text too
    // long.
    NSString trimmed = NSString(text)
                           .stringByTrimmingCharactersInSet(CharacterSet::whitespacesAndNewlines())
                           .stringByTrimmingCharactersInSet(CharacterSet(NSString("#")));
    if (trimmed.length() != 6) return nullptr;
    NSScanner scanner(trimmed);
    auto value = scanner.scanHexLongLong();
    if (!value) return nullptr;
    return colorWithRGBHex(std::uint32_t(*value & 0xFFFFFF));
}

NSColor::Ptr colorWithRGBHex(std::uint32_t rgbHex) {
    // For 0xFF8000 the shift by 8 leaves 0x80, and 128 / 255 is about 0.502.
    auto channel = [rgbHex](int shift) { return CGFloat((rgbHex >> shift) & 0xFF) / 255; };
    return NSColor::colorWithRed(channel(16), channel(8), channel(0), 1);
}

}  // namespace qo
