/*
 * Passes presentUnopenedLink() to open() as its failure callback; the callback wraps the address
 * in an NSError and presents it.
 */
#include "OndrixAppUI/Common/Links.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/NSError.h"

namespace ondrix {

void openTellingFailure(WebsiteURL page, const URLOpener& opener) { open(page, opener, presentUnopenedLink); }

void presentUnopenedLink(const std::string& address)
{
    NSError error("OndrixApp.LinkError", 1,
                  {{NSLocalizedDescriptionKey,
                    "The link could not be opened: no browser or other program took it.\n\nIts address, to copy "
                    "into a browser:\n" + address}});
    NSApplication& application = NSApplication::shared();
    // A missing or hidden key window cannot carry the alert, so the application then presents it
    // by itself.
    if (NSWindow* window = application.keyWindow(); window && window->isVisible()) window->presentError(error);
    else application.presentError(error);
}

}  // namespace ondrix
