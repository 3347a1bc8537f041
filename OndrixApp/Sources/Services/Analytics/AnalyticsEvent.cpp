/*
 * Builds open-URL events: file URLs are shortened to scheme and last component, web URLs are kept
 * whole.
 */
#include "OndrixApp/Services/Analytics/AnalyticsEvent.h"

namespace ondrix {

std::string shortFileURLForm(const URL& url)
{
    std::string scheme = url.scheme();
    std::string last = url.lastPathComponent();
    return scheme.empty() ? last : scheme + "://" + last;
}

OpenURLAnalyticsEvent OpenURLAnalyticsEvent::fileURL(const URL& url)
{
    return OpenURLAnalyticsEvent("fileUrl", shortFileURLForm(url));
}

OpenURLAnalyticsEvent OpenURLAnalyticsEvent::webURL(const URL& url)
{
    return OpenURLAnalyticsEvent("webUrl", url.absoluteString());
}

}  // namespace ondrix
