/*
 * Embedding links the child controller first and its view second, so the child already has its
 * parent when its view is asked for; removal goes the other way, view first and then controller.
 */
#include "vynUIExtensions/AppKit/Views/NSViewController+Helpers.h"

#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include <limits>

namespace qo {

namespace {

// A zero side would leave the autoresizing nothing to scale.
CGFloat nonZero(CGFloat length) { return length == 0 ? std::numeric_limits<CGFloat>::min() : length; }

}  // namespace

void embed(NSViewController& controller, const std::shared_ptr<NSViewController>& child, NSView* container)
{
    if (!child) return;
    controller.addChildViewController(child);
    NSView* target = container ? container : controller.view();
    NSView* view = child->view();
    CGSize size = target->frame().size;
    // The origin is zero because the frame is in the target's own coordinates; a target 300 wide
    // and 0 high gives a width of 300 and the smallest positive height.
    view->setFrame(CGRect(0, 0, nonZero(size.width), nonZero(size.height)));
    resizingWithSuperview(usingAutoresizingMask(*view));
    target->addSubview(view);
}

void removeFromParentAndSuperview(NSViewController& controller)
{
    // Releasing the returned pointer gives up its ownership without destroying the view.
    if (controller.isViewLoaded()) controller.view()->removeFromSuperview().release();
    controller.removeFromParentViewController();
}

void loadViewIfNeeded(NSViewController& controller)
{
    if (!controller.isViewLoaded()) controller.loadView();
}

SystemAppearance systemAppearance(NSViewController& controller) { return systemAppearance(*controller.view()); }

}  // namespace qo
