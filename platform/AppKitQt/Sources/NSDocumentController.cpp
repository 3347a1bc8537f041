/*
 * Stores the recent documents as an array of absolute URL texts in the user defaults and holds no
 * copy in memory. Noting a URL reads the list, changes it and writes it back whole, so changes
 * made to the store in between are picked up. A file-wide pointer names the shared controller; the
 * constructor fills it and the destructor clears it.
 */
#include "AppKitQt/NSDocumentController.h"

#include "Foundation/NSUserDefaults.h"

#include <algorithm>

namespace {

NSDocumentController* sharedController = nullptr;

}  // namespace

NSDocumentController& NSDocumentController::sharedDocumentController()
{
    if (!sharedController) {
        // Lives until the process ends.
        static NSDocumentController* made = new NSDocumentController;
        (void)made;
    }
    return *sharedController;
}

NSDocumentController* NSDocumentController::existingSharedDocumentController() { return sharedController; }

NSDocumentController::NSDocumentController(std::shared_ptr<NSUserDefaults> defaults) : defaults_(std::move(defaults))
{
    if (!sharedController) sharedController = this;
    implementAction("clearRecentDocuments:", [this](NSObject* sender) { clearRecentDocuments(sender); });
}

NSDocumentController::~NSDocumentController()
{
    if (sharedController == this) sharedController = nullptr;
}

std::shared_ptr<NSUserDefaults> NSDocumentController::store() const
{
    return defaults_ ? defaults_ : NSUserDefaults::standard();
}

std::vector<URL> NSDocumentController::recentDocumentURLs() const
{
    std::vector<URL> urls;
    auto stored = store()->arrayForKey(recentDocumentsKey);
    if (!stored) return urls;
    // A negative maximum counts as 0; converted directly to size_t it would become a huge limit.
    auto limit = std::size_t(std::max(0L, maximumRecentDocumentCount()));
    // What another program left there is read leniently: entries that are no URL text are skipped.
    for (const Any& entry : *stored) {
        if (urls.size() == limit) break;
        const std::string* text = entry.stringValue();
        if (!text) continue;
        auto url = URL::URLWithString(*text);
        // The first of two equal URLs stays, which is the newer one as the list runs newest first.
        if (!url || std::find(urls.begin(), urls.end(), *url) != urls.end()) continue;
        urls.push_back(*url);
    }
    return urls;
}

void NSDocumentController::noteNewRecentDocumentURL(const URL& url)
{
    auto urls = recentDocumentURLs();
    URL absolute = url.absoluteURL();
    // Erasing before inserting moves a known URL to the front: noting C in A, B, C gives C, A, B.
    // A new URL on a full list of 10 makes 11, and the trim below drops the last.
    std::erase(urls, absolute);
    urls.insert(urls.begin(), absolute);
    auto limit = std::size_t(std::max(0L, maximumRecentDocumentCount()));
    if (urls.size() > limit) urls.erase(urls.begin() + long(limit), urls.end());
    write(urls);
}

void NSDocumentController::clearRecentDocuments(NSObject*) { write({}); }

void NSDocumentController::write(const std::vector<URL>& urls)
{
    AnyArray texts;
    for (const URL& url : urls) texts.push_back(Any::string(url.absoluteString()));
    store()->setObject(Any::array(std::move(texts)), recentDocumentsKey);
}
