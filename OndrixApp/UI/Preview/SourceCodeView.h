#pragma once
// The common base of the two preview views: a read-only source-code scroll view with its floating menu, which
// the hosting controller places over the text, and the layout-manager delegate that draws the custom marks.
#include "OndrixAppUI/Preview/OverlayMenuView.h"

#include "vynTextUI/QORSourceCodeScrollView.h"
#include "vynTextUI/QORSourceViewLayoutManagerDelegate.h"

#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include <memory>

namespace ondrix {

class SourceCodeView : public qo::QORSourceCodeScrollView {
public:
    SourceCodeView() = default;
    ~SourceCodeView() override;

    // Made on first use, hearing the pointer enter and leave while its window is key; held until a superview
    // takes it.
    OverlayMenuView& menuView();
    // The superview owns the menu from now on.
    OverlayMenuView& addMenuViewTo(NSView& superview);
    // Made on first use.
    qo::QORSourceViewLayoutManagerDelegate& layoutManagerDelegate();

protected:
    // The delegate becomes the layout manager's, and the layout manager lays out in the background.
    void setupHandlers() override;

private:
    qo::HeldView<OverlayMenuView> menuView_;
    std::unique_ptr<qo::QORSourceViewLayoutManagerDelegate> layoutManagerDelegate_;
};

}  // namespace ondrix
