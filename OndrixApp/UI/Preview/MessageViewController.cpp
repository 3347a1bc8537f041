/*
 * Builds the label once, hands it to the root view, then pins it there; the pinning needs the
 * label to be in the hierarchy already.
 */
#include "OndrixAppUI/Preview/MessageViewController.h"

#include "vynFoundationExtensions/PlatformColor.h"
#include "vynUI/DynamicColor.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"

#include "AppKit/NSFont.h"

namespace ondrix {

qo::Label& MessageViewController::infoLabel()
{
    return infoLabel_.get([] { return std::make_unique<qo::Label>(); });
}

void MessageViewController::setupUI()
{
    qo::Label& label = infoLabel();
    infoLabel_.addTo(rootView());
    label.setSelectable(true);
    // Made once and shared by every message; the pair holds the light and the dark text colour.
    static const qo::DynamicColor textColor(qo::PlatformColor::rgb333333(), qo::PlatformColor::rgbCBCBCB());
    label.setTextColor(textColor.dynamic());
    // With a system size of 13 the message is set in 11.
    label.setFont(NSFont::systemFontOfSize(NSFont::systemFontSize() - 2));
}

void MessageViewController::setupLayout() { qo::activate(qo::LayoutConstraintPin().edgesInset({&infoLabel()}, 8)); }

}  // namespace ondrix
