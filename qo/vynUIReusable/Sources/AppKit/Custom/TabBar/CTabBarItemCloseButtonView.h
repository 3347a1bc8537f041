#pragma once
// A tab's close control: a thin cross over a rounded square whose background shows a hover colour while the
// pointer is over it, and the view that shows either a file icon or that close button in the same place.
// The properties that only configure them are set, never read.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1View.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C2View.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TrackableView.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "AppKit/NSColor.h"
#include "AppKit/NSImage.h"
#include "AppKitQt/NSImageView.h"
#include "vynTypes/CompletionHandler.h"

#include <memory>

namespace qo {

// The cross, corner to corner of the bounds inset by `øiconInsets` on every side.
class CTabBarItemCloseButtonContentView : public C1View {
public:
    using C1View::C1View;

    CGFloat øiconInsets = 4;
    CGFloat ølineWidth = 1;
    std::shared_ptr<NSColor> ølineColor = NSColor::grayColor();

    void drawRect(const CGRect& dirtyRect) override;
};

class CTabBarItemCloseButtonView : public C1View {
public:
    using C1View::C1View;

    // The hover background, tracked in the key window.
    TrackableView& backgroundView();
    CTabBarItemCloseButtonContentView& contentView();

    // These three redraw the cross.
    void setIconInsets(CGFloat insets);
    void setLineWidth(CGFloat width);
    void setLineColor(std::shared_ptr<NSColor> color);
    // Shown from the next time the pointer enters.
    void setHoverBackgroundColor(std::shared_ptr<NSColor> color);
    void setCornerRadius(CGFloat radius);

protected:
    // The background, then the cross above it, both filling the button.
    void setupUI() override;
    void setupLayout() override;
    // No hover colour yet, and corners rounded by 4.
    void setupDefaults() override;

private:
    HeldView<TrackableView> backgroundView_;
    HeldView<CTabBarItemCloseButtonContentView> contentView_;
};

// A file icon, or in its place the close button while active; a click on the close button fires `onClose`.
class CTabBarTabViewDefaultCloseView : public C2View {
public:
    using C2View::C2View;

    CompletionHandler onClose;

    CTabBarItemCloseButtonView& closeButtonView();
    NSImageView& fileIconImageView();

    bool isActive() const { return isActive_; }
    // Shows the close button when active, the icon otherwise.
    void setActive(bool active);

    void setLineColor(std::shared_ptr<NSColor> color) { closeButtonView().setLineColor(std::move(color)); }
    void setHoverBackgroundColor(std::shared_ptr<NSColor> color)
    {
        closeButtonView().setHoverBackgroundColor(std::move(color));
    }
    void setIconImage(std::shared_ptr<NSImage> image) { fileIconImageView().setImage(std::move(image)); }

protected:
    // The icon, then the close button above it, each as large as the view and resizing with it.
    void setupUI() override;
    void setupHandlers() override;
    void setupDefaults() override;

private:
    HeldView<CTabBarItemCloseButtonView> closeButtonView_;
    HeldView<NSImageView> fileIconImageView_;
    bool isActive_ = false;
};

}  // namespace qo
