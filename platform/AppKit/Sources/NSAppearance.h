#pragma once
// Named appearances (light, dark, vibrant, high contrast), the best match among a list of names, and the
// appearance that drawing resolves dynamic colours against.

#include "Foundation/NSObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using NSAppearanceName = std::string;

inline constexpr std::string_view NSAppearanceNameAqua = "NSAppearanceNameAqua";
inline constexpr std::string_view NSAppearanceNameDarkAqua = "NSAppearanceNameDarkAqua";
inline constexpr std::string_view NSAppearanceNameVibrantLight = "NSAppearanceNameVibrantLight";
inline constexpr std::string_view NSAppearanceNameVibrantDark = "NSAppearanceNameVibrantDark";
inline constexpr std::string_view NSAppearanceNameAccessibilityHighContrastAqua =
    "NSAppearanceNameAccessibilityHighContrastAqua";
inline constexpr std::string_view NSAppearanceNameAccessibilityHighContrastDarkAqua =
    "NSAppearanceNameAccessibilityHighContrastDarkAqua";
inline constexpr std::string_view NSAppearanceNameAccessibilityHighContrastVibrantLight =
    "NSAppearanceNameAccessibilityHighContrastVibrantLight";
inline constexpr std::string_view NSAppearanceNameAccessibilityHighContrastVibrantDark =
    "NSAppearanceNameAccessibilityHighContrastVibrantDark";

class NSAppearance;

// Where the application's appearance comes from when nothing draws under an appearance of its own. The UI
// layer installs one that follows the application's setting (light, dark or the system's palette).
class NSAppearanceSource {
public:
    virtual ~NSAppearanceSource() = default;
    virtual std::shared_ptr<NSAppearance> effectiveAppearance() const = 0;
};

class NSAppearance : public NSObject {
public:
    // The shared appearance of one of the eight names above; null for any other name.
    static std::shared_ptr<NSAppearance> appearanceNamed(std::string_view name);

    const NSAppearanceName& name() const { return mName; }

    // The name among `names` that fits this appearance best: its own name, else the plainer variant it
    // falls back to (vibrant and high-contrast appearances fall back towards aqua or dark aqua of the same
    // lightness). None when nothing fits; a light appearance never matches a dark name or the reverse.
    std::optional<NSAppearanceName> bestMatchFromAppearancesWithNames(const std::vector<NSAppearanceName>& names) const;

    // Runs `block` with this appearance as the current drawing appearance of the calling thread.
    void performAsCurrentDrawingAppearance(const std::function<void()>& block);

    // The innermost appearance set by performAsCurrentDrawingAppearance on this thread, else the source's
    // effective appearance, else aqua. Never null.
    static std::shared_ptr<NSAppearance> currentDrawingAppearance();

    // Installs the application's appearance source; null restores the built-in one, which answers aqua.
    static void setSource(std::shared_ptr<NSAppearanceSource> source);

private:
    struct Key {
        explicit Key() = default;
    };

public:
    // Appearances are the shared ones of appearanceNamed.
    NSAppearance(Key, std::string_view name) : mName(name) {}

private:
    static const std::vector<std::shared_ptr<NSAppearance>>& sharedAppearances();

    NSAppearanceName mName;
};
