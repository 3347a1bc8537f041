#pragma once
// The content of one file tab: its title centred on one line, cut at the tail when the tab is too narrow.
// A selected tab shows the title in a semibold 10-point system font, the others in a regular 10.5-point one.
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C2View.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/HeldView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"

#include "AppKit/NSFont.h"

namespace ondrix {

class FileTabBarTabView : public qo::C2View {
public:
    FileTabBarTabView() = default;

    static NSFont selectedFont();
    static NSFont regularFont();

    // Made on first use, with Auto Layout.
    qo::Label& titleLabel();
    bool isSelected() const { return isSelected_; }
    // Applies the title font of the state, even when it does not change.
    void setSelected(bool selected);

protected:
    void setupUI() override;
    void setupLayout() override;

private:
    qo::HeldView<qo::Label> titleLabel_;
    bool isSelected_ = false;
};

}  // namespace ondrix
