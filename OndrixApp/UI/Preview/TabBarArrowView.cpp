/*
 * Builds a narrow view of an arrow image and a separator line, mirrored by one flag fixed at
 * construction. The set-up step makes both subviews and hands them to this view, and the layout
 * step then pins them in an order that depends on the flag. The flag also picks the image and its
 * alignment.
 */
#include "OndrixAppUI/Preview/TabBarArrowView.h"

#include "OndrixApp/MediaAsset.h"
#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynFoundationExtensions/PlatformColor.h"
#include "vynRuntime/Abort.h"
#include "vynUI/DynamicColor.h"
#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIReusable/AppKit/Composites/Views/ViewsFactory.h"

namespace ondrix {

TabBarArrowView::TabBarArrowView(bool isLeft) : isLeft_(isLeft) {}

TabBarArrowView::TabBarArrowView() : isLeft_(false) { qo::Abort::notImplemented(); }

// The flag is const, so it needs a value even in a constructor that stops the program.
TabBarArrowView::TabBarArrowView(const CGRect&) : isLeft_(false) { qo::Abort::notImplemented(); }

const std::shared_ptr<NSImage>& TabBarArrowView::image()
{
    if (!image_) image_ = (isLeft_ ? MediaAsset::TabBar::arrowLeft : MediaAsset::TabBar::arrowRight).image();
    return image_;
}

qo::ImageView& TabBarArrowView::imageView()
{
    return imageView_.get([this] {
        auto view = std::make_unique<qo::ImageView>();
        view->setImage(image());
        return view;
    });
}

qo::View& TabBarArrowView::separator()
{
    return separator_.get([] { return qo::ViewsFactory::verticalLine(1.0, false, AppColor::separator()); });
}

void TabBarArrowView::setupUI()
{
    // These two calls fill the holders, whose contents are then added to this view.
    separator();
    imageView();
    separator_.addTo(*this);
    qo::ImageView& image = imageView_.addTo(*this);
    setBackgroundColor(AppColor::contentBackground().dynamic());
    static const qo::DynamicColor tint(qo::PlatformColor::rgb787878(), qo::PlatformColor::rgbC1C1C1());
    image.setContentTintColor(tint.dynamic());
    // Aligned towards the separator: the left arrow has it on its right, the right arrow on its
    // left.
    image.setImageAlignment(isLeft_ ? NSImageAlignment::right : NSImageAlignment::left);
    // One below AppKit's low priority of 250, so the image view readily stretches to the full
    // height.
    image.setContentHuggingPriority(NSLayoutConstraint::Priority(249), LayoutView::Orientation::vertical);
}

void TabBarArrowView::setupLayout()
{
    using qo::LayoutConstraint;
    qo::View& line = separator();
    qo::ImageView& arrow = imageView();
    qo::activate(qo::LayoutConstraintPin().verticalEdges({&line, &arrow}));
    qo::Views row = isLeft_ ? qo::Views{&arrow, &line} : qo::Views{&line, &arrow};
    qo::activate(LayoutConstraint::constraintsWithVisualFormat("|[*]-5.5-[*]|", 0, {}, row));
    qo::activate(widthAnchor().constraintEqualToConstant(width));
}

}  // namespace ondrix
