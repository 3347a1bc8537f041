#pragma once
// A container controller that keeps a stack of view controllers: the top one's view fills the container below
// a navigation bar, and pushing and popping slide views horizontally. The first controller is the root; the
// stack never becomes empty, and every controller in it is a child of this one. Built in code only.

#include "vynUIReusable/AppKit/Custom/NavigationController/NavigationBar.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "AppKitQt/NSViewController.h"

#include <memory>
#include <vector>

namespace qo {

class NavigationController : public NSViewController {
public:
    using ViewControllers = std::vector<std::shared_ptr<NSViewController>>;

    explicit NavigationController(std::shared_ptr<NSViewController> rootViewController);
    ~NavigationController() override;

    virtual NavigationBar& navigationBar();
    // The first is the root, the last the top.
    virtual const ViewControllers& viewControllers() const { return viewControllers_; }
    std::shared_ptr<NSViewController> topViewController() const
    {
        return viewControllers_.empty() ? nullptr : viewControllers_.back();
    }
    // Holds the views of the stacked controllers.
    View& containerView() { return containerView_.get([] { return make<View>(initialFrame); }); }
    // The bar above the container.
    StackView& stackView() { return stackView_.get([] { return make<StackView>(); }); }

    void loadView() override;

    void pushViewController(std::shared_ptr<NSViewController> controller, bool animated = true);
    // The removed controller; none while only the root is left.
    std::shared_ptr<NSViewController> popViewController(bool animated = true);
    // Nothing when the controller is not in the stack or is its top.
    void popToViewController(const std::shared_ptr<NSViewController>& controller, bool animated);
    void popToRootViewController(bool animated);

private:
    static constexpr CGRect initialFrame{0, 0, 100, 100};

    // The stack becomes its first `kept` controllers and the top, with the bar in step; then a pop.
    void popKeeping(std::size_t kept, bool animated);
    // The controller's view, in the container again, owned by the controller.
    static void takeOut(NSViewController& controller);

    HeldView<NavigationBar> navigationBar_;
    HeldView<View> containerView_;
    HeldView<StackView> stackView_;
    ViewControllers viewControllers_;
};

// The navigation controller whose stack holds the controller; none once that one is gone.
NavigationController* navigationController(NSViewController& controller);
void setNavigationController(NSViewController& controller, NavigationController* navigationController);

}  // namespace qo
