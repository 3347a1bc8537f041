/*
 * Creates fonts by asking the shared provider for a family, and forwards line metrics to it. The
 * family name is fixed when a font is made, but metrics are looked up on each call, so installing
 * another provider can change the metrics of existing fonts and not their family.
 */
#include "AppKit/NSFont.h"

#include "AppKit/NSFontProvider.h"

#include <array>
#include <atomic>
#include <utility>

namespace {

// Families of the other platform and the installed families that stand in for them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kStandIns{{
    {"Menlo", "DejaVu Sans Mono"},
}};

// No family installed; metrics in the proportions of a common sans-serif face.
class BuiltInFontProvider : public NSFontProvider {
public:
    bool hasFamily(std::string_view) const override { return false; }
    std::string systemFontFamily() const override { return "sans-serif"; }
    Metrics metrics(const NSFont& font) const override {
        CGFloat size = font.pointSize();
        // At 10 points this gives an ascender of 9.3 and a descender of -2.4.
        return {0.93 * size, -0.24 * size, 0};
    }
};

std::atomic<std::shared_ptr<NSFontProvider>>& installedProvider() {
    static std::atomic<std::shared_ptr<NSFontProvider>> provider;
    return provider;
}

}  // namespace

std::shared_ptr<NSFontProvider> NSFontProvider::shared() {
    // The returned pointer keeps the provider alive for its caller even if setShared replaces it
    // meanwhile.
    if (auto provider = installedProvider().load()) return provider;
    static const auto builtIn = std::make_shared<BuiltInFontProvider>();
    return builtIn;
}

void NSFontProvider::setShared(std::shared_ptr<NSFontProvider> provider) { installedProvider().store(std::move(provider)); }

NSFont NSFont::system(Kind kind, CGFloat size, NSFontWeight weight) {
    // No family is recorded, so passing this descriptor to fontWithDescriptor yields no font.
    auto descriptor = NSFontDescriptor::fontDescriptorWithFontAttributes(
        {.traits = NSFontDescriptor::Traits{weight}, .size = size});
    return NSFont(kind, NSFontProvider::shared()->systemFontFamily(), weight, size, std::move(descriptor));
}

NSFont NSFont::systemFontOfSize(CGFloat size, NSFontWeight weight) { return system(Kind::system, size, weight); }

NSFont NSFont::monospacedDigitSystemFontOfSize(CGFloat size, NSFontWeight weight) {
    return system(Kind::monospacedDigitSystem, size, weight);
}

std::optional<NSFont> NSFont::fontWithDescriptor(const NSFontDescriptor& descriptor, CGFloat size) {
    const auto& attributes = descriptor.fontAttributes();
    if (!attributes.family) return std::nullopt;
    // Held once so that both family checks below ask the same provider.
    auto provider = NSFontProvider::shared();
    std::optional<std::string> installed;
    if (provider->hasFamily(*attributes.family)) installed = *attributes.family;
    for (auto [family, standIn] : kStandIns) {
        if (!installed && family == *attributes.family && provider->hasFamily(standIn)) installed = std::string(standIn);
    }
    if (!installed) return std::nullopt;
    // A negative size is treated like 0: the descriptor's own size is used, then 12.
    CGFloat pointSize = size > 0 ? size : attributes.size.value_or(12);
    NSFontWeight weight = attributes.traits && attributes.traits->weight ? *attributes.traits->weight : NSFontWeightRegular;
    // The descriptor keeps the requested family: a font using DejaVu Sans Mono can still describe
    // itself as "Menlo".
    return NSFont(Kind::family, std::move(*installed), weight, pointSize, descriptor.fontDescriptorWithSize(pointSize));
}

NSFont NSFont::fontWithSize(CGFloat size) const {
    NSFont font = *this;
    // Size and descriptor change together because equality compares both.
    font.mPointSize = size;
    font.mDescriptor = mDescriptor.fontDescriptorWithSize(size);
    return font;
}

CGFloat NSFont::ascender() const { return NSFontProvider::shared()->metrics(*this).ascender; }
CGFloat NSFont::descender() const { return NSFontProvider::shared()->metrics(*this).descender; }
CGFloat NSFont::leading() const { return NSFontProvider::shared()->metrics(*this).leading; }
