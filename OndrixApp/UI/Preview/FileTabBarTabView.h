#pragma once
// The content of one file tab: its title centred on one line, cut at the tail when the tab is too narrow.
// A selected tab shows the title in a semibold 10-point system font, the others in a regular 10.5-point one.
#include "OndrixAppUI/Preview/TabCell.h"

namespace ondrix {

class FileTabBarTabView : public TitledTabView {
public:
    FileTabBarTabView() = default;

protected:
    void setupUI() override;
    void setupLayout() override;
};

}  // namespace ondrix
