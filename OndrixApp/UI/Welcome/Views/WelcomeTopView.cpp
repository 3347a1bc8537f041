/*
 * Builds the header as a vertical stack and formats its version line. Each accessor makes its view
 * when first asked; setupUI() hands the views to the stack and the stack to this view, and
 * setupLayout() then pins the stack. The accessors stay in use after the hand-over, so a holder
 * must keep finding the view it has released.
 */
#include "OndrixAppUI/Welcome/Views/WelcomeTopView.h"

#include "OndrixApp/L10n.h"
#include "OndrixApp/MediaAsset.h"

#include "vynFoundationExtensions/PlatformColor.h"
#include "vynRuntime/RuntimeInfo.h"
#include "vynUI/DynamicColor.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUtil/AppVersion.h"

#include "AppKit/NSFont.h"

namespace ondrix {

using qo::PlatformColor;

std::string welcomeVersionText(bool isUnitTesting, const std::string& shortVersion, std::int64_t buildNumber)
{
    // A fixed text, so that what a test sees does not change with the version of the build.
    if (isUnitTesting) return "Version 1.2.3 (45)";
    return "Version " + shortVersion + " (" + std::to_string(buildNumber) + ")";
}

qo::ImageView& WelcomeTopView::iconImageView()
{
    return iconImageView_.get([] {
        auto view = std::make_unique<qo::ImageView>();
        // No constraint sizes it: the image's own size does.
        view->setImage(MediaAsset::Welcome::appIcon.image());
        return view;
    });
}

qo::StackView& WelcomeTopView::stackView()
{
    return stackView_.get([] {
        auto stack = qo::make<qo::StackView>(NSUserInterfaceLayoutOrientation::vertical);
        stack->setAlignment(NSStackView::Attribute::centerX);
        stack->setSpacing(8);
        return stack;
    });
}

qo::Label& WelcomeTopView::welcomeToAppLabel()
{
    return welcomeToAppLabel_.get([] {
        auto label = std::make_unique<qo::Label>(L10n::Welcome::Window::title());
        label->setFont(NSFont::systemFontOfSize(19, NSFontWeightMedium));
        label->setTextColor(qo::DynamicColor(PlatformColor::rgb141414(), PlatformColor::rgbDEDEDE()).dynamic());
        return label;
    });
}

qo::Label& WelcomeTopView::appVersionLabel()
{
    return appVersionLabel_.get([] {
        auto label = std::make_unique<qo::Label>(welcomeVersionText(
            qo::RuntimeInfo::isUnitTesting(), qo::AppVersion::short_(), qo::AppVersion::buildNumber()));
        label->setFont(NSFont::systemFontOfSize(13, NSFontWeightRegular));
        label->setTextColor(qo::DynamicColor(PlatformColor::rgb333333(), PlatformColor::rgbCBCBCB()).dynamic());
        return label;
    });
}

void WelcomeTopView::setupUI()
{
    qo::StackView& stack = stackView();
    // The accessors run before release() because they are what makes the views. The reference to
    // the icon is also taken now, as setCustomSpacing() needs it after the hand-over.
    qo::ImageView& icon = iconImageView();
    welcomeToAppLabel();
    appVersionLabel();
    qo::add(stack, iconImageView_.release(), welcomeToAppLabel_.release(), appVersionLabel_.release());
    // Replaces the spacing of 8 below the icon only; the title and the version line stay 8 apart.
    // The icon must already be in the stack.
    stack.setCustomSpacing(18, &icon);
    stackView_.addTo(*this);
}

// With its edges pinned to the stack, the view takes its size from the content, and the owner can
// place it without giving a width.
void WelcomeTopView::setupLayout() { qo::activate(qo::LayoutConstraintPin().edges({&stackView()})); }

}  // namespace ondrix
