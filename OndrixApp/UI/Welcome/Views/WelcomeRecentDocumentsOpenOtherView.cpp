/*
 * Shows a centred text under a separator line and reports a click through onOpenDocument. The
 * constructor fixes the normal background, setupUI derives the hover colour from it, and the click
 * handler puts it back. The label's insets determine the row's height, which the list above it
 * reads to reserve space.
 */
#include "OndrixAppUI/Welcome/Views/WelcomeRecentDocumentsOpenOtherView.h"

#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynFoundationExtensions/PlatformColor.h"
#include "vynGraphics/NSColor+Dynamic.h"
#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"
#include "vynUIReusable/AppKit/Composites/Views/ViewsFactory.h"

#include "AppKit/NSFont.h"
#include "AppKitQt/NSGestureRecognizer.h"

namespace ondrix {

using qo::PlatformColor;

WelcomeRecentDocumentsOpenOtherView::WelcomeRecentDocumentsOpenOtherView(unsigned trackingOptions)
    : TrackableView(trackingOptions), defaultBackgroundColor_(appBackground().dynamic())
{
}

qo::View& WelcomeRecentDocumentsOpenOtherView::spacer()
{
    // Black is only a starting colour; setupUI replaces it with the application's separator
    // colour.
    return spacer_.get([] { return qo::ViewsFactory::horizontalLine(0, true, NSColor::blackColor()); });
}

qo::Label& WelcomeRecentDocumentsOpenOtherView::label()
{
    return label_.get([] { return std::make_unique<qo::Label>("Open Xib or Storyboard file ..."); });
}

void WelcomeRecentDocumentsOpenOtherView::setupUI()
{
    label();
    spacer();
    qo::addSubviews(*this, label_.release(), spacer_.release());
    qo::Label& text = label();
    text.setAlignment(NSTextAlignment::center);
    text.setFont(NSFont::systemFontOfSize(12, NSFontWeightRegular));
    static const NSColor::Ptr textColor = qo::dynamic(PlatformColor::rgb141414(), PlatformColor::rgbDEDEDE());
    text.setTextColor(textColor);
    spacer().setBackgroundColor(appSeparator());
    // Both states come from one stored colour, so a different application background changes the
    // hover colour with it.
    setBackgroundColor(defaultBackgroundColor_);
    setØhoverBackgroundColor(qo::dynamicHighlight(defaultBackgroundColor_, 2, 4));
}

void WelcomeRecentDocumentsOpenOtherView::setupLayout()
{
    // The row has no fixed height: it is the label's height plus 12 points above and 12 below.
    qo::activate(qo::LayoutConstraintPin().edgesInsets({&label()}, NSEdgeInsets{12, 10, 12, 10}));
    qo::activate(qo::LayoutConstraint::pin({&spacer()}, qo::LayoutConstraint::Border::top));
}

void WelcomeRecentDocumentsOpenOtherView::setupHandlers()
{
    using Row = WelcomeRecentDocumentsOpenOtherView;
    addGestureRecognizer(qo::makeGestureRecognizer<NSClickGestureRecognizer>(this, [](Row& row) {
        // So that the hover colour does not stay behind the open panel.
        row.setBackgroundColor(row.defaultBackgroundColor_);
        // The callback is optional, and calling an empty std::function would throw.
        if (row.onOpenDocument) row.onOpenDocument();
    }));
}

}  // namespace ondrix
