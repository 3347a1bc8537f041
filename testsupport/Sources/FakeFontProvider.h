#pragma once
// A font provider for tests: a fixed set of installed families, a named system family and metrics in
// proportion to the size. Header-only; tests that use it link AppKit.

#include "AppKit/NSFont.h"
#include "AppKit/NSFontProvider.h"

#include <memory>
#include <set>
#include <string>

namespace testsupport {

class FakeFontProvider : public NSFontProvider {
public:
    explicit FakeFontProvider(std::set<std::string, std::less<>> families, std::string systemFamily = "System Sans")
        : mFamilies(std::move(families)), mSystemFamily(std::move(systemFamily)) {}

    bool hasFamily(std::string_view family) const override { return mFamilies.count(family) > 0; }
    std::string systemFontFamily() const override { return mSystemFamily; }
    // Ascender the size, descender a quarter of it below, leading 1.
    Metrics metrics(const NSFont& font) const override { return {font.pointSize(), -font.pointSize() / 4, 1}; }

private:
    std::set<std::string, std::less<>> mFamilies;
    std::string mSystemFamily;
};

// Installs a FakeFontProvider for its lifetime.
class InstalledFakeFonts {
public:
    explicit InstalledFakeFonts(std::set<std::string, std::less<>> families, std::string systemFamily = "System Sans") {
        NSFontProvider::setShared(std::make_shared<FakeFontProvider>(std::move(families), std::move(systemFamily)));
    }
    ~InstalledFakeFonts() { NSFontProvider::setShared(nullptr); }
    InstalledFakeFonts(const InstalledFakeFonts&) = delete;
    InstalledFakeFonts& operator=(const InstalledFakeFonts&) = delete;
};

}  // namespace testsupport
