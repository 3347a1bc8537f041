#pragma once
// The cell of one file tab. A tab is as wide as its title needs in the wider of its two fonts, so that it
// keeps its width when it is selected; the selected tab takes the window's background, the others the strip's.
#include "OndrixAppUI/Preview/FileTabBarItem.h"
#include "OndrixAppUI/Preview/FileTabBarTabView.h"
#include "OndrixAppUI/Preview/TabCell.h"

namespace ondrix {

class FileTabBarTabViewItem : public TitledTabViewItem<FileTabBarItem, FileTabBarTabView> {
public:
    using TitledTabViewItem::TitledTabViewItem;
};

}  // namespace ondrix
