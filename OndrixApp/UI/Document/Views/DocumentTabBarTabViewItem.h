#pragma once
// The cell of one document tab. A tab is as wide as its content needs in the wider of its two title fonts, so
// that it keeps its width when it is selected; the selected tab takes the window's background, the others the
// strip's. A click on the tab's close button fires `onClose`.
#include "OndrixAppUI/Document/Views/DocumentTabBarItem.h"
#include "OndrixAppUI/Document/Views/DocumentTabBarTabView.h"
#include "OndrixAppUI/Preview/TabCell.h"

namespace ondrix {

class DocumentTabBarTabViewItem : public TitledTabViewItem<DocumentTabBarItem, DocumentTabBarTabView> {
public:
    using TitledTabViewItem::TitledTabViewItem;

protected:
    void setupHandlers() override;
};

}  // namespace ondrix
