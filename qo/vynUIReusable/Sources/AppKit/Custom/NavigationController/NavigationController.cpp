/*
 * Keeps the stack of controllers, the views in the container and the items of the navigation bar
 * in step. A push embeds the new controller, gives its item a back button that pops, and slides
 * its view in; a pop puts the covered view back below the leaving one and slides that out. Only
 * the top controller's view stays in the container between transitions, while the covered
 * controllers remain children and own their views. The ends of animations run later, so they hold
 * weak references and check the stack again before removing anything.
 */
#include "vynUIReusable/AppKit/Custom/NavigationController/NavigationController.h"

#include "vynUIReusable/AppKit/Custom/NavigationController/SlideTransition.h"

#include "vynGraphicsExtensions/TimingFunctions.h"
#include "vynRuntime/Assertion.h"
#include "vynUI/Extensions/LayoutConstraint.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Views/NSViewController+Helpers.h"

#include <algorithm>
#include <any>

namespace qo {

using namespace navigation_detail;

namespace {

// Only the address serves as the key; the value is never read.
const char navigationControllerKey = 0;

bool contains(const NavigationController::ViewControllers& stack, const NSViewController* controller)
{
    return std::any_of(stack.begin(), stack.end(), [controller](const auto& each) { return each.get() == controller; });
}

}  // namespace

// Null in two cases: nothing was attached, so the cast fails, or the attached weak reference has
// outlived its navigation controller.
NavigationController* navigationController(NSViewController& controller)
{
    std::any attached = controller.associatedObject(&navigationControllerKey);
    auto* reference = std::any_cast<NSWeakReference<NavigationController>>(&attached);
    return reference ? reference->get() : nullptr;
}

// The reference is weak, so a controller that outlives its navigation controller reads null
// instead of a dangling pointer.
void setNavigationController(NSViewController& controller, NavigationController* navigationController)
{
    controller.setAssociatedObject(&navigationControllerKey, NSWeakReference<NavigationController>(navigationController));
}

NavigationController::NavigationController(std::shared_ptr<NSViewController> rootViewController)
{
    containerView();
    // Made here with its orientation, before the plain maker in `stackView()` can run.
    stackView_.get([] { return make<StackView>(NSUserInterfaceLayoutOrientation::vertical); });
    // Without a root the stack stays empty, and `pushViewController` stops at its own check for a
    // top controller.
    if (!rootViewController) {
        Assertion::shouldNeverHappen();
        return;
    }
    setNavigationController(*rootViewController, this);
    rootViewController->view()->setWantsLayer(true);
    embed(*this, rootViewController, &containerView());
    viewControllers_ = {rootViewController};
    std::shared_ptr<NavigationItem> item = navigationItem(*rootViewController);
    // The root has nothing to go back to.
    if (NSView* back = item->backBarButtonItem()->view()) back->setHidden(true);
    navigationBar().items_.push_back(item);
    navigationBar().showTopItem();
}

// `takeOut` changes views but not the list of children, so the list can be walked without the copy
// that `popKeeping` needs.
NavigationController::~NavigationController()
{
    // The children keep their views.
    for (const auto& child : childViewControllers()) takeOut(*child);
}

NavigationBar& NavigationController::navigationBar()
{
    return navigationBar_.get([] { return make<NavigationBar>(initialFrame); });
}

void NavigationController::loadView()
{
    auto* root = new NSView();
    setView(root);
    // The bar must exist before it is released to the stack below; the container was made in the
    // constructor.
    navigationBar();
    StackView& stack = stackView_.addTo(*root);
    stack.setSpacing(0);
    containerView().setWantsLayer(true);
    activate(LayoutConstraintPin().edges({&stack}));
    // The order of the list is the order on screen, bar first. Each holder gives up its view
    // because the stack adopts it.
    for (NSView* arranged : std::initializer_list<NSView*>{navigationBar_.release(), containerView_.release()}) {
        stack.addArrangedSubview(arranged);
        activate(LayoutConstraint::equalWidth(*arranged, stack));
    }
    // The bar is fixed at 36 and the spacing is 0, so the container takes the rest: 364 in a view
    // 400 high.
    stack.setDistribution(NSStackViewDistribution::fill);
}

void NavigationController::pushViewController(std::shared_ptr<NSViewController> controller, bool animated)
{
    if (!controller) return;
    std::shared_ptr<NSViewController> top = topViewController();
    if (!top) {
        Assertion::shouldNeverHappen();
        return;
    }
    // Attached before `view()` may load the view, so code that runs during loading can already
    // find this navigation controller.
    setNavigationController(*controller, this);
    NSView* view = controller->view();
    view->setWantsLayer(true);
    embed(*this, controller, &containerView());
    viewControllers_.push_back(controller);

    std::shared_ptr<NavigationItem> item = navigationItem(*controller);
    // The item lives as long as its view controller, perhaps longer than this object; a click
    // after that does nothing.
    item->onBack.set([self = NSWeakReference<NavigationController>(this)] {
        if (NavigationController* navigation = self.get()) navigation->popViewController(true);
    });
    NSView* topView = top->view();
    // The covered view's frame is both the place of the new view and the end of its slide.
    CGRect frame = topView->frame();
    view->setFrame(frame);
    // Must be set before `updateBackButton`, which builds the text from it: a previous title of
    // "Inbox" gives a button with the arrow and "Inbox".
    item->internalBackButtonTitle = top->title();
    item->updateBackButton();
    navigationBar().pushItem(item, animated);
    if (!animated) {
        // The covered controller stays in the stack and stays a child; only its view leaves the
        // container until a pop puts it back.
        takeOut(*top);
        return;
    }
    view->setFrame(movedRight(frame));
    view->setAlphaValue(0.85);
    runTransition(
        pushDuration, TimingFunction::easeOut(),
        [&] {
            view->animator().setFrame(frame);
            view->animator().setAlphaValue(1);
            topView->animator().setAlphaValue(0.25);
        },
        [self = NSWeakReference<NavigationController>(this), previous = std::weak_ptr<NSViewController>(top)] {
            std::shared_ptr<NSViewController> covered = previous.lock();
            if (!covered || !covered->isViewLoaded()) return;
            // The push dimmed this view to 0.25; without the reset it would still be dim when a
            // pop shows it again.
            covered->view()->setAlphaValue(1);
            // Unless it has come back to the top meanwhile.
            NavigationController* navigation = self.get();
            // If B is pushed over A and popped before this runs, A is the top again and its view
            // must stay in the container.
            if (navigation && navigation->topViewController() != covered) takeOut(*covered);
        });
}

std::shared_ptr<NSViewController> NavigationController::popViewController(bool animated)
{
    // The root is never popped.
    if (viewControllers_.size() <= 1) return nullptr;
    std::shared_ptr<NSViewController> popped = viewControllers_.back();
    viewControllers_.pop_back();
    std::shared_ptr<NSViewController> top = topViewController();
    if (!top) {
        Assertion::shouldNeverHappen();
        return nullptr;
    }
    NSView* poppedView = popped->view();
    NSView* topView = top->view();
    // The push took this view out of the container, so it goes back in, below the leaving view
    // that still covers it.
    containerView().addSubview(topView, NSWindowOrderingMode::below, poppedView);
    // The container may have been resized while this view was out, so it takes the frame of the
    // view now shown.
    topView->setFrame(poppedView->frame());
    navigationBar().popItem(animated);
    if (!animated) {
        removeFromParentAndSuperview(*popped);
        return popped;
    }
    CGRect frame = poppedView->frame();
    runTransition(
        popDuration, TimingFunction::easeIn(),
        [&] {
            poppedView->animator().setFrame(movedRight(frame));
            poppedView->animator().setAlphaValue(0.85);
        },
        [self = NSWeakReference<NavigationController>(this), leaving = std::weak_ptr<NSViewController>(popped)] {
            std::shared_ptr<NSViewController> controller = leaving.lock();
            if (!controller) return;
            // Unless it has been pushed again meanwhile.
            NavigationController* navigation = self.get();
            // A controller that is in the stack again needs its parent and its place in the
            // container, so this end leaves it alone.
            if (navigation && contains(navigation->viewControllers(), controller.get())) return;
            removeFromParentAndSuperview(*controller);
            // Shown in full when it is pushed again.
            if (controller->isViewLoaded()) controller->view()->setAlphaValue(1);
        });
    return popped;
}

void NavigationController::popToViewController(const std::shared_ptr<NSViewController>& controller, bool animated)
{
    auto found = std::find(viewControllers_.begin(), viewControllers_.end(), controller);
    // The test for `end()` comes before `end() - 1`, which must not be formed on an empty stack.
    if (!controller || found == viewControllers_.end() || found == viewControllers_.end() - 1) return;
    std::size_t index = std::size_t(found - viewControllers_.begin());
    // With the stack R, A, B, C, going to A finds index 1 and keeps 2 controllers.
    if (index == 0) popToRootViewController(animated);
    else popKeeping(index + 1, animated);
}

void NavigationController::popToRootViewController(bool animated)
{
    if (viewControllers_.size() <= 1) return;
    popKeeping(1, animated);
}

// Drops the controllers in between without animation and leaves the last step to one ordinary pop.
// With R, A, B, C and `kept` 2 the stack becomes R, A, C, B is removed, and the pop then slides C
// away from A. `kept` must be smaller than the size of the stack, or the top would be listed
// twice; both callers check this.
void NavigationController::popKeeping(std::size_t kept, bool animated)
{
    std::shared_ptr<NSViewController> top = topViewController();
    if (!top) {
        Assertion::shouldNeverHappen();
        return;
    }
    ViewControllers stack(viewControllers_.begin(), viewControllers_.begin() + std::ptrdiff_t(kept));
    stack.push_back(top);
    viewControllers_ = std::move(stack);
    // Walks a copy, since removing a child changes the list of children.
    for (const auto& child : ViewControllers(childViewControllers()))
        if (!contains(viewControllers_, child.get())) removeFromParentAndSuperview(*child);
    NavigationBar::Items items;
    for (const auto& controller : viewControllers_) items.push_back(navigationItem(*controller));
    navigationBar().items_ = std::move(items);
    // The top item has not changed, so the bar shows the same view, and `popItem` then finds it as
    // the old view.
    navigationBar().showTopItem();
    popViewController(animated);
}

void NavigationController::takeOut(NSViewController& controller)
{
    // `isViewLoaded` is asked first because `view()` would load a missing view. The pointer
    // returned by the removal is released, not destroyed, because the controller owns the view.
    if (controller.isViewLoaded() && controller.view()->superview()) controller.view()->removeFromSuperview().release();
}

}  // namespace qo
