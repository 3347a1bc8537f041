/*
 * Builds the split view and its root in `loadView`, then drives the subclass hooks from the
 * platform's view callbacks. Both views are made lazily, so a hook or a content holder may ask for
 * them in any order. Each callback calls the platform's version before its own work.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SplitViewController.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

View& SplitViewControllerContent::view() const { return instance()->_view(); }

SplitView& SplitViewControllerContent::splitView() const { return instance()->_splitView(); }

SplitView& SplitViewController::_splitView()
{
    // The weak reference is asked first because `loadView` empties the holder: from then on the
    // view hierarchy keeps the view, and only this reference finds it.
    if (SplitView* view = splitView_.get()) return *view;
    heldSplitView_ = make<SplitView>();
    splitView_ = heldSplitView_.get();
    return *heldSplitView_;
}

View& SplitViewController::_view()
{
    if (View* view = view_.get()) return *view;
    heldView_ = make<View>();
    heldView_->setTranslatesAutoresizingMaskIntoConstraints(true);
    view_ = heldView_.get();
    return *heldView_;
}

void SplitViewController::loadView()
{
    SplitView& split = _splitView();
    // The closure holds the controller weakly, so an appearance change after the controller is
    // gone does nothing.
    split.onAppearanceDidChanged.setCallback(
        [weakController = NSWeakReference<SplitViewController>(this)](const SystemAppearance& appearance) {
            if (SplitViewController* controller = weakController.get()) controller->setupAppearance(appearance);
        });
    View& root = _view();
    root.addSubview(&split);
    // Ownership is given up only after the root view has taken the split view; the root is
    // released in the same way after `setView`.
    heldSplitView_.release();
    setSplitView(&split);
    setView(&root);
    heldView_.release();
    // The pins need the split view and the root in one hierarchy, so they come after `addSubview`.
    activate(LayoutConstraintPin().edges({&split}));
}

void SplitViewController::viewDidLoad()
{
    NSSplitViewController::viewDidLoad();
    setupUI();
    setupAppearance(systemAppearance(_splitView()));
    setupLayout();
    setupHandlers();
    setupDefaults();
}

void SplitViewController::viewWillAppear()
{
    NSSplitViewController::viewWillAppear();
    willAppearOnce.perform([this] { viewWillFirstTimeAppear(); });
}

void SplitViewController::viewDidLayout()
{
    NSSplitViewController::viewDidLayout();
    layoutUntil.perform([this] { setupLayoutDefaults(); });
}

void SplitViewController::viewDidAppear()
{
    NSSplitViewController::viewDidAppear();
    // Ends the repeats: three layout passes before this point run `setupLayoutDefaults` three
    // times, a fourth after it does not.
    layoutUntil.fulfill();
    didAppearOnce.perform([this] { viewDidFirstTimeAppear(); });
    assertOnAmbiguityInSubviewsLayout(*view());
}

}  // namespace qo
