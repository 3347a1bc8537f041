/*
 * Binds the look settings to the "ui" group and steps the font size. Appearance and themes go
 * through a pair of conversions between text and typed value, while the font size is held as a
 * number. The font methods compute a size, log it, then write it through the virtual setter.
 */
#include "OndrixApp/Settings/Persisted/UISettings.h"

#include "OndrixApp/AppLog.h"

#include "AppKit/NSFont.h"
#include "vynRuntime/Describing.h"

#include <algorithm>

namespace ondrix {

namespace {

// The smallest and largest of the standard font sizes.
constexpr CGFloat smallestFontSize = 9;
// Both limits apply only when stepping; setFontSize does not check its value.
constexpr CGFloat largestFontSize = 288;

// The dark and light settings differ only in their key. An absent value stays absent in both
// directions.
UISettings::ThemeSetting themeSetting(const char* key)
{
    return UISettings::ThemeSetting(
        key, "ui",
        [](const std::optional<std::string>& stored) -> std::optional<qo::ColorThemeID> {
            return stored ? qo::ColorThemeID::fromRawValue(*stored) : std::nullopt;
        },
        [](const std::optional<qo::ColorThemeID>& value) -> std::optional<std::string> {
            return value ? std::optional<std::string>(value->rawValue()) : std::nullopt;
        });
}

}  // namespace

UISettings::UISettings()
    : appearanceType_(
          "appearanceType", "ui",
          [](const std::optional<std::string>& stored) -> std::optional<AppearanceType> {
              // Absent or unknown text gives none rather than a default type.
              return stored ? appearanceTypeFromRawValue(*stored) : std::nullopt;
          },
          [](const std::optional<AppearanceType>& value) -> std::optional<std::string> {
              // rawValue returns a string_view, so an owning string is made for storing.
              return value ? std::optional<std::string>(rawValue(*value)) : std::nullopt;
          }),
      darkTheme_(themeSetting("darkTheme")),
      lightTheme_(themeSetting("lightTheme")),
      fontSize_("fontSize", "ui", NSFont::systemFontSize())
{
}

void UISettings::increaseFontSize()
{
    // At 288 the sum 289 is cut back to 288. A size already above the limit, say 300, drops to
    // 288.
    CGFloat size = std::min(fontSize() + 1, largestFontSize);
    appLog()->verbose("Will increase font size to " + qo::describingDouble(size) + ".");
    setFontSize(size);
}

void UISettings::decreaseFontSize()
{
    // At 9 the difference 8 is raised back to 9, and a size of 5 would also become 9.
    CGFloat size = std::max(fontSize() - 1, smallestFontSize);
    appLog()->verbose("Will decrease font size to " + qo::describingDouble(size) + ".");
    setFontSize(size);
}

void UISettings::resetFontSize()
{
    // Writes the system size as a value, from the same source as the constructor's default; it
    // does not remove the setting.
    CGFloat size = NSFont::systemFontSize();
    appLog()->verbose("Will reset font size to " + qo::describingDouble(size) + ".");
    setFontSize(size);
}

}  // namespace ondrix
