#include "OndrixAppUI/Acknowledgments/AcknowledgmentsListItemView.h"

#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynGraphics/NSColor+Dynamic.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIReusable/AppKit/Composites/Views/ViewsFactory.h"

namespace ondrix {

AcknowledgmentsListItemView::AcknowledgmentsListItemView(std::string title)
    : TrackableView(NSTrackingArea::Options::mouseEnteredAndExited | NSTrackingArea::Options::activeInKeyWindow),
      title_(std::move(title))
{
}

qo::Label& AcknowledgmentsListItemView::titleLabel()
{
    return titleLabel_.get([this] { return std::make_unique<qo::Label>(title_); });
}

qo::View& AcknowledgmentsListItemView::spacerView()
{
    return spacerView_.get([] { return qo::ViewsFactory::horizontalLine(1, true, AppColor::separator()); });
}

void AcknowledgmentsListItemView::setupUI()
{
    titleLabel();
    spacerView();
    qo::addSubviews(*this, titleLabel_.release(), spacerView_.release());
    setØhoverBackgroundColor(qo::dynamicHighlight(NSColor::windowBackgroundColor(), 6, 8));
}

void AcknowledgmentsListItemView::setupLayout()
{
    qo::Label& label = titleLabel();
    qo::activate(qo::LayoutConstraintPin().edgesInset({&label}, 10));
    qo::setHorizontalHugging(label, NSLayoutConstraint::Priority(249));
    qo::View& spacer = spacerView();
    qo::activate(qo::LayoutConstraintPin().horizontalEdges({&spacer}));
    qo::activate(spacer.bottomAnchor().constraintEqualToAnchor(bottomAnchor()));
}

}  // namespace ondrix
