/*
 * Lays a tracking view over the whole tab and, as its sibling, a stack with the icon view and the
 * title. The tracking view's reports of the pointer entering and leaving switch the icon view
 * between its two looks. A click on the close button travels up as this view's own `onClose`.
 */
#include "OndrixAppUI/Document/Views/DocumentTabBarTabView.h"

#include "OndrixAppUI/Document/Views/DocumentStatusBarColors.h"

#include "OndrixApp/MediaAsset.h"
#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

namespace ondrix {

qo::C0TrackingView& DocumentTabBarTabView::trackingView()
{
    return trackingView_.get([] {
        auto view = qo::make<qo::C0TrackingView>();
        qo::usingAutoLayout(*view);
        return view;
    });
}

qo::C0StackView& DocumentTabBarTabView::stackView()
{
    return stackView_.get([] {
        auto view = qo::make<qo::C0StackView>();
        qo::usingAutoLayout(*view);
        return view;
    });
}

qo::CTabBarTabViewDefaultCloseView& DocumentTabBarTabView::iconAndCloseButtonView()
{
    return iconAndCloseButtonView_.get([] {
        // The frame is only a starting size; the constraints in setupLayout hold the view at
        // `iconSize` afterwards.
        auto view = qo::make<qo::CTabBarTabViewDefaultCloseView>(CGRect(CGPoint(), iconSize));
        qo::usingAutoLayout(*view);
        return view;
    });
}

void DocumentTabBarTabView::setupUI()
{
    trackingView();
    qo::C0StackView& stack = stackView();
    qo::CTabBarTabViewDefaultCloseView& icon = iconAndCloseButtonView();
    titleLabel();
    // In AppKit a later subview lies in front of an earlier one, so the stack and its close button
    // come above the tracking view.
    trackingView_.addTo(*this);
    stackView_.addTo(*this);
    stack.addArrangedSubview(iconAndCloseButtonView_.release());
    stack.addArrangedSubview(titleLabel_.release());
    stack.setSpacing(4);
    icon.setLineColor(statusbar::iconTint().dynamic());
    icon.setHoverBackgroundColor(appSeparator());
    icon.setIconImage(MediaAsset::TabBar::fileIcon.image());
}

void DocumentTabBarTabView::setupLayout()
{
    // The whole tab, held by constraints: an autoresizing mask would not follow a cell that the strip resized
    // before its first layout pass.
    qo::activate(qo::LayoutConstraintPin().edges({&trackingView()}));
    // The insets run top, left, bottom, right. With 5 points on the left, the 16-point icon and
    // the spacing of 4, the title starts at 25; with 6 more on the right, a title 60 wide needs a
    // tab of 91.
    qo::activate(qo::LayoutConstraintPin().edgesInsets({&stackView()}, NSEdgeInsets{0, 5, 0, 6}));
    qo::CTabBarTabViewDefaultCloseView& icon = iconAndCloseButtonView();
    // Just below required: a cell that the strip lays out before it has its height gives way without a conflict.
    const NSLayoutConstraint::Priority almostRequired(999);
    qo::activate(icon.heightAnchor().constraintEqualToConstant(iconSize.height), almostRequired);
    qo::activate(icon.widthAnchor().constraintEqualToConstant(iconSize.width), almostRequired);
}

void DocumentTabBarTabView::setupHandlers()
{
    const NSWeakReference<DocumentTabBarTabView> weak(this);
    // The child views store these closures, so they hold the tab weakly: a strong reference would
    // keep the tab alive through its own children.
    iconAndCloseButtonView().onClose.set([weak] {
        if (DocumentTabBarTabView* view = weak.get()) view->onClose.fire();
    });
    trackingView().onTrackingStatusDidChanged.set(std::nullopt, [weak](const bool& isInside) {
        if (DocumentTabBarTabView* view = weak.get()) view->iconAndCloseButtonView().setActive(isInside);
    });
}

// The tab starts with the look for a pointer outside, before the tracking view has reported
// anything.
void DocumentTabBarTabView::setupDefaults() { iconAndCloseButtonView().setActive(false); }

}  // namespace ondrix
