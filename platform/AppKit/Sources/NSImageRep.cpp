/*
 * Reads a PNG file's pixel size from its first 24 bytes without decoding the image, and makes a
 * bitmap's pixel buffer on first use.
 */
#include "AppKit/NSImageRep.h"

#include <array>
#include <fstream>

namespace {

std::uint32_t bigEndian(const unsigned char* bytes) {
    // The bytes 00 00 01 2C give 300. Widening before the shift keeps a first byte of 0x80 or more
    // from overflowing a signed int.
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

}  // namespace

std::shared_ptr<NSBitmapImageRep> NSBitmapImageRep::imageRepWithContentsOfFile(const std::filesystem::path& path) {
    // The signature, then the IHDR chunk: length, type, width, height.
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return nullptr;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), header.begin())) return nullptr;
    // The type follows 8 bytes of signature and 4 of chunk length.
    if (std::string_view(reinterpret_cast<const char*>(&header[12]), 4) != "IHDR") return nullptr;
    std::int64_t width = bigEndian(&header[16]), height = bigEndian(&header[20]);
    if (width == 0 || height == 0) return nullptr;

    auto rep = std::make_shared<NSBitmapImageRep>(width, height);
    auto stem = path.stem().string();
    // A file named just "@2x.png" keeps one point per pixel. Halving is not rounded: 33 pixels are
    // 16.5 points.
    if (stem.size() > 3 && stem.ends_with("@2x")) rep->setSize({CGFloat(width) / 2, CGFloat(height) / 2});
    rep->mFile = path;
    return rep;
}

std::uint8_t* NSBitmapImageRep::bitmapData() {
    // Zero bytes are transparent pixels. Later calls find the buffer filled and keep what was
    // drawn.
    if (mPixels.empty()) mPixels.assign(std::size_t(bytesPerRow() * pixelsHigh()), 0);
    return mPixels.data();
}
