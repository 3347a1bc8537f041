/*
 * Makes the application's colours as function-local statics: each is built on the first call, with
 * initialization that is thread-safe by the language, and the same object is returned by reference
 * afterwards. Some are plain platform colours, others are dynamic colours made from one or two
 * given colours.
 */
#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynFoundationExtensions/PlatformColor.h"

namespace ondrix {

using qo::PlatformColor;

const std::shared_ptr<NSColor>& AppColor::background()
{
    static const auto color = NSColor::windowBackgroundColor();
    return color;
}

const qo::DynamicColor& AppColor::tabBarBackground()
{
    static const qo::DynamicColor color(PlatformColor::rgbE3E3E3(), PlatformColor::rgb171717());
    return color;
}

const std::shared_ptr<NSColor>& AppColor::text()
{
    static const auto color = NSColor::labelColor();
    return color;
}

const std::shared_ptr<NSColor>& AppColor::separator()
{
    // Only the result of dynamic() is kept; the DynamicColor that made it is a temporary.
    static const auto color = qo::DynamicColor(PlatformColor::rgbD5D5D5(), PlatformColor::rgb545454()).dynamic();
    return color;
}

const qo::DynamicColor& AppColor::contentBackground()
{
    static const qo::DynamicColor color(PlatformColor::rgbFDFDFD(), NSColor::windowBackgroundColor());
    return color;
}

const qo::DynamicColor& AppColor::accent()
{
    // Built from a single colour, unlike the pairs used for the backgrounds.
    static const qo::DynamicColor color(PlatformColor::rgb4E7ED0());
    return color;
}

}  // namespace ondrix
