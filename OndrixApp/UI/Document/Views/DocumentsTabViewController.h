#pragma once
// The documents of a main window, one tab each, switched by the strip above it: it draws no tabs of its own,
// and switching is immediate.
#include "AppKitQt/NSTabViewController.h"

#include "Foundation/URL.h"

#include <optional>
#include <vector>

namespace ondrix {

class DocumentsTabViewController : public NSTabViewController {
public:
    DocumentsTabViewController();
    ~DocumentsTabViewController() override;

    // The files of the tabs that hold a document view controller, in tab order.
    std::vector<URL> documentURLs() const;
    // The file of a tab that holds a document view controller; none for another tab or no tab.
    static std::optional<URL> documentURL(const NSTabViewItem* item);

    void viewDidLoad() override;
};

}  // namespace ondrix
