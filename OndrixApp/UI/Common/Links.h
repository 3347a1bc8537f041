#pragma once
// Opening the maker's web pages from the windows and menus: a page that cannot be opened (no browser, no handler
// for the address) is not passed over in silence.
#include "OndrixApp/WebsiteURL.h"

#include <string>

namespace ondrix {

// Opens the page as open(page, opener) does; when it could not be opened, an alert says so and shows its address.
void openTellingFailure(WebsiteURL page, const URLOpener& opener);
// The alert for an address that could not be opened, on the key window, else on its own; its text can be copied.
void presentUnopenedLink(const std::string& address);

}  // namespace ondrix
