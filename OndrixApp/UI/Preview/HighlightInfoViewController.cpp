/*
 * Narrows the plain message to a fixed width: of the 236 points, the 8-point insets leave 220 for
 * the label.
 */
#include "OndrixAppUI/Preview/HighlightInfoViewController.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"

namespace ondrix {

void HighlightInfoViewController::setupUI()
{
    MessageViewController::setupUI();
    infoLabel().setLineBreakMode(NSLineBreakMode::byWordWrapping);
    // Just below AppKit's low priority of 250, so the label gives way and wraps.
    infoLabel().setContentCompressionResistancePriority(NSLayoutConstraint::Priority(249), NSLayoutConstraint::Orientation::horizontal);
}

void HighlightInfoViewController::setupLayout()
{
    MessageViewController::setupLayout();
    qo::activate({rootView().widthAnchor().constraintEqualToConstant(236)});
}

}  // namespace ondrix
