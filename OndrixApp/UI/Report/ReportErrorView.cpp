/*
 * Lays out one error row as two nested stacks. The inner one puts the icon beside the text inside
 * the content view; the outer one puts that content view above the separator and fills the row.
 * `setupUI` must build this tree before `setupLayout` pins it, since the constraints tie each
 * stack to its parent. The error's text is not set here but by the owner, through `label`.
 */
#include "OndrixAppUI/Report/ReportErrorView.h"

#include "OndrixApp/MediaAsset.h"

#include "vynFoundationExtensions/PlatformColor.h"
#include "vynUI/DynamicColor.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUI/Extensions/LayoutPriority.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIReusable/AppKit/Composites/Views/ViewsFactory.h"

namespace ondrix {

using qo::PlatformColor;

qo::StackView& ReportErrorView::stackView()
{
    return stackView_.get([] { return qo::make<qo::StackView>(NSUserInterfaceLayoutOrientation::vertical); });
}

qo::View& ReportErrorView::separator()
{
    return separator_.get([] {
        return qo::ViewsFactory::horizontalLine(
            1, true, qo::DynamicColor(PlatformColor::rgbD7D7D7(), PlatformColor::rgb444140()).dynamic());
    });
}

qo::View& ReportErrorView::contentView()
{
    return contentView_.get([] { return qo::make<qo::View>(); });
}

qo::StackView& ReportErrorView::horizontalStackView()
{
    return horizontalStackView_.get([] { return qo::make<qo::StackView>(); });
}

qo::ImageView& ReportErrorView::imageView()
{
    return imageView_.get([] {
        auto view = std::make_unique<qo::ImageView>();
        view->setImage(MediaAsset::StatusBar::error.image());
        return view;
    });
}

qo::Label& ReportErrorView::label()
{
    return label_.get([] { return std::make_unique<qo::Label>(); });
}

void ReportErrorView::setupUI()
{
    // The order is fixed at construction, so the background is chosen once here. Each order has
    // its own pair of colours.
    const qo::DynamicColor background =
        order_ == Order::even ? qo::DynamicColor(PlatformColor::rgbF2F2F2(), PlatformColor::rgb32302F())
                              : qo::DynamicColor(PlatformColor::rgbEEEEEE(), PlatformColor::rgb292827());
    setBackgroundColor(background.dynamic());

    qo::Label& text = label();
    text.setSelectable(true);
    // Low resistance and low hugging together make the label the flexible part of the row: it
    // shrinks when the row is narrow and stretches when it is wide, while the icon keeps its size.
    qo::setHorizontalCompressionResistance(text, qo::LayoutPriority::belowDefaultLow);
    qo::setHorizontalHugging(text, qo::LayoutPriority::belowDefaultLow);
    qo::setAccessibilityID(text, "LABEL");

    qo::ImageView& image = imageView();
    // The icon is never squeezed below its own size, however long the error's text is.
    qo::setHorizontalCompressionResistance(image, NSLayoutConstraint::Priority::required);
    qo::setVerticalCompressionResistance(image, NSLayoutConstraint::Priority::required);
    // In height the image view may stretch when several lines of text make the row taller.
    qo::setVerticalHugging(image, qo::LayoutPriority::belowDefaultLow);
    qo::setAccessibilityID(image, "IMAGE");

    qo::StackView& row = horizontalStackView();
    row.setSpacing(9);
    row.setAlignment(NSStackView::Attribute::centerY);
    row.setDistribution(NSStackViewDistribution::fill);
    qo::setAccessibilityID(row, "CONTENT");
    // `release` hands the views to the stack; the references taken above still point at them.
    qo::add(row, imageView_.release(), label_.release());
    horizontalStackView_.addTo(contentView());

    // Makes the separator, so that `release` below has a view to hand over.
    separator();
    qo::StackView& column = stackView();
    // No gap, so the line lies directly under the content.
    column.setSpacing(0);
    // Both arranged views get the full width of the column.
    column.setAlignment(NSStackView::Attribute::width);
    qo::add(column, contentView_.release(), separator_.release());
    stackView_.addTo(*this);
}

void ReportErrorView::setupLayout()
{
    // The inset of 8 applies only between the row's content and the content view. The outer stack
    // is pinned without an inset, so the separator runs from edge to edge.
    qo::activate(qo::LayoutConstraintPin().edgesInset({&horizontalStackView()}, 8));
    qo::activate(qo::LayoutConstraintPin().edges({&stackView()}));
}

}  // namespace ondrix
