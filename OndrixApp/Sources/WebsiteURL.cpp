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

void openInBrowser(const URL& url, URLOpenCompletion completion)
{
    NSWorkspace::sharedWorkspace().open(url, std::move(completion));
}

void open(WebsiteURL page, const URLOpener& opener, std::function<void(const std::string& address)> onFailure)
{
    auto url = URL::URLWithString(rawValue(page));
    if (!url)
        return;
    // The browser gets the whole address; the log, the event and the alert never its user name or password.
    std::string address = withoutUserInfo(url->absoluteString());
    if (auto shown = URL::URLWithString(address))
        App::shared().serviceFactory()->makeAnalyticsModel()->track(OpenURLAnalyticsEvent::webURL(*shown));
    opener(*url, [address, onFailure = std::move(onFailure)](bool opened) {
        if (opened) {
            appLog()->info("Did open URL '" + address + "'");
            return;
        }
        appLog()->error("Can't open URL '" + address + "'");
        if (onFailure)
            onFailure(address);
    });
}

}  // namespace ondrix
