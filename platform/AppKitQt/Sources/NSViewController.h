#pragma once
// View controllers: the view is made on first use, and the controller hears its view appear, disappear
// and lay out. Window controllers hold a window.

#include "AppKitQt/NSResponder.h"

#include <memory>
#include <vector>

class NSView;
class NSWindow;

class NSViewController : public NSResponder {
public:
    NSViewController() = default;
    ~NSViewController() override;

    // Loads the view on first use: `loadView`, then `viewDidLoad`.
    NSView* view();
    // The controller's view; a view without a superview or window is owned by the controller.
    void setView(NSView* view);
    bool isViewLoaded() const { return view_ != nullptr; }

    // Makes a plain view; overrides set their own with `setView`.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}
    // After each layout pass of the view.
    virtual void viewDidLayout() {}

    NSViewController* parentViewController() const { return parent_; }
    const std::vector<std::shared_ptr<NSViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(std::shared_ptr<NSViewController> child);
    void removeFromParentViewController();

private:
    friend class NSView;
    friend class NSWindow;

    // Runs one appearance hook over this controller and its children with loaded views.
    void notifyAppearance(void (NSViewController::*hook)());

    NSView* view_ = nullptr;
    NSViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<NSViewController>> children_;
};

// A view controller whose view a window shows below its title bar, making the title bar taller by the
// view's height while it is not hidden.
class NSTitlebarAccessoryViewController : public NSViewController {
public:
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);

private:
    friend class NSWindow;

    NSWindow* window_ = nullptr;
    bool hidden_ = false;
};

class NSWindowController : public NSResponder {
public:
    explicit NSWindowController(std::shared_ptr<NSWindow> window);
    ~NSWindowController() override;

    const std::shared_ptr<NSWindow>& window() const { return window_; }
    void showWindow();
    const std::shared_ptr<NSViewController>& contentViewController() const;
    void setContentViewController(std::shared_ptr<NSViewController> controller);

private:
    std::shared_ptr<NSWindow> window_;
};
