#pragma once
// The strip of open documents above a main window's documents: one tab per document, 60 to 240 points wide,
// with an arrow at each end while the tabs overflow.
#include "OndrixAppUI/Document/Views/DocumentTabBarItem.h"
#include "OndrixAppUI/Document/Views/DocumentTabBarTabViewItem.h"

#include "vynUIReusable/AppKit/Custom/TabBar/TabBarView.h"

namespace ondrix {

class DocumentsTabView : public qo::TabBarView<DocumentTabBarItem, DocumentTabBarTabViewItem> {
public:
    DocumentsTabView() = default;

protected:
    // The strip's own set-up, then the shared look of the application's strips.
    void setupUI() override;
};

}  // namespace ondrix
