#pragma once
// The pages of the maker's web site that the application opens in the user's browser. Each address
// is the web site's base address (a deployment setting), "/" and the page's path.
#include "Foundation/URL.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace ondrix {

enum class WebsiteURL { releases, support, privacy, product };

inline constexpr std::array<WebsiteURL, 4> allWebsiteURLs = {WebsiteURL::releases, WebsiteURL::support,
                                                             WebsiteURL::privacy, WebsiteURL::product};

std::string_view path(WebsiteURL page);
// The page's absolute address.
std::string rawValue(WebsiteURL page);

// Hands a URL to the desktop, and tells the completion, on the main queue, whether it was opened.
using URLOpenCompletion = std::function<void(bool opened)>;
using URLOpener = std::function<void(const URL&, URLOpenCompletion)>;
// Through the workspace, which starts the desktop's opener and does not wait for the browser.
void openInBrowser(const URL& url, URLOpenCompletion completion);

// Counts a "url" usage event, then opens the page and logs the outcome; `onFailure` gets the address of a page
// that could not be opened.
void open(WebsiteURL page, const URLOpener& opener = openInBrowser,
          std::function<void(const std::string& address)> onFailure = {});

}  // namespace ondrix
