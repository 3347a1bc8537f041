#pragma once
// The base of every split-pane screen: it builds its split view and a root view around it in code, and runs
// the set-up hooks when its view loads, `setupAppearance` between `setupUI` and `setupLayout` and at every
// appearance change of the split view, `setupLayoutDefaults` after every layout pass until the view first
// appears, and one hook before and one after that first appearance. Subclasses configure the split view and
// its items in the hooks.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SplitView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"

#include "AppKitQt/NSSplitViewController.h"
#include "vynTypes/DispatchOnce.h"
#include "vynTypes/InstanceHolder.h"

#include <memory>

namespace qo {

class SplitViewController;

// What a subclass reaches of its controller: the root view and the split view, made on first use.
class SplitViewControllerContent : public InstanceHolder<SplitViewController*> {
public:
    using InstanceHolder::InstanceHolder;

    virtual View& view() const;
    virtual SplitView& splitView() const;
};

class SplitViewController : public NSSplitViewController {
public:
    SplitViewController() = default;

    // A new holder on every call, reaching the same views.
    virtual SplitViewControllerContent content() { return SplitViewControllerContent(this); }

    // The split view, pinned to the edges of the root view, which becomes the controller's view.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidLayout() override;
    void viewDidAppear() override;

protected:
    friend class SplitViewControllerContent;

    virtual void setupUI() {}
    virtual void setupLayout() {}
    virtual void setupHandlers() {}
    virtual void setupDefaults() {}
    virtual void setupLayoutDefaults() {}
    virtual void setupAppearance(SystemAppearance) {}
    virtual void viewWillFirstTimeAppear() {}
    virtual void viewDidFirstTimeAppear() {}

    // Made on first use, then kept.
    virtual SplitView& _splitView();
    // Made on first use with autoresizing on, then kept.
    virtual View& _view();

    DispatchUntil layoutUntil;
    DispatchOnce willAppearOnce;
    DispatchOnce didAppearOnce;

private:
    // Held until a view takes them.
    std::unique_ptr<SplitView> heldSplitView_;
    std::unique_ptr<View> heldView_;
    NSWeakReference<SplitView> splitView_;
    NSWeakReference<View> view_;
};

}  // namespace qo
