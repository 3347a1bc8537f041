/*
 * Draws a tab's close cross and swaps it with the file icon. The button stacks a hover-tracking
 * background and the cross view, and its setters forward to whichever of the two holds the value.
 * The outer view keeps the button and the icon in the same frame, shows one of them according to
 * its active flag, and turns a click on the button into onClose. Subviews come from accessors that
 * make them on demand, and setupUI puts them in the hierarchy before layout and defaults rely on
 * them.
 */
#include "vynUIReusable/AppKit/Custom/TabBar/CTabBarItemCloseButtonView.h"

#include "vynGraphicsExtensions/CGContext+Helpers.h"
#include "vynGraphicsExtensions/CGMutablePath+Builder.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIExtensions/Common/ClosureActions.h"

#include "AppKit/NSGraphicsContext.h"

namespace qo {

void CTabBarItemCloseButtonContentView::drawRect(const CGRect& dirtyRect)
{
    NSGraphicsContext* current = NSGraphicsContext::currentContext();
    if (!current) {
        C1View::drawRect(dirtyRect);
        return;
    }
    const CGRect b = bounds();
    const CGFloat i = øiconInsets;
    // With the default inset of 4, bounds of 16 by 16 give a square of 8 by 8 at (4, 4).
    const CGRect square(b.origin.x + i, b.origin.y + i, b.size.width - 2 * i, b.size.height - 2 * i);
    CGContext& context = current->cgContext();
    // The line width and stroke colour are set within a saved graphics state, so they don't carry
    // over into later drawing.
    performSavingGState(context, [] { return true; }, [&] {
        CGMutablePath path;
        builder(path).addDiagonalLine(NDiagonalLine::topLeftToBottomRight, square);
        builder(path).addDiagonalLine(NDiagonalLine::bottomLeftToTopRight, square);
        context.beginPath();
        context.addPath(path);
        context.setLineWidth(ølineWidth);
        // Without a line colour, or when it has no CGColor, the cross is still stroked, in the
        // colour the context already has.
        if (auto colour = ølineColor ? ølineColor->cgColor() : std::nullopt) context.setStrokeColor(*colour);
        context.strokePath();
    });
}

TrackableView& CTabBarItemCloseButtonView::backgroundView()
{
    return backgroundView_.get([] {
        return make<TrackableView>(NSTrackingArea::Options::mouseEnteredAndExited |
                                   NSTrackingArea::Options::activeInKeyWindow);
    });
}

CTabBarItemCloseButtonContentView& CTabBarItemCloseButtonView::contentView()
{
    return contentView_.get([] {
        auto view = make<CTabBarItemCloseButtonContentView>();
        usingAutoLayout(*view);
        return view;
    });
}

void CTabBarItemCloseButtonView::setIconInsets(CGFloat insets)
{
    // The field is plain data that drawRect reads, so the redraw has to be requested separately;
    // the two setters below do the same.
    contentView().øiconInsets = insets;
    contentView().setNeedsDisplay(true);
}

void CTabBarItemCloseButtonView::setLineWidth(CGFloat width)
{
    contentView().ølineWidth = width;
    contentView().setNeedsDisplay(true);
}

void CTabBarItemCloseButtonView::setLineColor(std::shared_ptr<NSColor> color)
{
    contentView().ølineColor = std::move(color);
    contentView().setNeedsDisplay(true);
}

void CTabBarItemCloseButtonView::setHoverBackgroundColor(std::shared_ptr<NSColor> color)
{
    backgroundView().setØhoverBackgroundColor(std::move(color));
}

void CTabBarItemCloseButtonView::setCornerRadius(CGFloat radius) { layer()->setCornerRadius(radius); }

void CTabBarItemCloseButtonView::setupUI()
{
    backgroundView();
    backgroundView_.addTo(*this);
    contentView();
    contentView_.addTo(*this);
    setWantsLayer(true);
}

void CTabBarItemCloseButtonView::setupLayout()
{
    // The constraints tie both subviews to the button, so setupUI must have added them first.
    activate(LayoutConstraintPin().edges({&backgroundView(), &contentView()}));
}

void CTabBarItemCloseButtonView::setupDefaults()
{
    backgroundView().setØhoverBackgroundColor(nullptr);
    // The radius goes to the layer, which setupUI asks for with setWantsLayer.
    setCornerRadius(4);
}

CTabBarItemCloseButtonView& CTabBarTabViewDefaultCloseView::closeButtonView()
{
    return closeButtonView_.get([] {
        auto view = make<CTabBarItemCloseButtonView>();
        resizingWithSuperview(*view);
        return view;
    });
}

NSImageView& CTabBarTabViewDefaultCloseView::fileIconImageView()
{
    return fileIconImageView_.get([] {
        auto view = std::make_unique<NSImageView>();
        resizingWithSuperview(*view);
        return view;
    });
}

void CTabBarTabViewDefaultCloseView::setActive(bool active)
{
    isActive_ = active;
    // The two flags are opposites, so exactly one of the views shows after each call.
    closeButtonView().setHidden(!active);
    fileIconImageView().setHidden(active);
}

void CTabBarTabViewDefaultCloseView::setupUI()
{
    fileIconImageView();
    fileIconImageView_.addTo(*this);
    closeButtonView();
    closeButtonView_.addTo(*this);
    // Both views resize with their superview, so they need a starting frame that matches it.
    closeButtonView().setFrame(bounds());
    fileIconImageView().setFrame(bounds());
}

void CTabBarTabViewDefaultCloseView::setupHandlers()
{
    // A hidden view gets no clicks, so onClose can't fire from here while the icon is showing.
    closeButtonView().addGestureRecognizer(makeGestureRecognizer<NSClickGestureRecognizer>(
        this, [](CTabBarTabViewDefaultCloseView& view, NSGestureRecognizer&) { view.onClose.fire(); }));
}

// Neither view is hidden when made; this call brings them in line with the inactive state.
void CTabBarTabViewDefaultCloseView::setupDefaults() { setActive(false); }

}  // namespace qo
