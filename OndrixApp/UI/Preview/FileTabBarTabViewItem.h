#pragma once
// The cell of one file tab. A tab is as wide as its title needs in the wider of its two fonts, so that it
// keeps its width when it is selected; the selected tab takes the window's background, the others the strip's.
#include "OndrixAppUI/Preview/FileTabBarItem.h"
#include "OndrixAppUI/Preview/FileTabBarTabView.h"

#include "vynUIReusable/AppKit/Custom/TabBar/TabBarTabViewItem.h"

#include <optional>

namespace ondrix {

class FileTabBarTabViewItem : public qo::TabBarTabViewItem<FileTabBarItem> {
public:
    FileTabBarTabViewItem() = default;

    // Made on first use; it fills the cell.
    FileTabBarTabView& contentView();

    // The title, and the full title as the tool tip.
    void update(const FileTabBarItem& item) override;
    // The larger of the title's fitting widths, unselected and selected, measured on one view made for that
    // and never shown; the height is the strip's.
    static std::optional<CGFloat> preferredWidth(const FileTabBarItem& item, CGFloat height);

    // Also the title's font and the cell's background.
    void setSelected(bool selected) override;

protected:
    void setupUI() override;
    void setupDefaults() override;

private:
    qo::HeldView<FileTabBarTabView> contentView_;
};

}  // namespace ondrix
