#include "vynFoundationExtensions/PlatformColor.h"

#include <cstdint>

namespace qo {

namespace {

// Each component is the byte over 255 in single precision, as the palette has always been made.
std::shared_ptr<NSColor> make(std::uint32_t rgb) {
    auto component = [rgb](int shift) { return CGFloat(static_cast<float>((rgb >> shift) & 0xFF) / 255.0f); };
    return NSColor::colorWithRed(component(16), component(8), component(0), 1);
}

}  // namespace

#define QO_PLATFORM_COLOR_MEMBER(hex)                        \
    std::shared_ptr<NSColor> PlatformColor::rgb##hex() {     \
        static const std::shared_ptr<NSColor> color = make(0x##hex); \
        return color;                                        \
    }
QO_PLATFORM_COLORS(QO_PLATFORM_COLOR_MEMBER)
#undef QO_PLATFORM_COLOR_MEMBER

}  // namespace qo
