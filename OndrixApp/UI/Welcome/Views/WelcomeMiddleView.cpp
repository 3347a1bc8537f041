/*
 * Draws a capsule from two layers, a dashed outline and a fill, beneath a label and a plus sign
 * painted by a callback. setupUI assembles them once, layout recomputes the layers' geometry from
 * the current bounds, and setupAppearance colours the layers. The outline's width is shared by the
 * drawing and the geometry, so the fill keeps meeting the line's inner edge if it changes.
 */
#include "OndrixAppUI/Welcome/Views/WelcomeMiddleView.h"

#include "OndrixApp/L10n.h"

#include "vynFoundationExtensions/CGGeometryExtensions.h"
#include "vynFoundationExtensions/PlatformColor.h"
#include "vynGraphics/NSColor+Dynamic.h"
#include "vynGraphics/Shape.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include "AppKit/NSFont.h"

namespace ondrix {

namespace {

using qo::PlatformColor;

constexpr CGFloat hintHeight = 76;
constexpr CGFloat lineWidth = 1.5;

// The border's and the plus sign's colour, then the fill's: light, dark.
std::optional<CGColor> borderColor(bool isDark)
{
    return (isDark ? PlatformColor::rgb545454() : PlatformColor::rgbD5D5D5())->cgColor();
}
std::optional<CGColor> fillColor(bool isDark)
{
    return (isDark ? PlatformColor::rgb2F2F2F() : PlatformColor::rgbFFFFFF())->cgColor();
}

}  // namespace

// Both layers are made here and never replaced, so the other methods use them without a null
// check.
WelcomeMiddleView::WelcomeMiddleView() : shapeLayer_(CAShapeLayer::layer()), fillLayer_(CALayer::layer()) {}

qo::Label& WelcomeMiddleView::textLabel()
{
    return textLabel_.get([] { return std::make_unique<qo::Label>(); });
}

qo::View& WelcomeMiddleView::plusIconView()
{
    return plusIconView_.get([] { return qo::make<qo::View>(); });
}

// The width has to come from the constraints around the view.
CGSize WelcomeMiddleView::intrinsicContentSize() const { return CGSize(qo::noIntrinsicMetric, hintHeight); }

void WelcomeMiddleView::setupUI()
{
    // The view needs a backing layer before layer() can be used. Masking makes the corner radius
    // set in layout clip the contents.
    setWantsLayer(true);
    layer()->setMasksToBounds(true);

    shapeLayer_->setLineWidth(lineWidth);
    // A shape layer fills its path with black by default, which would show through the gaps
    // between the dashes.
    shapeLayer_->setFillColor(std::nullopt);
    // Round caps add half a line width to both ends of a dash, so with a width of 1.5 a dash looks
    // 12.5 points long and a gap 9.5.
    shapeLayer_->setLineDashPattern({11, 11});
    shapeLayer_->setLineCap(CGLineCap::round);
    // With the anchor in the corner, a layer's position is its origin and not its centre, which
    // lets layout place both layers by their inset alone.
    shapeLayer_->setAnchorPoint({0, 0});
    fillLayer_->setAnchorPoint({0, 0});
    layer()->addSublayer(shapeLayer_);
    layer()->addSublayer(fillLayer_);

    textLabel();
    plusIconView();
    qo::addSubviews(*this, textLabel_.release(), plusIconView_.release());

    qo::Label& text = textLabel();
    text.setStringValue(L10n::Welcome::Dnd::hint());
    text.setAlignment(NSTextAlignment::center);
    text.setFont(NSFont::systemFontOfSize(12, NSFontWeightRegular));
    static const NSColor::Ptr textColor = qo::dynamic(PlatformColor::rgb333333(), PlatformColor::rgbCBCBCB());
    text.setTextColor(textColor);

    plusIconView().addDrawingCallback(this, [](WelcomeMiddleView&, const qo::C4View::DrawingContext& drawing) {
        static const NSColor::Ptr plusColor = qo::dynamic(PlatformColor::rgbD5D5D5(), PlatformColor::rgb545454());
        qo::PlusShape plus;
        plus.isRounded = true;
        plus.lineWidth = lineWidth;
        plus.color = plusColor;
        plus.draw(drawing.bounds);
    });
}

void WelcomeMiddleView::setupLayout()
{
    qo::Label& text = textLabel();
    qo::View& plus = plusIconView();
    qo::activate(qo::LayoutConstraintCenter().center(text));
    // The plus sign covers 26 to 44 points from the leading edge. The text is centred on the whole
    // view, not on the space beside the sign.
    qo::activate({
        plus.centerYAnchor().constraintEqualToAnchor(centerYAnchor()),
        plus.leadingAnchor().constraintEqualToAnchor(leadingAnchor(), 26),
        plus.widthAnchor().constraintEqualToConstant(18),
        plus.heightAnchor().constraintEqualToConstant(18),
    });
}

void WelcomeMiddleView::layout()
{
    View::layout();
    const CGRect area = bounds();
    const CGFloat width = area.size.width, height = area.size.height;
    layer()->setCornerRadius(height * 0.5);

    // The line runs half a line width inside the view's edge.
    const CGRect outline(0, 0, width - lineWidth, height - lineWidth);
    // Half the height makes the ends semicircles, and each inset shape needs its own radius. At a
    // height of 76 the view's radius is 38, the outline's is 74.5 / 2 = 37.25 and the fill's is 73
    // / 2 = 36.5.
    const CGFloat corner = outline.size.height * 0.5;
    shapeLayer_->setPath(CGPath::roundedRect(outline, corner, corner));
    shapeLayer_->setBounds(outline);
    shapeLayer_->setPosition({lineWidth * 0.5, lineWidth * 0.5});

    // Up to the line's inner edge.
    fillLayer_->setBounds(CGRect(0, 0, width - 2 * lineWidth, height - 2 * lineWidth));
    fillLayer_->setCornerRadius((height - 2 * lineWidth) * 0.5);
    fillLayer_->setPosition({lineWidth, lineWidth});
}

// A CGColor is a fixed value, so the layers must be coloured again for each appearance, unlike the
// text and the plus sign with their dynamic colours.
void WelcomeMiddleView::setupAppearance(qo::SystemAppearance appearance)
{
    shapeLayer_->setStrokeColor(borderColor(appearance.isDark()));
    fillLayer_->setBackgroundColor(fillColor(appearance.isDark()));
}

}  // namespace ondrix
