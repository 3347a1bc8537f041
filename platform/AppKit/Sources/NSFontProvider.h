#pragma once
// What fonts need of the platform's font system: which families are installed, the system font's family and
// the line metrics of a font. The UI layer installs a provider over its font database; without one, no family
// is installed and metrics are estimated from the size.

#include "CoreGraphics/CGGeometry.h"

#include <memory>
#include <string>
#include <string_view>

class NSFont;

class NSFontProvider {
public:
    struct Metrics {
        CGFloat ascender = 0;
        CGFloat descender = 0;  // negative below the baseline
        CGFloat leading = 0;
    };

    virtual ~NSFontProvider() = default;

    virtual bool hasFamily(std::string_view family) const = 0;
    virtual std::string systemFontFamily() const = 0;
    virtual Metrics metrics(const NSFont& font) const = 0;

    // The installed provider, or the built-in one.
    static std::shared_ptr<NSFontProvider> shared();
    // Installs a provider; null restores the built-in one.
    static void setShared(std::shared_ptr<NSFontProvider> provider);
};
