/*
 * Finds the files behind the tabs by downcasting each tab item's view controller, so tabs of
 * another kind drop out. On load it turns off the inherited tab style and the switching
 * transition.
 */
#include "OndrixAppUI/Document/Views/DocumentsTabViewController.h"

#include "OndrixAppUI/Document/DocumentViewController.h"

#include "OndrixApp/AppLog.h"

namespace ondrix {

DocumentsTabViewController::DocumentsTabViewController() { appLog()->traceInit(); }

DocumentsTabViewController::~DocumentsTabViewController() { appLog()->traceDeinit(); }

std::optional<URL> DocumentsTabViewController::documentURL(const NSTabViewItem* item)
{
    auto* document = item ? dynamic_cast<DocumentViewController*>(item->viewController().get()) : nullptr;
    if (!document) return std::nullopt;
    return document->url();
}

// A tab without a document is skipped, so a position in this list equals the tab index only while
// each tab holds a document.
std::vector<URL> DocumentsTabViewController::documentURLs() const
{
    std::vector<URL> urls;
    for (const auto& item : tabViewItems())
        if (auto url = documentURL(item.get())) urls.push_back(*url);
    return urls;
}

void DocumentsTabViewController::viewDidLoad()
{
    NSTabViewController::viewDidLoad();
    setTabStyle(NSTabViewControllerTabStyle::unspecified);
    setTransitionOptions(NSTabViewControllerTransitionOptions::none);
}

}  // namespace ondrix
