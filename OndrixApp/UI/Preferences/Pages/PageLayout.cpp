/*
 * Small helpers with which the preference pages build grids and labels, constrain them and colour
 * their explanations.
 */
#include "OndrixAppUI/Preferences/Pages/PageLayout.h"

#include "vynFoundationExtensions/PlatformColor.h"
#include "vynUI/DynamicColor.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"

namespace ondrix::pages {

std::unique_ptr<NSGridView> makeGrid()
{
    auto grid = std::make_unique<NSGridView>();
    // Otherwise the grid's autoresizing mask would be turned into constraints that conflict with
    // those a page adds.
    grid->setTranslatesAutoresizingMaskIntoConstraints(false);
    return grid;
}

std::unique_ptr<qo::Label> titleLabel(const std::string& text) { return std::make_unique<qo::Label>(text + ":"); }

void pin(NSView& view, const NSEdgeInsets& insets) { qo::activate(qo::LayoutConstraintPin().edgesInsets({&view}, insets)); }

void requireMinimumWidth(qo::View& page, CGFloat width)
{
    // Priority 500 is below required, so a required constraint can still make the page narrower
    // without a conflict.
    qo::activate(page.widthAnchor().constraintGreaterThanOrEqualToConstant(width),
                 NSLayoutConstraint::Priority(500));
}

NSColor::Ptr infoColor()
{
    // Built on the first call and shared by all later ones; being dynamic, it need not be rebuilt
    // when the appearance changes.
    static const auto color = qo::DynamicColor(qo::PlatformColor::rgb333333(), qo::PlatformColor::rgbCBCBCB()).dynamic();
    return color;
}

}  // namespace ondrix::pages
