#pragma once
// Child view controllers placed in a container view, and small conveniences over a controller's view.

#include "AppKitQt/NSViewController.h"
#include "vynUI/SystemAppearance.h"

#include <memory>

class NSView;

namespace qo {

// Adds the child and puts its view, resizing with the container, over the whole container: the given view,
// or the controller's own.
void embed(NSViewController& controller, const std::shared_ptr<NSViewController>& child, NSView* container = nullptr);
// The view leaves its superview (the controller keeps it), then the controller leaves its parent.
void removeFromParentAndSuperview(NSViewController& controller);
// `loadView` alone when the view is not loaded; `viewDidLoad` does not follow.
void loadViewIfNeeded(NSViewController& controller);
SystemAppearance systemAppearance(NSViewController& controller);

}  // namespace qo
