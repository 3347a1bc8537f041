#include "OndrixApp/WebsiteURL.h"

#include "OndrixApp/App.h"
#include "OndrixApp/AppLog.h"
#include "OndrixApp/Services/Analytics/AnalyticsModel.h"
#include "OndrixApp/Services/ServiceFactory.h"
#include "OndrixApp/Settings/Persisted/DeploymentSettings.h"

#include "AppKit/NSWorkspace.h"

namespace ondrix {

std::string_view path(WebsiteURL page)
{
    switch (page) {
    case WebsiteURL::releases: return "products/ondrix/releases.html";
    case WebsiteURL::support: return "products/ondrix/support.html";
    case WebsiteURL::privacy: return "products/ondrix/privacy.html";
    case WebsiteURL::product: return "products/ondrix.html";
    }
    return "products/ondrix.html";
}

std::string rawValue(WebsiteURL page)
{
    std::string base = DeploymentSettings().websiteBaseURL();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/" + std::string(path(page));
}

bool openInBrowser(const URL& url) { return NSWorkspace::sharedWorkspace().open(url); }

void open(WebsiteURL page, const URLOpener& opener)
{
    auto url = URL::URLWithString(rawValue(page));
    if (!url)
        return;
    // The browser gets the whole address; the log and the event never its user name or password.
    std::string address = withoutUserInfo(url->absoluteString());
    if (auto shown = URL::URLWithString(address))
        App::shared().serviceFactory()->makeAnalyticsModel()->track(OpenURLAnalyticsEvent::webURL(*shown));
    if (opener(*url))
        appLog()->info("Did open URL '" + address + "'");
    else
        appLog()->error("Can't open URL '" + address + "'");
}

}  // namespace ondrix
