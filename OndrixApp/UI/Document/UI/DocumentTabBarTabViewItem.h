#pragma once
// The cell of one document tab. A tab is as wide as its content needs in the wider of its two title fonts, so
// that it keeps its width when it is selected; the selected tab takes the window's background, the others the
// strip's. A click on the tab's close button fires `onClose`.
#include "OndrixAppUI/Document/UI/DocumentTabBarItem.h"
#include "OndrixAppUI/Document/UI/DocumentTabBarTabView.h"

#include "vynUIReusable/AppKit/Custom/TabBar/TabBarTabViewItem.h"

#include <memory>
#include <optional>

namespace ondrix {

class DocumentTabBarTabViewItem : public qo::TabBarTabViewItem<DocumentTabBarItem> {
public:
    DocumentTabBarTabViewItem() = default;
    explicit DocumentTabBarTabViewItem(std::unique_ptr<qo::C3View> view) : TabBarTabViewItem(std::move(view)) {}

    // Made on first use; it fills the cell.
    DocumentTabBarTabView& contentView();

    // The title, and the full title as the tool tip.
    void update(const DocumentTabBarItem& item) override;
    // Measured on one content view made for that and never shown; the height is the strip's.
    static std::optional<CGFloat> preferredWidth(const DocumentTabBarItem& item, CGFloat height);

    // Also the title's font and the cell's background.
    void setSelected(bool selected) override;

protected:
    void setupUI() override;
    void setupHandlers() override;
    void setupDefaults() override;

private:
    qo::HeldView<DocumentTabBarTabView> contentView_;
};

}  // namespace ondrix
