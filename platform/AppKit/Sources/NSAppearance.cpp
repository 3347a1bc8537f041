/*
 * Keeps one shared object for each name in a constant table and works out which of them drawing
 * should use. The table supplies both the set of known appearances and the fallback order for
 * matching. The current appearance is looked for first on a stack private to the thread, then in a
 * source shared by the whole process, and is aqua if neither gives one.
 */
#include "AppKit/NSAppearance.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace {

struct Fallback {
    std::string_view name;
    std::array<std::string_view, 4> chain;  // best first; empty entries end it
};

// For each appearance, the names that fit it, best first.
constexpr std::array<Fallback, 8> kFallbacks{{
    {NSAppearanceNameAqua, {NSAppearanceNameAqua}},
    {NSAppearanceNameDarkAqua, {NSAppearanceNameDarkAqua}},
    {NSAppearanceNameVibrantLight, {NSAppearanceNameVibrantLight, NSAppearanceNameAqua}},
    {NSAppearanceNameVibrantDark, {NSAppearanceNameVibrantDark, NSAppearanceNameDarkAqua}},
    {NSAppearanceNameAccessibilityHighContrastAqua,
     {NSAppearanceNameAccessibilityHighContrastAqua, NSAppearanceNameAqua}},
    {NSAppearanceNameAccessibilityHighContrastDarkAqua,
     {NSAppearanceNameAccessibilityHighContrastDarkAqua, NSAppearanceNameDarkAqua}},
    {NSAppearanceNameAccessibilityHighContrastVibrantLight,
     {NSAppearanceNameAccessibilityHighContrastVibrantLight, NSAppearanceNameVibrantLight,
      NSAppearanceNameAccessibilityHighContrastAqua, NSAppearanceNameAqua}},
    {NSAppearanceNameAccessibilityHighContrastVibrantDark,
     {NSAppearanceNameAccessibilityHighContrastVibrantDark, NSAppearanceNameVibrantDark,
      NSAppearanceNameAccessibilityHighContrastDarkAqua, NSAppearanceNameDarkAqua}},
}};

// A local static is built on first use, so a source can be installed during static initialisation
// elsewhere. The atomic pointer lets one thread replace the source while others read it.
std::atomic<std::shared_ptr<NSAppearanceSource>>& installedSource() {
    static std::atomic<std::shared_ptr<NSAppearanceSource>> source;
    return source;
}

thread_local std::vector<std::shared_ptr<NSAppearance>> tDrawingAppearances;

}  // namespace

// Position i here belongs to row i of kFallbacks; appearanceNamed relies on the two having the
// same order.
const std::vector<std::shared_ptr<NSAppearance>>& NSAppearance::sharedAppearances() {
    static const auto appearances = [] {
        std::vector<std::shared_ptr<NSAppearance>> result;
        for (const auto& fallback : kFallbacks) result.push_back(std::make_shared<NSAppearance>(Key(), fallback.name));
        return result;
    }();
    return appearances;
}

std::shared_ptr<NSAppearance> NSAppearance::appearanceNamed(std::string_view name) {
    for (size_t i = 0; i < kFallbacks.size(); ++i) {
        if (kFallbacks[i].name == name) return sharedAppearances()[i];
    }
    return nullptr;
}

std::optional<NSAppearanceName> NSAppearance::bestMatchFromAppearancesWithNames(
    const std::vector<NSAppearanceName>& names) const {
    // The search needs no check for the end: the constructor's Key is private, and
    // sharedAppearances passes only names from the table.
    auto fallback = std::find_if(kFallbacks.begin(), kFallbacks.end(), [this](const Fallback& f) { return f.name == mName; });
    // The order of the chain decides, not the order of `names`: high-contrast vibrant light
    // offered aqua and vibrant light picks vibrant light.
    for (auto candidate : fallback->chain) {
        if (candidate.empty()) break;
        if (std::find(names.begin(), names.end(), candidate) != names.end()) return NSAppearanceName(candidate);
    }
    return std::nullopt;
}

void NSAppearance::performAsCurrentDrawingAppearance(const std::function<void()>& block) {
    tDrawingAppearances.push_back(appearanceNamed(mName));
    // The destructor pops the entry even when `block` throws, so nested calls return to the
    // appearance that was current before them.
    struct Pop {
        ~Pop() { tDrawingAppearances.pop_back(); }
    } pop;
    block();
}

std::shared_ptr<NSAppearance> NSAppearance::currentDrawingAppearance() {
    if (!tDrawingAppearances.empty()) return tDrawingAppearances.back();
    if (auto source = installedSource().load()) {
        if (auto appearance = source->effectiveAppearance()) return appearance;
    }
    return appearanceNamed(NSAppearanceNameAqua);
}

void NSAppearance::setSource(std::shared_ptr<NSAppearanceSource> source) { installedSource().store(std::move(source)); }
