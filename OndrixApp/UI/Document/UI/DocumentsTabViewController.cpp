/*
 * Hosts documents as tabs and lists their URLs in the order of the tab items. A tab whose
 * controller is not a DocumentViewController is skipped, so the list can be shorter than the tabs.
 */
#include "OndrixAppUI/Document/UI/DocumentsTabViewController.h"

#include "OndrixAppUI/Document/DocumentViewController.h"

#include "OndrixApp/AppLog.h"

namespace ondrix {

DocumentsTabViewController::DocumentsTabViewController() { appLog()->traceInit(); }

DocumentsTabViewController::~DocumentsTabViewController() { appLog()->traceDeinit(); }

std::vector<URL> DocumentsTabViewController::documentURLs() const
{
    std::vector<URL> urls;
    for (const auto& item : tabViewItems())
        if (auto* document = dynamic_cast<DocumentViewController*>(item->viewController().get()))
            urls.push_back(document->url());
    return urls;
}

void DocumentsTabViewController::viewDidLoad()
{
    NSTabViewController::viewDidLoad();
    setTabStyle(NSTabViewControllerTabStyle::unspecified);
    // With no transition, switching tabs swaps the content at once.
    setTransitionOptions(NSTabViewControllerTransitionOptions::none);
}

}  // namespace ondrix
